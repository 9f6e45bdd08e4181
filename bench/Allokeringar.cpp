// Replaces the global allocation functions of the benchmark program with
// counting ones.
#include "Allokeringar.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

#include <malloc.h>

namespace {

std::atomic<std::uint64_t> antal{0};
std::atomic<std::uint64_t> bytes{0};
std::atomic<std::int64_t> levande{0};  // bytes held now
std::atomic<std::int64_t> topp{0};     // the most held since the last reset

// The size has to be read before the block is freed. It is the same malloc_usable_size that
// operator new added, so levande returns to its old value once a block is released. A null pointer
// changes nothing.
void slapp(void* p) noexcept {
    if (p) levande.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
    std::free(p);
}

}  // namespace

namespace skenbrus::bench {

std::uint64_t AntalAllokeringar() { return antal.load(std::memory_order_relaxed); }
std::uint64_t AllokeradeByte() { return bytes.load(std::memory_order_relaxed); }
std::int64_t LevandeByte() { return levande.load(std::memory_order_relaxed); }
std::int64_t ToppByte() { return topp.load(std::memory_order_relaxed); }
// The peak restarts from the bytes still held, not from zero, so blocks that outlive the reset
// stay in it.
void NollstallTopp() { topp.store(levande.load(std::memory_order_relaxed), std::memory_order_relaxed); }

}  // namespace skenbrus::bench

void* operator new(std::size_t n) {
    antal.fetch_add(1, std::memory_order_relaxed);
    // Counts the size asked for, while levande counts the usable size of the block, which can be
    // larger.
    bytes.fetch_add(n, std::memory_order_relaxed);
    // malloc(0) may return null, which would be taken for a failure here.
    if (void* p = std::malloc(n == 0 ? 1 : n)) {
        const std::int64_t nu =
            levande.fetch_add(static_cast<std::int64_t>(malloc_usable_size(p)), std::memory_order_relaxed) +
            static_cast<std::int64_t>(malloc_usable_size(p));
        std::int64_t t = topp.load(std::memory_order_relaxed);
        // A failed exchange reloads t, so the loop ends once nu is stored or another thread has
        // stored a peak at least as high.
        while (nu > t && !topp.compare_exchange_weak(t, nu, std::memory_order_relaxed)) {
        }
        return p;
    }
    throw std::bad_alloc();
}

void* operator new[](std::size_t n) { return ::operator new(n); }

void operator delete(void* p) noexcept { slapp(p); }
void operator delete[](void* p) noexcept { slapp(p); }
void operator delete(void* p, std::size_t) noexcept { slapp(p); }
void operator delete[](void* p, std::size_t) noexcept { slapp(p); }
