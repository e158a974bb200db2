#pragma once
// Counting replacement of the global operator new and delete for a benchmark program (malloc/free
// pairs by construction). Include it in exactly one file of the program; allocationCount() is the
// number of operator new calls so far.

#include <atomic>
#include <cstdlib>
#include <new>

namespace KTV::bench
{
inline std::atomic<long>& allocationCounter()
{
    static std::atomic<long> count{0};
    return count;
}
inline long allocationCount()
{
    return allocationCounter().load();
}
} // namespace KTV::bench

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    KTV::bench::allocationCounter().fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
