#pragma once
// Memory figures of the current process from /proc/self/status (VmRSS, VmHWM).

#include "kvtlogging/IMemoryInformation.h"
#include "kvtlogging/kvtlogging_export.h"

namespace kvt {

class KVTLOGGING_EXPORT MemoryInformation final : public IMemoryInformation {
public:
  MemoryInformation() = default;
  virtual ~MemoryInformation() = default;

  float GetWorkingSetMiB() const override;
  float GetPeakWorkingSetMiB() const override;
};

} // namespace kvt
