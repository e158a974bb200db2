#pragma once
// Stopwatch that accumulates the time of its runs and counts starts and stops.

#include <functional>

namespace KTV
{

// Counts milliseconds of a monotonic wall clock (steady_clock); the default tick source.
long long steadyMilliseconds();

// One named step's stopwatch, held by value in the timing manager. Times are wall-clock
// seconds from millisecond ticks. A stop while not running counts as an abnormality.
// Not thread-safe on its own; the timing manager guards its timers.
class Timer
{
public:
    using TickSource = std::function<long long()>;

    explicit Timer(bool startNow, TickSource ticks = steadyMilliseconds);
    // A running timer ends its current run as stop would.
    virtual ~Timer();

    Timer(const Timer&) = default;
    Timer& operator=(const Timer&) = default;

    // Begins a run when not running; counts every call (a start while running does not
    // restart the run).
    void start();
    // Ends the current run and adds its time; when not running counts an abnormality.
    void stop();

    // Seconds of the finished runs plus the current run so far.
    double elapsed() const;
    bool isRunning() const { return m_running; }
    unsigned startCount() const { return m_starts; }
    unsigned stopCount() const { return m_stops; }
    unsigned abnormalityCount() const { return m_abnormalities; }

private:
    TickSource m_ticks;
    long long m_startTicks = 0;
    bool m_running = false;
    double m_total = 0.0;
    unsigned m_starts = 0;
    unsigned m_stops = 0;
    unsigned m_abnormalities = 0;
};

} // namespace KTV
