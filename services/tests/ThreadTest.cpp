/*
 * Runs KTV::Thread through a subclass whose run() calls a stored function, so a test states its
 * worker's body in place. The tests tell threaded from inline runs, follow a worker's exception to
 * join or stop, and end workers by interruption. Workers report through captured locals declared
 * before the thread object. Where stop has to meet a worker that is already at work, the test
 * first spins on an atomic flag which that worker sets.
 */
#include "services/Thread.h"

#include "services/Config.h"

#include <boost/thread/exceptions.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>

namespace
{

// A thread whose work is a function of the thread object itself.
class FunctionThread : public KTV::Thread
{
public:
    // The work gets the thread object as its argument, so a lambda can poll or join its own thread
    // without capturing a variable that is still being initialised.
    FunctionThread(bool threaded, std::function<void(FunctionThread&)> work)
        : KTV::Thread(threaded), m_work(std::move(work))
    {
    }
    void run() override { m_work(*this); }

private:
    std::function<void(FunctionThread&)> m_work;
};

// Shared between the test and a worker that outlives no test.
struct Progress
{
    // The worker writes these while the test thread reads, hence atomics rather than plain values.
    std::atomic<bool> entered{false};
    std::atomic<int> polls{0};
    std::atomic<bool> interrupted{false};
};

// There is no time limit: the flag must be one that an already started worker is sure to set, or
// the test hangs.
void waitUntil(const std::atomic<bool>& flag)
{
    while (!flag)
        std::this_thread::yield();
}

// Polls for interruption until asked to stop, recording what it saw.
std::function<void(FunctionThread&)> pollUntilStopped(Progress& progress)
{
    // Captures by reference, so the Progress has to live until the worker has ended.
    return [&progress](FunctionThread& self)
    {
        progress.entered = true;
        while (!self.interruptionRequested())
        {
            ++progress.polls;
            // The standard sleep knows nothing of interruption. The request is noticed by the
            // loop's condition, about a millisecond later at the soonest wake-up.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Reached only by leaving the loop, so a true value proves that the worker saw the
        // request.
        progress.interrupted = true;
    };
}

void switchMultithreading(const char* value)
{
    // A failed ASSERT_EQ returns from this helper only; the calling test carries on.
    ASSERT_EQ(KTV::Config::overrideItem("Multithreading", "Enable", value), 0);
}

} // namespace

// Every test starts with multithreading on and leaves it on, so tests may share a process.
class Thread : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(KTV::Config::overrideItem("Multithreading", "Enable", "yes"), 0); }
    // Also runs after a failed assertion, so a test that broke off with "no" set does not pass it
    // on.
    void TearDown() override { KTV::Config::overrideItem("Multithreading", "Enable", "yes"); }
};

TEST_F(Thread, ThreadedWorkRunsOnAnotherThread)
{
    std::thread::id worker;
    FunctionThread thread(true, [&worker](FunctionThread&) { worker = std::this_thread::get_id(); });
    ASSERT_TRUE(thread.isThreaded());
    thread.start();
    thread.join();
    // A default id belongs to no thread, so this shows that the work ran at all; the next check
    // shows that it ran elsewhere.
    EXPECT_NE(worker, std::thread::id());
    EXPECT_NE(worker, std::this_thread::get_id());
}

TEST_F(Thread, RunsInlineWhenMultithreadingIsOff)
{
    // Has to come before the object is made: the mode is settled at construction, as the last
    // check of this test shows.
    switchMultithreading("no");
    std::thread::id worker;
    Progress progress;
    FunctionThread thread(true,
                          [&](FunctionThread& self)
                          {
                              worker = std::this_thread::get_id();
                              EXPECT_FALSE(self.interruptionRequested());
                          });
    EXPECT_FALSE(thread.isThreaded());
    thread.start();
    // Read without a join, since an inline start returns only after the work is done.
    EXPECT_EQ(worker, std::this_thread::get_id());
    thread.stop();
    thread.join();

    // Objects made after the setting changes back follow it.
    switchMultithreading("yes");
    FunctionThread later(true, [](FunctionThread&) {});
    EXPECT_TRUE(later.isThreaded());
    EXPECT_FALSE(thread.isThreaded());
}

TEST_F(Thread, ConstructorArgumentFalseRunsInlineWhateverTheSetting)
{
    std::thread::id worker;
    // SetUp has left the setting at "yes", so the inline run can come only from the argument.
    FunctionThread thread(false, [&worker](FunctionThread&) { worker = std::this_thread::get_id(); });
    EXPECT_FALSE(thread.isThreaded());
    thread.start();
    EXPECT_EQ(worker, std::this_thread::get_id());
}

TEST_F(Thread, InlineExceptionReachesTheCallerOfStart)
{
    switchMultithreading("no");
    FunctionThread thread(true, [](FunctionThread&) { throw std::runtime_error("inline failure"); });
    EXPECT_THROW(thread.start(), std::runtime_error);
}

