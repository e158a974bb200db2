#pragma once
// Fork-join list of KTV::Thread objects.

#include "services/Thread.h"

#include <memory>
#include <vector>

namespace KTV
{

using ThreadPtr = std::shared_ptr<Thread>;

// Shares ownership of its threads with their other holders. Typical use: add one worker per
// unit of work, run(), then read each worker's results through get() in the same order.
// Used on one thread.
class ThreadPool
{
public:
    ThreadPool();
    virtual ~ThreadPool();

    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    void add(ThreadPtr thread);
    // index < size().
    ThreadPtr get(unsigned index) const;
    unsigned size() const;

    // Starts every thread in insertion order (inline ones run to completion here, in order),
    // then joins every threaded one; workers are never interrupted. The first exception of a
    // worker is rethrown once all started workers have ended; an inline worker's exception
    // leaves the later ones unstarted.
    void run();

private:
    std::vector<ThreadPtr> m_threads;
};

} // namespace KTV
