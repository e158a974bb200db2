#pragma once

#include <Eigen/Core>

#include <type_traits>

namespace kvt {
namespace Grid {

// Integer cell coordinates of a regular grid, one unsigned index per axis.
template <unsigned TDims> class CellIndex {
public:
  using Vector = Eigen::Matrix<unsigned, static_cast<int>(TDims), 1>;

  CellIndex() : m_indices(Vector::Zero()) {}
  explicit CellIndex(const Vector& i_indices) : m_indices(i_indices) {}

  template <unsigned D = TDims, typename = std::enable_if_t<D == 2>>
  CellIndex(unsigned i_x, unsigned i_y) : m_indices(i_x, i_y) {}

  template <unsigned D = TDims, typename = std::enable_if_t<D == 3>>
  CellIndex(unsigned i_x, unsigned i_y, unsigned i_z) : m_indices(i_x, i_y, i_z) {}

  const Vector& AsVector() const { return m_indices; }
  unsigned operator[](unsigned i_axis) const { return m_indices[i_axis]; }
  unsigned& operator[](unsigned i_axis) { return m_indices[i_axis]; }

  bool operator==(const CellIndex& i_other) const { return m_indices == i_other.m_indices; }
  bool operator!=(const CellIndex& i_other) const { return m_indices != i_other.m_indices; }

private:
  Vector m_indices;
};

} // namespace Grid
} // namespace kvt
