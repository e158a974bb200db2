#pragma once
// oneTBB work in a context of its own: two calls at once, or a loop over ranges, that run whole
// whatever happens to the oneTBB work around them. Included by sources that run oneTBB work only.
// ThreadSanitizer builds learn the library's own hand-overs from its notifications (the test
// programs' ktv_tsan_onetbb), so nothing here speaks to the sanitizer.

#include <cstddef>

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/parallel_invoke.h>
#include <tbb/task_arena.h>
#include <tbb/task_group.h>

namespace KTV
{

// first() and second() at once on oneTBB's workers. The caller takes no other oneTBB work while it
// waits, so a call made under a lock cannot re-enter that lock.
template <class First, class Second> void runBoth(const First& first, const Second& second)
{
    // In a oneTBB context of its own: cancelled with the work around it (a task beside it threw),
    // either call could be skipped or its loops cut short without a word.
    tbb::task_group_context own(tbb::task_group_context::isolated);
    tbb::this_task_arena::isolate([&] { tbb::parallel_invoke(first, second, own); });
}

// body(begin, end) over [0, count) in ranges of about grain items on oneTBB's workers, in a context
// of its own: every range runs unless one of them throws, and the throw reaches the caller. The
// caller takes no other oneTBB work while it waits.
template <class Body> void runRanges(std::size_t count, std::size_t grain, const Body& body)
{
    tbb::task_group_context own(tbb::task_group_context::isolated);
    tbb::this_task_arena::isolate(
        [&]
        {
            tbb::parallel_for(
                tbb::blocked_range<std::size_t>(0, count, grain),
                [&](const tbb::blocked_range<std::size_t>& range) { body(range.begin(), range.end()); }, own);
        });
}

} // namespace KTV
