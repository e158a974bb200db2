#pragma once
// How an octree build shares its work among threads (octree sources only).

#include "services/ParallelHandOver.h"

#include <cstddef>

namespace KTV::octree
{

// The setting "Multithreading" / "Enable", read once per build.
bool buildsThreaded();

// A tree made threaded with this many leaves is laid out for the searches and freed on oneTBB's
// workers too.
constexpr std::size_t parallelTreeLeaves = 4096;

// body(begin, end) over [0, count) in ranges of about grain items: on oneTBB's workers when
// threaded, else in one call on this thread. The caller does not take other oneTBB work while it
// waits, so a build made under a lock (a query index's first use) cannot re-enter that lock, and
// cancelled work around the call does not cut it short.
template <class Body> void forRanges(std::size_t count, std::size_t grain, bool threaded, const Body& body)
{
    if (count == 0)
        return;
    if (!threaded || count <= grain)
    {
        body(std::size_t(0), count);
        return;
    }
    runRanges(count, grain, body);
}

// first() and second() at once when threaded (runBoth), else one after the other.
template <class First, class Second> void both(bool threaded, const First& first, const Second& second)
{
    if (!threaded)
    {
        first();
        second();
        return;
    }
    runBoth(first, second);
}

} // namespace KTV::octree
