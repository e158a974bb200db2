/*
 * Measures time as the difference of two steady-clock readings. They are subtracted as integer
 * nanoseconds and only then converted to double, which keeps precision when the readings
 * themselves are large.
 */
#include "kvtutility/HighPrecisionTimer.h"

#include <chrono>

namespace kvt {
namespace {

std::int64_t ReadClockNanoseconds() {
  using Clock = std::chrono::steady_clock;
  // Ticks to nanoseconds without overflow: whole seconds and the remainder separately.
  const std::int64_t ticks = Clock::now().time_since_epoch().count();
  constexpr std::int64_t frequency = Clock::period::den / Clock::period::num;
  constexpr std::int64_t billion = 1000000000;
  // With 10,000,000 ticks per second, 25,000,003 ticks give 2 whole seconds plus 500,000,300 ns,
  // together 2,500,000,300.
  return (ticks / frequency) * billion + ((ticks % frequency) * billion) / frequency;
}

} // namespace

HighPrecisionTimer::HighPrecisionTimer() : m_start_ns(ReadClockNanoseconds()) {}

void HighPrecisionTimer::Start() {
  m_start_ns = ReadClockNanoseconds();
}

double HighPrecisionTimer::GetElapsedSeconds() const {
  return static_cast<double>(ReadClockNanoseconds() - m_start_ns) / 1000000000.0;
}

} // namespace kvt
