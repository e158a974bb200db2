// The octree's parallel loops and pairs run whole when oneTBB work around them is cancelled (a task
// beside them threw): nothing of theirs is skipped without a word.
#include "geometry/octree/OctreeParallel.h"
#include "services/ParallelHandOver.h"

#include <gtest/gtest.h>

#include <tbb/parallel_invoke.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <thread>

namespace
{

// Runs work beside a task that throws once work has begun; work's own first step waits until
// the throw is under way, so the work around it is cancelled while it runs. The throw reaches
// the caller.
void runBesideAThrow(const std::function<void(const std::function<void()>&)>& work)
{
    std::atomic<bool> begun{false}, throwing{false};
    const auto waitForTheThrow = [&]
    {
        begun.store(true);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!throwing.load() && std::chrono::steady_clock::now() < until)
            std::this_thread::yield();
        // The exception's way to the context that it cancels.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    };
    EXPECT_THROW(tbb::parallel_invoke(
                     [&]
                     {
                         const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
                         while (!begun.load() && std::chrono::steady_clock::now() < until)
                             std::this_thread::yield();
                         throwing.store(true);
                         throw std::runtime_error("beside");
                     },
                     [&] { work(waitForTheThrow); }),
                 std::runtime_error);
}

TEST(CancelledBeside, EveryRangeOfALoopRuns)
{
    for (const std::size_t grain : {1u, 4u})
    {
        constexpr std::size_t count = 256;
        std::atomic<std::size_t> visited{0};
        runBesideAThrow(
            [&](const std::function<void()>& waitForTheThrow)
            {
                KTV::octree::forRanges(count, grain, true,
                                       [&](std::size_t first, std::size_t last)
                                       {
                                           if (first == 0)
                                               waitForTheThrow();
                                           visited += last - first;
                                       });
            });
        EXPECT_EQ(visited.load(), count) << "grain " << grain;
    }
}

TEST(CancelledBeside, BothCallsOfAPairRunAndTheirLoopsToo)
{
    std::atomic<int> calls{0};
    std::atomic<std::size_t> visited{0};
    runBesideAThrow(
        [&](const std::function<void()>& waitForTheThrow)
        {
            KTV::octree::both(
                true,
                [&]
                {
                    waitForTheThrow();
                    ++calls;
                },
                [&]
                {
                    // Begun only once the first has waited, on a worker or after it.
                    std::this_thread::sleep_for(std::chrono::milliseconds(40));
                    KTV::octree::forRanges(
                        64, 1, true, [&](std::size_t first, std::size_t last) { visited += last - first; });
                    ++calls;
                });
        });
    EXPECT_EQ(calls.load(), 2);
    EXPECT_EQ(visited.load(), 64u);
}

} // namespace
