#pragma once
// Base of event handlers that can declare themselves dead; the event source drops handlers whose
// IsLive turns false. Die may run on another thread than IsLive.

#include "kvtutility/kvtutility_export.h"

#include <atomic>

namespace kvt {

class KVTUTILITY_EXPORT EventHandlerBase {
public:
  virtual ~EventHandlerBase() = 0;

  bool IsLive() const noexcept;

protected:
  EventHandlerBase() noexcept = default;
  EventHandlerBase(const EventHandlerBase&) = delete;
  EventHandlerBase& operator=(const EventHandlerBase&) = delete;

  // Marks the handler dead; callable on a const handler.
  void Die() const noexcept;

private:
  mutable std::atomic<bool> m_live{true};
};

} // namespace kvt
