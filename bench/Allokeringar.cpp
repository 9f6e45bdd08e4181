// Replaces the global allocation functions of the benchmark program with
// counting ones.
#include "Allokeringar.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::uint64_t> antal{0};
std::atomic<std::uint64_t> bytes{0};

}  // namespace

namespace skenbrus::bench {

std::uint64_t AntalAllokeringar() { return antal.load(std::memory_order_relaxed); }
std::uint64_t AllokeradeByte() { return bytes.load(std::memory_order_relaxed); }

}  // namespace skenbrus::bench

void* operator new(std::size_t n) {
    antal.fetch_add(1, std::memory_order_relaxed);
    bytes.fetch_add(n, std::memory_order_relaxed);
    if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t n) { return ::operator new(n); }

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
