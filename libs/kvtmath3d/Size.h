#pragma once

#include "kvtmath3d/kvtmath3d_export.h"

#include <Eigen/Core>

#include <stdexcept>
#include <type_traits>

namespace kvt {

// Counts of samples or cells per axis (x, y and for three axes z). Empty when any count is 0.
template <unsigned TDims, typename TCount> class SizeBase {
public:
  using Vector = Eigen::Matrix<TCount, static_cast<int>(TDims), 1>;

  SizeBase() : m_counts(Vector::Zero()) {}
  explicit SizeBase(const Vector& i_counts) : m_counts(i_counts) {}

  const Vector& AsVector() const { return m_counts; }

  // Count along axis i_index; throws std::out_of_range for an index not below TDims.
  TCount operator[](unsigned i_index) const {
    if (i_index >= TDims) {
      throw std::out_of_range("i_index must be smaller than TDims.");
    }
    return m_counts[i_index];
  }

  bool IsEmpty() const { return (m_counts.array() == TCount(0)).any(); }

  bool operator==(const SizeBase& i_other) const { return m_counts == i_other.m_counts; }
  bool operator!=(const SizeBase& i_other) const { return m_counts != i_other.m_counts; }

protected:
  Vector m_counts;
};

// A grid size of TDims axes (2 or 3).
template <unsigned TDims, typename TCount = unsigned int> class Size : public SizeBase<TDims, TCount> {
  static_assert(TDims == 2 || TDims == 3, "sizes have 2 or 3 axes");

public:
  using typename SizeBase<TDims, TCount>::Vector;

  Size() = default;
  explicit Size(const Vector& i_counts) : SizeBase<TDims, TCount>(i_counts) {}

  template <unsigned D = TDims, typename = std::enable_if_t<D == 2>>
  Size(TCount i_x, TCount i_y) : SizeBase<TDims, TCount>(Vector(i_x, i_y)) {}

  template <unsigned D = TDims, typename = std::enable_if_t<D == 3>>
  Size(TCount i_x, TCount i_y, TCount i_z) : SizeBase<TDims, TCount>(Vector(i_x, i_y, i_z)) {}
};

// Width and height of an image in pixels.
class KVTMATH3D_EXPORT SizePixels : public SizeBase<2, unsigned int> {
public:
  SizePixels() = default;
  SizePixels(unsigned int i_width, unsigned int i_height);

  unsigned int GetWidth() const { return m_counts[0]; }
  unsigned int GetHeight() const { return m_counts[1]; }

  // width * height, wrapping modulo 2^32.
  unsigned int GetNbPixels() const;
  bool FitsWithin(SizePixels i_other) const;
  bool IsSquare() const;
  // Both counts are non-zero powers of two.
  bool IsPowerOfTwo() const;
};

// An empty size is less than any non-empty one; otherwise lexicographic on (width, height).
// The emptiness of i_b is not looked at when i_a is not empty.
KVTMATH3D_EXPORT bool operator<(const SizePixels& i_a, const SizePixels& i_b);

// Counts of voxels along x, y and z.
class KVTMATH3D_EXPORT SizeVoxels : public SizeBase<3, unsigned int> {
public:
  SizeVoxels() = default;
  SizeVoxels(unsigned int i_x, unsigned int i_y, unsigned int i_z);

  // x * y * z, wrapping modulo 2^32.
  unsigned int GetNbVoxels() const;
  bool FitsWithin(SizeVoxels i_other) const;
  bool IsCube() const;
  // All three counts are non-zero powers of two.
  bool IsPowerOfTwo() const;
};

// An empty size is less than any non-empty one; otherwise lexicographic on (x, y, z).
KVTMATH3D_EXPORT bool operator<(const SizeVoxels& i_a, const SizeVoxels& i_b);

} // namespace kvt
