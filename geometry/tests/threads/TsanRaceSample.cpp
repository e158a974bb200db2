// Loops on oneTBB's workers for the ThreadSanitizer lane's own test (ThreadSanitizerLaneTest): run
// with one argument, the loop to run.
//   loop    a counter raised by two tbb::parallel_for bodies at once, unguarded: a data race
//   thread  a counter raised by a std::thread and a tbb::parallel_for body at once: a data race
//   clean   data the caller writes, read and written by loop bodies and read back after each loop,
//           through tbb::parallel_for, tbb::parallel_invoke and runRanges: no race
#include "services/ParallelHandOver.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/parallel_invoke.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace
{

// Waits until count reaches at least two, a few seconds at most. The count is relaxed: it orders
// nothing, so what the waiters do after it stays unordered for the sanitizer.
void meet(std::atomic<int>& count)
{
    count.fetch_add(1, std::memory_order_relaxed);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (count.load(std::memory_order_relaxed) < 2 && std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
}

// Two loop bodies, one per index, meet on two threads and raise the counter at once; three rounds,
// as the sanitizer can miss one of two accesses made in the same instant.
int raiseInsideALoop()
{
    int total = 0;
    for (int round = 0; round < 3; ++round)
    {
        int counter = 0;
        std::atomic<int> met{0};
        tbb::parallel_for(
            tbb::blocked_range<int>(0, 2, 1),
            [&](const tbb::blocked_range<int>&)
            {
                meet(met);
                counter += 1;
            },
            tbb::simple_partitioner());
        total += counter;
    }
    return total;
}

// A thread and a loop body meet and raise the counter at once, in three rounds.
int raiseBesideALoop()
{
    int total = 0;
    for (int round = 0; round < 3; ++round)
    {
        int counter = 0;
        std::atomic<int> met{0};
        std::thread beside(
            [&]
            {
                meet(met);
                counter += 1;
            });
        tbb::parallel_for(tbb::blocked_range<int>(0, 1, 1),
                          [&](const tbb::blocked_range<int>&)
                          {
                              meet(met);
                              counter += 1;
                          });
        beside.join();
        total += counter;
    }
    return total;
}

long handOverAndBack()
{
    long total = 0;
    for (int round = 0; round < 20; ++round)
    {
        std::vector<long> in(20000), out(in.size());
        for (std::size_t i = 0; i < in.size(); ++i)
            in[i] = long(i) + round;
        tbb::parallel_for(tbb::blocked_range<std::size_t>(0, in.size(), 256),
                          [&](const tbb::blocked_range<std::size_t>& range)
                          {
                              for (std::size_t i = range.begin(); i != range.end(); ++i)
                                  out[i] = 2 * in[i];
                          });
        KTV::runRanges(in.size(), 512,
                       [&](std::size_t first, std::size_t last)
                       {
                           for (std::size_t i = first; i != last; ++i)
                               in[i] = out[i] + 1;
                       });
        long left = 0;
        long right = 0;
        tbb::parallel_invoke(
            [&]
            {
                for (std::size_t i = 0; i < in.size() / 2; ++i)
                    left += in[i];
            },
            [&]
            {
                for (std::size_t i = in.size() / 2; i < in.size(); ++i)
                    right += in[i];
            });
        total += left + right;
    }
    return total;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string loop = argc > 1 ? argv[1] : "";
    if (loop == "loop")
        std::printf("%d\n", raiseInsideALoop());
    else if (loop == "thread")
        std::printf("%d\n", raiseBesideALoop());
    else if (loop == "clean")
        std::printf("%ld\n", handOverAndBack());
    else
    {
        std::fprintf(stderr, "usage: tsan_race_sample loop|thread|clean\n");
        return 2;
    }
    return 0;
}
