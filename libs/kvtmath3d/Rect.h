#pragma once

#include "kvtmath3d/Range.h"

#include <Eigen/Core>

#include <stdexcept>

namespace kvt {

// An axis-aligned box [origin, origin + size] in TDims dimensions. It is empty when a size
// component is negative; only CreateEmpty and Intersect make such boxes.
template <unsigned TDims, typename T> class Rect {
public:
  using Vector = Eigen::Matrix<T, static_cast<int>(TDims), 1>;

  // The box of size 0 at the origin.
  Rect() : m_origin(Vector::Zero()), m_size(Vector::Zero()) {}

  // Throws std::invalid_argument when a component of i_size is below 0.
  Rect(const Vector& i_origin, const Vector& i_size) : m_origin(i_origin), m_size(i_size) {
    if ((i_size.array() < T(0)).any()) {
      throw std::invalid_argument("None of the components of i_size can be strictly negative!");
    }
  }

  // The empty box to grow with Extend: origin 0, sizes -1.
  static Rect CreateEmpty() {
    Rect rect;
    rect.m_size = Vector::Constant(T(-1));
    return rect;
  }

  const Vector& GetOrigin() const { return m_origin; }
  const Vector& GetSize() const { return m_size; }
  Vector GetFarCorner() const { return m_origin + m_size; }

  bool IsEmpty() const { return (m_size.array() < T(0)).any(); }

  // False for an empty box, else origin <= point <= origin + size on every axis.
  bool Contains(const Vector& i_point) const {
    if (IsEmpty()) {
      return false;
    }
    const Vector far_corner = GetFarCorner();
    return (m_origin.array() <= i_point.array()).all() && (i_point.array() <= far_corner.array()).all();
  }

  // Per axis the larger origin and the smaller far end; the result may be empty.
  Rect Intersect(const Rect& i_other) const {
    Rect result;
    result.m_origin = m_origin.cwiseMax(i_other.m_origin);
    result.m_size = GetFarCorner().cwiseMin(i_other.GetFarCorner()) - result.m_origin;
    return result;
  }

  // The point of the box nearest to i_point, per axis. Throws std::logic_error when the box is
  // empty along an axis.
  Vector Clamp(const Vector& i_point) const {
    Vector result;
    const Vector far_corner = GetFarCorner();
    for (int axis = 0; axis < static_cast<int>(TDims); ++axis) {
      result[axis] = Range<T>(m_origin[axis], far_corner[axis]).Clamp(i_point[axis]);
    }
    return result;
  }

  // Grows the box just enough to contain i_point; an empty box becomes that point with size 0.
  void Extend(const Vector& i_point) {
    if (IsEmpty()) {
      m_origin = i_point;
      m_size = Vector::Zero();
      return;
    }
    const Vector far_corner = GetFarCorner().cwiseMax(i_point);
    m_origin = m_origin.cwiseMin(i_point);
    m_size = far_corner - m_origin;
  }

  bool operator==(const Rect& i_other) const {
    return m_origin == i_other.m_origin && m_size == i_other.m_size;
  }
  bool operator!=(const Rect& i_other) const { return !(*this == i_other); }

private:
  Vector m_origin;
  Vector m_size;
};

} // namespace kvt
