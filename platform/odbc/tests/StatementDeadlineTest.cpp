// The watchdog of statement deadlines, armed and disarmed from many threads at once.
#include "odbc/StatementDeadline_p.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <sys/socket.h>
#include <unistd.h>

using odbc::detail::StatementDeadline;

namespace
{
// Both ends of a local stream link.
struct Link
{
    int ends[2] = {-1, -1};
    Link() { EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0); }
    ~Link()
    {
        ::close(ends[0]);
        ::close(ends[1]);
    }
    // True while a byte still goes from one end to the other.
    bool carries() const
    {
        const char sent = 'x';
        char received = 0;
        return ::send(ends[0], &sent, 1, MSG_NOSIGNAL) == 1 && ::recv(ends[1], &received, 1, 0) == 1 &&
               received == sent;
    }
};
} // namespace

TEST(StatementDeadline, DisarmedDeadlinesNeverShutTheirSocketWhileOthersPass)
{
    // Threads arm and disarm deadlines as fast as they can while others wait for theirs to pass:
    // the watchdog wakes up while entries come and go under it.
    constexpr int busyThreads = 8, passingThreads = 4;
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    std::vector<int> busyFaults(busyThreads, 0), passingFaults(passingThreads, 0);
    for (int t = 0; t < busyThreads; ++t)
        threads.emplace_back(
            [&, t]
            {
                Link link;
                do
                {
                    for (unsigned seconds = 1; seconds <= 3; ++seconds)
                    {
                        StatementDeadline deadline(link.ends[0], seconds);
                        if (deadline.passed())
                            ++busyFaults[t];
                    }
                } while (!stop);
                if (!link.carries())
                    ++busyFaults[t];
            });
    for (int t = 0; t < passingThreads; ++t)
        threads.emplace_back(
            [&, t]
            {
                for (int round = 0; round < 2; ++round)
                {
                    Link link;
                    StatementDeadline deadline(link.ends[0], 1);
                    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                    while (!deadline.passed() && std::chrono::steady_clock::now() < until)
                        std::this_thread::sleep_for(std::chrono::milliseconds(10));
                    if (!deadline.passed() || link.carries())
                        ++passingFaults[t];
                }
            });
    for (int t = busyThreads; t < busyThreads + passingThreads; ++t)
        threads[size_t(t)].join();
    stop = true;
    for (int t = 0; t < busyThreads; ++t)
        threads[size_t(t)].join();
    for (int t = 0; t < busyThreads; ++t)
        EXPECT_EQ(busyFaults[t], 0) << "busy thread " << t;
    for (int t = 0; t < passingThreads; ++t)
        EXPECT_EQ(passingFaults[t], 0) << "passing thread " << t;
}

TEST(StatementDeadline, NoSocketOrNoSecondsWatchesNothing)
{
    Link link;
    {
        StatementDeadline none(-1, 1);
        StatementDeadline unbounded(link.ends[0], 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        EXPECT_FALSE(none.passed());
        EXPECT_FALSE(unbounded.passed());
    }
    EXPECT_TRUE(link.carries());
}
