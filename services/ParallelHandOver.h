#pragma once
// Tells ThreadSanitizer of work handed to oneTBB's workers and taken back: the library is not
// instrumented, so the order its own synchronisation gives is invisible to the sanitizer.
// Nothing in other builds. Included by sources that run oneTBB work only.

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define KTV_THREAD_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_THREAD__)
#define KTV_THREAD_SANITIZER 1
#endif

#ifdef KTV_THREAD_SANITIZER
#include <sanitizer/tsan_interface.h>
#endif

#include <cstddef>

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/parallel_invoke.h>
#include <tbb/task_arena.h>
#include <tbb/task_group.h>

namespace KTV
{

// What the calling thread did so far happens before whatever follows a takeOver of the same token.
inline void handOver([[maybe_unused]] const void* token)
{
#ifdef KTV_THREAD_SANITIZER
    __tsan_release(const_cast<void*>(token));
#endif
}

inline void takeOver([[maybe_unused]] const void* token)
{
#ifdef KTV_THREAD_SANITIZER
    __tsan_acquire(const_cast<void*>(token));
#endif
}

// A copy of f that takes the token over before it runs and hands it over after.
template <class F> auto handedOver(const void* token, F f)
{
    return [token, f](auto&&... arguments)
    {
        takeOver(token);
        struct Back
        {
            const void* token;
            ~Back() { handOver(token); }
        } back{token};
        return f(static_cast<decltype(arguments)&&>(arguments)...);
    };
}

// first() and second() at once on oneTBB's workers, each handed over. The caller takes no other
// oneTBB work while it waits, so a call made under a lock cannot re-enter that lock.
template <class First, class Second> void runBoth(const First& first, const Second& second)
{
    const char token = 0;
    handOver(&token);
    // In a oneTBB context of its own: cancelled with the work around it (a task beside it threw),
    // either call could be skipped or its loops cut short without a word.
    tbb::task_group_context own(tbb::task_group_context::isolated);
    tbb::this_task_arena::isolate(
        [&] { tbb::parallel_invoke(handedOver(&token, first), handedOver(&token, second), own); });
    takeOver(&token);
}

// body(begin, end) over [0, count) in ranges of about grain items on oneTBB's workers, handed
// over as runBoth's calls, in a context of its own: every range runs unless one of them throws,
// and the throw reaches the caller. The caller takes no other oneTBB work while it waits.
template <class Body> void runRanges(std::size_t count, std::size_t grain, const Body& body)
{
    const char token = 0;
    handOver(&token);
    tbb::task_group_context own(tbb::task_group_context::isolated);
    tbb::this_task_arena::isolate(
        [&]
        {
            tbb::parallel_for(tbb::blocked_range<std::size_t>(0, count, grain),
                              handedOver(&token, [&](const tbb::blocked_range<std::size_t>& range)
                                         { body(range.begin(), range.end()); }),
                              own);
        });
    takeOver(&token);
}

} // namespace KTV
