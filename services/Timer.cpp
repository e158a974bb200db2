#include "services/Timer.h"

#include <chrono>

namespace KTV
{

long long steadyMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

Timer::Timer(bool startNow, TickSource ticks) : m_ticks(std::move(ticks))
{
    m_startTicks = m_ticks();
    if (startNow)
        start();
}

Timer::~Timer()
{
    if (m_running)
        stop();
}

void Timer::start()
{
    if (!m_running)
    {
        m_startTicks = m_ticks();
        m_running = true;
    }
    ++m_starts;
}

void Timer::stop()
{
    ++m_stops;
    if (!m_running)
    {
        ++m_abnormalities;
        return;
    }
    m_total += (m_ticks() - m_startTicks) / 1000.0;
    m_running = false;
}

double Timer::elapsed() const
{
    if (!m_running)
        return m_total;
    return m_total + (m_ticks() - m_startTicks) / 1000.0;
}

} // namespace KTV
