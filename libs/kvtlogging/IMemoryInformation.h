#pragma once
// The process's memory use.

#include "kvtlogging/kvtlogging_export.h"

#include <memory>

namespace kvt {

class KVTLOGGING_EXPORT IMemoryInformation {
public:
  // Resident memory of the process now, in MiB (0 when the system does not answer).
  virtual float GetWorkingSetMiB() const = 0;
  // Highest resident memory of the process so far, in MiB (0 when the system does not answer).
  virtual float GetPeakWorkingSetMiB() const = 0;

protected:
  IMemoryInformation() = default;
  IMemoryInformation(const IMemoryInformation&) = default;
  IMemoryInformation(IMemoryInformation&&) = default;
  IMemoryInformation& operator=(const IMemoryInformation&) = default;
  IMemoryInformation& operator=(IMemoryInformation&&) = default;
  ~IMemoryInformation() = default;
};

// A new MemoryInformation for the current process.
KVTLOGGING_EXPORT std::shared_ptr<IMemoryInformation> CreateMemoryInformation();

} // namespace kvt
