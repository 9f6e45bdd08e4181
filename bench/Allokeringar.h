// Counts of heap allocations made by the benchmark program, for checking that
// a calculation allocates a fixed amount whatever the size of the project.
#pragma once

#include <cstdint>

namespace skenbrus::bench {

std::uint64_t AntalAllokeringar();
std::uint64_t AllokeradeByte();
// Heap bytes held now, and the most held since NollstallTopp.
std::int64_t LevandeByte();
std::int64_t ToppByte();
void NollstallTopp();

}  // namespace skenbrus::bench
