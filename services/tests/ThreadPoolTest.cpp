#include "services/ThreadPool.h"

#include "services/Config.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace
{

// Records its index in a shared journal and keeps a result of its own.
class RecordingThread : public KTV::Thread
{
public:
    RecordingThread(int index, std::vector<int>& journal, std::mutex& mutex, bool fail = false)
        : KTV::Thread(true), m_index(index), m_journal(journal), m_mutex(mutex), m_fail(fail)
    {
    }

    void run() override
    {
        worker = std::this_thread::get_id();
        result = m_index * m_index;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_journal.push_back(m_index);
        }
        if (m_fail)
            throw std::runtime_error("worker " + std::to_string(m_index));
    }

    std::thread::id worker;
    int result = -1;

private:
    int m_index;
    std::vector<int>& m_journal;
    std::mutex& m_mutex;
    bool m_fail;
};

RecordingThread& at(const KTV::ThreadPool& pool, unsigned index)
{
    return static_cast<RecordingThread&>(*pool.get(index));
}

} // namespace

// Every test starts with multithreading on and leaves it on, so tests may share a process.
class ThreadPool : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(KTV::Config::overrideItem("Multithreading", "Enable", "yes"), 0); }
    void TearDown() override { KTV::Config::overrideItem("Multithreading", "Enable", "yes"); }
};

TEST_F(ThreadPool, EmptyPoolRunsAtOnce)
{
    KTV::ThreadPool pool;
    EXPECT_EQ(pool.size(), 0u);
    pool.run();
}

TEST_F(ThreadPool, ThreadedWorkersAllFinishBeforeRunReturns)
{
    std::vector<int> journal;
    std::mutex mutex;
    KTV::ThreadPool pool;
    for (int i = 0; i < 8; ++i)
        pool.add(std::make_shared<RecordingThread>(i, journal, mutex));
    ASSERT_TRUE(pool.get(0)->isThreaded());
    pool.run();

    ASSERT_EQ(pool.size(), 8u);
    EXPECT_EQ(journal.size(), 8u);
    for (unsigned i = 0; i < pool.size(); ++i)
    {
        EXPECT_EQ(at(pool, i).result, static_cast<int>(i * i));
        EXPECT_NE(at(pool, i).worker, std::this_thread::get_id());
    }
}

TEST_F(ThreadPool, InlineWorkersRunInInsertionOrderOnTheCaller)
{
    ASSERT_EQ(KTV::Config::overrideItem("Multithreading", "Enable", "no"), 0);
    std::vector<int> journal;
    std::mutex mutex;
    KTV::ThreadPool pool;
    for (int i = 0; i < 6; ++i)
        pool.add(std::make_shared<RecordingThread>(5 - i, journal, mutex));
    pool.run();

    EXPECT_EQ(journal, (std::vector<int>{5, 4, 3, 2, 1, 0}));
    for (unsigned i = 0; i < pool.size(); ++i)
        EXPECT_EQ(at(pool, i).worker, std::this_thread::get_id());
}

TEST_F(ThreadPool, InlineFailureLeavesLaterWorkersUnstarted)
{
    ASSERT_EQ(KTV::Config::overrideItem("Multithreading", "Enable", "no"), 0);
    std::vector<int> journal;
    std::mutex mutex;
    KTV::ThreadPool pool;
    pool.add(std::make_shared<RecordingThread>(0, journal, mutex));
    pool.add(std::make_shared<RecordingThread>(1, journal, mutex, true));
    pool.add(std::make_shared<RecordingThread>(2, journal, mutex));
    EXPECT_THROW(pool.run(), std::runtime_error);
    EXPECT_EQ(journal, (std::vector<int>{0, 1}));
}

TEST_F(ThreadPool, WorkerFailureIsRethrownAfterEveryWorkerEnded)
{
    std::vector<int> journal;
    std::mutex mutex;
    KTV::ThreadPool pool;
    for (int i = 0; i < 6; ++i)
        pool.add(std::make_shared<RecordingThread>(i, journal, mutex, i == 1 || i == 4));
    try
    {
        pool.run();
        FAIL() << "run did not rethrow";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "worker 1");
    }
    EXPECT_EQ(journal.size(), 6u);
}
