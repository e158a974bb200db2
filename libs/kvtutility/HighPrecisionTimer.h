#pragma once
// Elapsed wall time from the monotonic clock, in seconds. Starts at construction.

#include "kvtutility/kvtutility_export.h"

#include <cstdint>

namespace kvt {

class KVTUTILITY_EXPORT HighPrecisionTimer {
public:
  HighPrecisionTimer();

  // Restarts the measurement at the current clock reading.
  void Start();
  // Seconds since construction or the last Start; never negative.
  double GetElapsedSeconds() const;

private:
  std::int64_t m_start_ns;
};

} // namespace kvt
