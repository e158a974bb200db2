/*
 * Defines the destructor and message; the returned literal needs no freeing.
 */
#include "kvtutility/BadOptionalAccess.h"

namespace kvt {

bad_optional_access::~bad_optional_access() = default;

const char* bad_optional_access::what() const noexcept {
  return "Attempt to access value of disengaged optional<T>.";
}

} // namespace kvt
