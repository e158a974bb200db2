/*
 * Holds the one-way live flag in an atomic, so Die and IsLive need no lock between threads.
 */
#include "kvtutility/EventHandlerBase.h"

namespace kvt {

// Pure virtual in the class, but derived destructors still call it, so it needs this definition.
EventHandlerBase::~EventHandlerBase() = default;

bool EventHandlerBase::IsLive() const noexcept {
  return m_live.load(std::memory_order_seq_cst);
}

void EventHandlerBase::Die() const noexcept {
  m_live.store(false, std::memory_order_seq_cst);
}

} // namespace kvt
