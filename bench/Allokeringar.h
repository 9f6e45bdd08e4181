// Counts of heap allocations made by the benchmark program, for checking that
// a calculation allocates a fixed amount whatever the size of the project.
#pragma once

#include <cstdint>

namespace skenbrus::bench {

std::uint64_t AntalAllokeringar();
std::uint64_t AllokeradeByte();

}  // namespace skenbrus::bench
