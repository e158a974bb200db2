#pragma once

namespace kvt {

// Holds a copy of a value and offers it through operator->, for iterators whose elements are
// computed rather than stored.
template <typename T> class ValueAsPointer {
public:
  explicit ValueAsPointer(const T& i_value) : m_value(i_value) {}
  const T* operator->() const { return &m_value; }
  const T& operator*() const { return m_value; }

private:
  T m_value;
};

} // namespace kvt
