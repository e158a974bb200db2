#pragma once
// Unit of work that runs on a thread of its own or, with multithreading off, inline.

#include <exception>
#include <memory>
#include <mutex>

namespace boost
{
class thread;
}

namespace KTV
{

// Subclasses put their work in run(). The object runs threaded only when the constructor's
// argument is true and the setting "Multithreading" / "Enable" reads true at construction;
// otherwise start() runs the work on the caller's thread before returning, and stop() and
// join() do nothing.
//
// Threaded life: start() -> running -> finished -> stop()/join() -> idle, and start() again.
// An exception escaping run() on the worker is caught there, logged, and rethrown by the next
// join() or stop(). Interruption (stop) takes effect at interruptionRequested() and at the
// interruptible waits of the thread library (sleepSeconds, boost sleeps, condition waits).
// A subclass whose run() uses its own members stops the work in its own destructor; the base
// destructor stops and joins a still running worker as a last resort.
// start, stop, join and the destructor are called by the owner on one thread.
class Thread
{
public:
    explicit Thread(bool threaded);
    virtual ~Thread();

    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Threaded: joins a previous run that was never joined, then starts the work on a new
    // thread and returns at once (boost::thread_resource_error when no thread can be made).
    // Inline: runs the work; its exceptions reach the caller.
    void start();
    // Requests interruption of the worker, then joins it. Nothing when there is no worker.
    void stop();
    // Waits for the worker to end; rethrows an exception that ended its run. Called on the
    // worker itself it throws boost::thread_resource_error (deadlock).
    void join();

    // On the worker inside run(): true once after an interruption was requested (the request
    // is consumed). Always false inline.
    bool interruptionRequested();
    bool isThreaded() const { return m_threaded; }

    virtual void run() = 0;

private:
    void entry();
    void waitForWorker(bool rethrow);

    std::unique_ptr<boost::thread> m_thread;
    // Held while a new worker's handle is stored; the worker takes it before run().
    std::mutex m_startMutex;
    bool m_threaded;
    std::exception_ptr m_failure;
};

// Blocks the calling thread for the given seconds (nothing for zero or less). On a threaded
// KTV::Thread worker this is an interruption point: stop() ends the wait and the run.
void sleepSeconds(double seconds);

} // namespace KTV
