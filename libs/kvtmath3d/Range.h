#pragma once

#include <stdexcept>

namespace kvt {

// The closed interval [min, max]; empty when min > max.
template <typename T> class Range {
public:
  Range(T i_min, T i_max) : m_min(i_min), m_max(i_max) {}

  T GetMin() const { return m_min; }
  T GetMax() const { return m_max; }
  bool IsEmpty() const { return m_max < m_min; }

  // Nearest value of the interval; a value that compares with neither end (NaN) comes back
  // unchanged. Throws std::logic_error for an empty range.
  T Clamp(const T& i_value) const {
    if (IsEmpty()) {
      throw std::logic_error("Cannot clamp a value to an empty range.");
    }
    if (i_value < m_min) {
      return m_min;
    }
    if (m_max < i_value) {
      return m_max;
    }
    return i_value;
  }

  bool operator==(const Range& i_other) const { return m_min == i_other.m_min && m_max == i_other.m_max; }
  bool operator!=(const Range& i_other) const { return !(*this == i_other); }

private:
  T m_min;
  T m_max;
};

// Clamp of any ordered value into [i_min, i_max]; throws std::logic_error when i_max < i_min.
template <typename T> T Clamp(const T& i_value, const T& i_min, const T& i_max) {
  return Range<T>(i_min, i_max).Clamp(i_value);
}

} // namespace kvt
