/*
 * Keeps a T in raw aligned storage, where m_engaged alone tells whether an object lives there.
 * Construct begins the object's lifetime and sets the flag; reset ends it and clears the flag.
 * Assign chooses between assigning to a live object and constructing a new one. Public access to
 * the value goes through Check, whereas Ref relies on its caller to know that the optional is
 * engaged.
 */
#pragma once
// Optional value of the geometry libraries: a T and an engaged flag. Reading the value of an empty
// optional (value, operator*, operator->) throws kvt::bad_optional_access. Copies copy the value only
// when engaged; a move also leaves the source empty.

#include "kvtutility/BadOptionalAccess.h"

#include <new>
#include <type_traits>
#include <utility>

namespace kvt {

template <class T> class optional {
public:
  using value_type = T;

  optional() noexcept {}
  optional(const T& i_value) { Construct(i_value); }
  optional(T&& i_value) { Construct(std::move(i_value)); }
  optional(const optional& i_other) {
    if (i_other.m_engaged)
      Construct(i_other.Ref());
  }
  // Differs from std::optional, whose source stays engaged with a moved-from value.
  optional(optional&& io_other) noexcept(std::is_nothrow_move_constructible<T>::value) {
    if (io_other.m_engaged) {
      Construct(std::move(io_other.Ref()));
      io_other.reset();
    }
  }
  ~optional() { reset(); }

  optional& operator=(const optional& i_other) {
    if (this != &i_other) {
      if (i_other.m_engaged)
        Assign(i_other.Ref());
      else
        reset();
    }
    return *this;
  }
  optional& operator=(optional&& io_other) noexcept(
      std::is_nothrow_move_constructible<T>::value&& std::is_nothrow_move_assignable<T>::value) {
    // Without this test, a self-move would end in reset and lose the value.
    if (this != &io_other) {
      if (io_other.m_engaged) {
        Assign(std::move(io_other.Ref()));
        io_other.reset();
      } else
        reset();
    }
    return *this;
  }
  optional& operator=(const T& i_value) {
    Assign(i_value);
    return *this;
  }
  optional& operator=(T&& i_value) {
    Assign(std::move(i_value));
    return *this;
  }

  // The old value is destroyed first, so the arguments must not refer to it, and a throwing
  // constructor leaves the optional empty.
  template <class... Args> T& emplace(Args&&... i_args) {
    reset();
    Construct(std::forward<Args>(i_args)...);
    return Ref();
  }

  void reset() noexcept {
    if (m_engaged) {
      Ref().~T();
      m_engaged = false;
    }
  }

  bool has_value() const noexcept { return m_engaged; }
  explicit operator bool() const noexcept { return m_engaged; }

  T& value() {
    Check();
    return Ref();
  }
  const T& value() const {
    Check();
    return Ref();
  }
  T& operator*() { return value(); }
  const T& operator*() const { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  // Never throws bad_optional_access; it returns a T by value and converts i_default only when the
  // optional is empty.
  template <class U> T value_or(U&& i_default) const {
    return m_engaged ? Ref() : static_cast<T>(std::forward<U>(i_default));
  }

private:
  void Check() const {
    if (!m_engaged)
      throw bad_optional_access();
  }
  // Must be called only while empty, since it would overwrite a live object without running its
  // destructor. The flag is set last, so if the constructor of T throws, no destructor later runs
  // on unconstructed storage.
  template <class... Args> void Construct(Args&&... i_args) {
    ::new (static_cast<void*>(&m_storage)) T(std::forward<Args>(i_args)...);
    m_engaged = true;
  }
  // With a value present this uses T's assignment, so if that throws the optional stays engaged
  // with whatever state T left.
  template <class U> void Assign(U&& i_value) {
    if (m_engaged)
      Ref() = std::forward<U>(i_value);
    else
      Construct(std::forward<U>(i_value));
  }
  // Requires an engaged optional. The storage has a different type from the object built in it,
  // which is why the cast pointer goes through std::launder.
  T& Ref() noexcept { return *std::launder(reinterpret_cast<T*>(&m_storage)); }
  const T& Ref() const noexcept { return *std::launder(reinterpret_cast<const T*>(&m_storage)); }

  typename std::aligned_storage<sizeof(T), alignof(T)>::type m_storage;
  bool m_engaged = false;
};

template <class T> bool operator==(const optional<T>& i_a, const optional<T>& i_b) {
  if (i_a.has_value() != i_b.has_value())
    return false;
  // Both sides have the same state here; two empty ones are equal, and the short circuit keeps
  // operator* from throwing on them.
  return !i_a.has_value() || *i_a == *i_b;
}

template <class T> bool operator!=(const optional<T>& i_a, const optional<T>& i_b) {
  return !(i_a == i_b);
}

} // namespace kvt
