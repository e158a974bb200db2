#include "services/Thread.h"

#include "services/Config.h"
#include "services/Logger.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/thread/thread.hpp>

#include <algorithm>
#include <cmath>

namespace KTV
{

namespace
{
const Logger& logger()
{
    static const LoggerPtr instance = std::make_shared<Logger>("morvane.utils.thread");
    return *instance;
}
} // namespace

Thread::Thread(bool threaded) : m_threaded(threaded && Config::getBool("Multithreading", "Enable")) {}

Thread::~Thread()
{
    if (!m_thread || !m_thread->joinable())
        return;
    try
    {
        m_thread->interrupt();
        m_thread->join();
    }
    catch (...)
    {
        // Called on the worker itself: the thread can only be let go.
        m_thread->detach();
    }
}

void Thread::start()
{
    if (!m_threaded)
    {
        run();
        return;
    }
    if (m_thread && m_thread->joinable())
        m_thread->join();
    m_failure = nullptr;
    std::lock_guard<std::mutex> lock(m_startMutex);
    auto thread = std::make_unique<boost::thread>([this] { entry(); });
    m_thread = std::move(thread);
}

void Thread::stop()
{
    if (!m_threaded)
        return;
    if (m_thread)
        m_thread->interrupt();
    waitForWorker(true);
}

void Thread::join()
{
    if (m_threaded)
        waitForWorker(true);
}

void Thread::waitForWorker(bool rethrow)
{
    if (!m_thread || !m_thread->joinable())
        return;
    m_thread->join();
    if (rethrow && m_failure)
    {
        std::exception_ptr failure = m_failure;
        m_failure = nullptr;
        std::rethrow_exception(failure);
    }
}

bool Thread::interruptionRequested()
{
    if (!m_threaded)
        return false;
    try
    {
        boost::this_thread::interruption_point();
    }
    catch (const boost::thread_interrupted&)
    {
        return true;
    }
    return false;
}

void Thread::entry()
{
    // The handle is stored before the work begins, so run() may stop or join this object.
    {
        std::lock_guard<std::mutex> lock(m_startMutex);
    }
    try
    {
        run();
    }
    catch (const boost::thread_interrupted&)
    {
        // Interrupted at a wait: the run ends quietly.
    }
    catch (const std::exception& e)
    {
        logger().error(std::string("Worker thread ended by an exception: ") + e.what());
        m_failure = std::current_exception();
    }
    catch (...)
    {
        logger().error("Worker thread ended by an unknown exception");
        m_failure = std::current_exception();
    }
}

void sleepSeconds(double seconds)
{
    if (!(seconds > 0.0))
        return;
    const double microseconds = std::min(seconds * 1e6, 1e15);
    boost::this_thread::sleep(
        boost::posix_time::microseconds(static_cast<long long>(std::llround(microseconds))));
}

} // namespace KTV
