#pragma once
// First-in-first-out queue of tasks shared by worker threads.

#include <deque>
#include <mutex>

namespace KTV
{

class Constraint;

// The lock is held for one push or one pop; pop never waits. Tasks are not owned.
template <class Task> class SharedTaskQueue
{
public:
    SharedTaskQueue() = default;
    virtual ~SharedTaskQueue() = default;

    SharedTaskQueue(const SharedTaskQueue&) = delete;
    SharedTaskQueue& operator=(const SharedTaskQueue&) = delete;

    void push(Task* task)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_items.push_back(task);
    }
    // The oldest task, or null when the queue is empty.
    Task* pop()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_items.empty())
            return nullptr;
        Task* task = m_items.front();
        m_items.pop_front();
        return task;
    }

private:
    std::mutex m_lock;
    std::deque<Task*> m_items;
};

extern template class SharedTaskQueue<Constraint>;

} // namespace KTV
