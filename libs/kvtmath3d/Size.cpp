/*
 * Gives pixel and voxel sizes their products, fit and shape tests and ordering; two local helpers
 * serve both, one testing a single count, the other comparing axis by axis.
 */
#include "kvtmath3d/Size.h"

namespace kvt {
namespace {

bool IsPowerOfTwo(unsigned int i_count) {
  // 8 & 7 is 0, while 6 & 5 leaves 4; zero needs its own test because 0 & anything is 0.
  return i_count != 0 && (i_count & (i_count - 1)) == 0;
}

template <typename TSize> bool LessThan(const TSize& i_a, const TSize& i_b, unsigned i_dims) {
  if (i_a.IsEmpty()) {
    // Two empty sizes, such as (0, 5) and (3, 0), are not less than each other in either
    // direction.
    return !i_b.IsEmpty();
  }
  for (unsigned axis = 0; axis < i_dims; ++axis) {
    if (i_a[axis] != i_b[axis]) {
      return i_a[axis] < i_b[axis];
    }
  }
  return false;
}

} // namespace

SizePixels::SizePixels(unsigned int i_width, unsigned int i_height)
    : SizeBase<2, unsigned int>(Vector(i_width, i_height)) {}

unsigned int SizePixels::GetNbPixels() const {
  return m_counts[0] * m_counts[1];
}

bool SizePixels::FitsWithin(SizePixels i_other) const {
  // Each axis must fit on its own: 4 x 2 does not fit within 3 x 3 although it has fewer pixels.
  return (m_counts.array() <= i_other.m_counts.array()).all();
}

bool SizePixels::IsSquare() const {
  return m_counts[0] == m_counts[1];
}

bool SizePixels::IsPowerOfTwo() const {
  // The kvt:: prefix is needed because the member of the same name hides the helper.
  return kvt::IsPowerOfTwo(m_counts[0]) && kvt::IsPowerOfTwo(m_counts[1]);
}

bool operator<(const SizePixels& i_a, const SizePixels& i_b) {
  return LessThan(i_a, i_b, 2);
}

SizeVoxels::SizeVoxels(unsigned int i_x, unsigned int i_y, unsigned int i_z)
    : SizeBase<3, unsigned int>(Vector(i_x, i_y, i_z)) {}

unsigned int SizeVoxels::GetNbVoxels() const {
  return m_counts[0] * m_counts[1] * m_counts[2];
}

bool SizeVoxels::FitsWithin(SizeVoxels i_other) const {
  return (m_counts.array() <= i_other.m_counts.array()).all();
}

bool SizeVoxels::IsCube() const {
  return m_counts[0] == m_counts[1] && m_counts[1] == m_counts[2];
}

bool SizeVoxels::IsPowerOfTwo() const {
  return kvt::IsPowerOfTwo(m_counts[0]) && kvt::IsPowerOfTwo(m_counts[1]) && kvt::IsPowerOfTwo(m_counts[2]);
}

bool operator<(const SizeVoxels& i_a, const SizeVoxels& i_b) {
  return LessThan(i_a, i_b, 3);
}

} // namespace kvt
