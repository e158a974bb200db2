#pragma once

#include <memory>

namespace kvt {

/// Implements cloning for Derived, which derives from Clonable<Base, Derived> and is copy-constructible.
/// Clone on the concrete class returns a std::unique_ptr of Derived; through the interface, of Base.
template <typename Base, typename Derived> class Clonable : public Base {
public:
  Clonable() = default;
  Clonable(const Clonable&) = default;
  Clonable& operator=(const Clonable&) { return *this; }

  std::unique_ptr<Derived> Clone() const { return std::unique_ptr<Derived>(static_cast<Derived*>(Clone_())); }

protected:
  ~Clonable() override = default;

private:
  Clonable* Clone_() const override { return new Derived(static_cast<const Derived&>(*this)); }
};

} // namespace kvt
