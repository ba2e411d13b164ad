#pragma once

// Counts every heap allocation of a benchmark program so that it can report
// allocations per frame. Include it in exactly one source of a program: it
// replaces the global operator new and delete.
#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {

inline std::atomic<long> allocations{0};

// Heap allocations made so far by the whole program.
inline long allocationCount() { return allocations.load(std::memory_order_relaxed); }

}  // namespace bench

// GCC cannot see that our operator new pairs with these deletes.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    bench::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
