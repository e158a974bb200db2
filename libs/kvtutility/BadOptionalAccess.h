#pragma once
// Thrown when the value of a disengaged kvt::optional is read.

#include "kvtutility/kvtutility_export.h"

#include <exception>

namespace kvt {

class KVTUTILITY_EXPORT bad_optional_access : public std::exception {
public:
  bad_optional_access() noexcept = default;
  bad_optional_access(const bad_optional_access&) noexcept = default;
  bad_optional_access(bad_optional_access&&) noexcept = default;
  bad_optional_access& operator=(const bad_optional_access&) noexcept = default;
  bad_optional_access& operator=(bad_optional_access&&) noexcept = default;
  ~bad_optional_access() override;

  // "Attempt to access value of disengaged optional<T>."
  const char* what() const noexcept override;
};

} // namespace kvt
