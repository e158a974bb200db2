/*
 * Defines an exception type that adds no data or message of its own, so handlers recognise a
 * cancellation by its type.
 */
#pragma once
// Thrown by CancellationToken::ThrowIfCancelled when a long operation is asked to stop.

#include "kvtutility/kvtutility_export.h"

#include <exception>

namespace kvt {

class KVTUTILITY_EXPORT OperationCancelledException : public std::exception {
public:
  OperationCancelledException() noexcept = default;
  OperationCancelledException(const OperationCancelledException&) noexcept = default;
  OperationCancelledException(OperationCancelledException&&) noexcept = default;
  OperationCancelledException& operator=(const OperationCancelledException&) noexcept = default;
  OperationCancelledException& operator=(OperationCancelledException&&) noexcept = default;
  // Defined out of line in CancellationToken.cpp; under the Itanium C++ ABI this places the vtable
  // in that one object file.
  ~OperationCancelledException() override;
};

} // namespace kvt
