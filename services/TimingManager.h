#pragma once
// Process-wide registry of named stopwatches for the editor's expensive steps.

#include "services/Timer.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace KTV
{

// Callers bracket a step with start(name) and stop(name) on instance(). The manager
// accumulates time and counts; with continuous logging on (setting "DebugTools" /
// "ContinuousLogging", read once at creation) it writes its whole table to the logger
// "morvane.utils.timingmanager" at DEBUG2 after every start and stop. Thread-safe.
class TimingManager
{
public:
    // The process-wide manager, created on first use and never destroyed.
    static TimingManager& instance();
    // The process-wide manager drops its timers and takes the settings flag again, as if made
    // now. For tests that read its report; no timer of it may run meanwhile.
    static void resetInstance();

    // A manager of its own; instance() uses the settings flag and the steady clock.
    TimingManager(bool continuousLogging, Timer::TickSource ticks);
    virtual ~TimingManager();

    TimingManager(const TimingManager&) = delete;
    TimingManager& operator=(const TimingManager&) = delete;

    // Starts the name's timer (made on first use); the name moves to the end of the report.
    void start(const std::string& name);
    // Stops the name's timer (made on first use); a name never started is not reported.
    void stop(const std::string& name);

    // Seconds the name's timer has run in all (a running timer up to now); 0 for a name never used.
    double elapsed(const std::string& name) const;

    // "memory usage (MB)", a tab and the resident set size in decimal megabytes.
    static std::string memoryUsage();

private:
    // Writes the table at DEBUG2, one event per line; the caller holds m_mutex.
    void report() const;
    Timer& timerOf(const std::string& name);

    std::map<std::string, Timer> m_timers;
    std::vector<std::string> m_started;
    bool m_continuousLogging;
    Timer::TickSource m_ticks;
    mutable std::mutex m_mutex;
};

} // namespace KTV
