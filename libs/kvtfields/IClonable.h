#pragma once

#include <memory>

namespace kvt {

/// Polymorphic deep copy: Clone returns an owned copy of the dynamic type. Implemented once for every
/// concrete class by kvt::Clonable.
template <typename Base> class IClonable {
public:
  IClonable() = default;
  IClonable(const IClonable&) = default;
  IClonable& operator=(const IClonable&) { return *this; }

  std::unique_ptr<Base> Clone() const { return std::unique_ptr<Base>(static_cast<Base*>(Clone_())); }

protected:
  ~IClonable() = default;

private:
  virtual IClonable* Clone_() const = 0;
};

} // namespace kvt
