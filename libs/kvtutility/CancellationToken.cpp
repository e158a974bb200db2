/*
 * Keeps cancellation in a single sequentially consistent atomic, so Cancel can race with polling
 * threads without a lock, and repeating it changes nothing.
 */
#include "kvtutility/CancellationToken.h"

namespace kvt {

OperationCancelledException::~OperationCancelledException() = default;

void CancellationToken::Cancel() noexcept {
  m_cancelled.store(true, std::memory_order_seq_cst);
}

bool CancellationToken::IsCancelled() const noexcept {
  return m_cancelled.load(std::memory_order_seq_cst);
}

void CancellationToken::ThrowIfCancelled() const {
  if (IsCancelled())
    throw OperationCancelledException();
}

} // namespace kvt
