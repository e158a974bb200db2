#pragma once

#include <type_traits>

#include <Eigen/Core>

namespace kvt {
namespace Grid {

/// Integer vertex coordinates of a regular grid: a grid of n cells along an axis has the vertices 0 to n.
template <unsigned D> class VertexIndex {
public:
  using Vector = Eigen::Matrix<unsigned, static_cast<int>(D), 1>;

  VertexIndex() : m_indices(Vector::Zero()) {}
  explicit VertexIndex(const Vector& i_indices) : m_indices(i_indices) {}
  template <unsigned E = D, typename = std::enable_if_t<E == 3>>
  VertexIndex(unsigned i_x, unsigned i_y, unsigned i_z) : m_indices(i_x, i_y, i_z) {}

  const Vector& AsVector() const { return m_indices; }
  unsigned operator[](unsigned i_axis) const { return m_indices[i_axis]; }
  unsigned& operator[](unsigned i_axis) { return m_indices[i_axis]; }

  bool operator==(const VertexIndex& i_other) const { return m_indices == i_other.m_indices; }
  bool operator!=(const VertexIndex& i_other) const { return m_indices != i_other.m_indices; }

private:
  Vector m_indices;
};

} // namespace Grid
} // namespace kvt