TEST_F(Thread, WorkerExceptionIsRethrownAtJoinOnce)
{
    FunctionThread thread(true, [](FunctionThread&) { throw std::runtime_error("worker failure"); });
    ASSERT_TRUE(thread.isThreaded());
    thread.start();
    try
    {
        thread.join();
        // Reached only when join returns normally.
        FAIL() << "join did not rethrow";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "worker failure");
    }
    // The first join handed the exception over and cleared it.
    EXPECT_NO_THROW(thread.join());
}

TEST_F(Thread, WorkerExceptionIsRethrownAtStop)
{
    // An int has no std::exception base, so the hand-over must keep the type of whatever was
    // thrown.
    FunctionThread thread(true, [](FunctionThread&) { throw 42; });
    thread.start();
    EXPECT_THROW(thread.stop(), int);
}

TEST_F(Thread, StopWithoutAWorkerReturnsAtOnce)
{
    int runs = 0;
    FunctionThread thread(true, [&runs](FunctionThread&) { ++runs; });
    // Makes sure that the calm results below come from there being no worker, not from inline
    // mode.
    ASSERT_TRUE(thread.isThreaded());
    // Never started: nothing to stop, nothing runs.
    EXPECT_NO_THROW(thread.stop());
    EXPECT_NO_THROW(thread.stop());
    EXPECT_NO_THROW(thread.join());
    EXPECT_EQ(0, runs);
    // The worker has ended and was joined: stop neither waits nor runs the work again.
    thread.start();
    thread.join();
    EXPECT_NO_THROW(thread.stop());
    EXPECT_EQ(1, runs);
}

TEST_F(Thread, StopEndsAPollingWorkerAtItsNextPoll)
{
    Progress progress;
    FunctionThread thread(true, pollUntilStopped(progress));
    thread.start();
    // Without this wait, stop could come before the worker has entered its loop.
    waitUntil(progress.entered);
    thread.stop();
    EXPECT_TRUE(progress.interrupted);
}

TEST_F(Thread, StopWaitsForAWorkerThatNeverPolls)
{
    std::atomic<bool> entered{false};
    std::atomic<bool> finished{false};
    FunctionThread thread(true,
                          [&](FunctionThread&)
                          {
                              entered = true;
                              // Long enough for stop to be called in mid-sleep; finished is then
                              // true only if stop waited for the work to end.
                              std::this_thread::sleep_for(std::chrono::milliseconds(50));
                              finished = true;
                          });
    thread.start();
    waitUntil(entered);
    thread.stop();
    EXPECT_TRUE(finished);
}

TEST_F(Thread, StopEndsAWorkerSleepingInSleepSeconds)
{
    std::atomic<bool> entered{false};
    std::atomic<bool> slept{false};
    FunctionThread thread(true,
                          [&](FunctionThread&)
                          {
                              entered = true;
                              KTV::sleepSeconds(600);
                              slept = true;
                          });
    thread.start();
    waitUntil(entered);
    thread.stop();
    // The interrupted sleep never returns to the line after it. The unguarded stop above also
    // shows that an interruption is not rethrown as a failure.
    EXPECT_FALSE(slept);
}

TEST_F(Thread, FinishedWorkerCanBeStartedAgainWithoutJoin)
{
    std::atomic<int> runs{0};
    FunctionThread thread(true, [&runs](FunctionThread&) { ++runs; });
    thread.start();
    // Nothing waits between the two starts, so this one may find the first worker still running.
    // The count of 2 holds only if neither run is dropped.
    thread.start();
    thread.join();
    EXPECT_EQ(runs, 2);
}

TEST_F(Thread, DestroyingARunningThreadStopsAndJoinsIt)
{
    // Declared outside the block so that it can still be read once the thread object is gone.
    Progress progress;
    {
        FunctionThread thread(true, pollUntilStopped(progress));
        thread.start();
        waitUntil(progress.entered);
    }
    EXPECT_TRUE(progress.interrupted);
}

TEST_F(Thread, JoinOnTheWorkerItselfFailsWithDeadlock)
{
    std::atomic<bool> failed{false};
    FunctionThread thread(true,
                          [&failed](FunctionThread& self)
                          {
                              try
                              {
                                  self.join();
                              }
                              catch (const boost::thread_resource_error&)
                              {
                                  failed = true;
                              }
                          });
    thread.start();
    thread.join();
    EXPECT_TRUE(failed);
}

TEST_F(Thread, SleepSecondsBlocksForTheGivenTime)
{
    const auto before = std::chrono::steady_clock::now();
    KTV::sleepSeconds(0.02);
    KTV::sleepSeconds(-1);
    // Only a lower bound is checked, as a busy machine may oversleep: 0.02 s gives the 20 ms, and
    // the negative time merely has to return. The steady clock is not moved by changes of the
    // system time.
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(20));
}
