#pragma once
// Cooperative cancellation flag. The requester calls Cancel from any thread; long operations poll
// IsCancelled or ThrowIfCancelled once per block of work. A token goes from not cancelled to
// cancelled only; there is no reset. Shared by reference, never copied.

#include "kvtutility/OperationCancelledException.h"
#include "kvtutility/kvtutility_export.h"

#include <atomic>

namespace kvt {

class KVTUTILITY_EXPORT CancellationToken {
public:
  CancellationToken() noexcept = default;
  CancellationToken(const CancellationToken&) = delete;
  CancellationToken& operator=(const CancellationToken&) = delete;

  void Cancel() noexcept;
  bool IsCancelled() const noexcept;
  // Throws OperationCancelledException when Cancel has been called.
  void ThrowIfCancelled() const;

private:
  std::atomic<bool> m_cancelled{false};
};

} // namespace kvt
