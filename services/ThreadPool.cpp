#include "services/ThreadPool.h"

namespace KTV
{

ThreadPool::ThreadPool() = default;

ThreadPool::~ThreadPool() = default;

void ThreadPool::add(ThreadPtr thread)
{
    m_threads.push_back(std::move(thread));
}

ThreadPtr ThreadPool::get(unsigned index) const
{
    return m_threads[index];
}

unsigned ThreadPool::size() const
{
    return static_cast<unsigned>(m_threads.size());
}

void ThreadPool::run()
{
    std::exception_ptr failure;
    std::size_t started = 0;
    try
    {
        for (; started < m_threads.size(); ++started)
            m_threads[started]->start();
    }
    catch (...)
    {
        failure = std::current_exception();
    }
    for (std::size_t i = 0; i < started; ++i)
    {
        if (!m_threads[i]->isThreaded())
            continue;
        try
        {
            m_threads[i]->join();
        }
        catch (...)
        {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace KTV
