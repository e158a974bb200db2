/*
 * Treats an octree address as integer arithmetic on three cell indices and a level, touching no
 * nodes. Constructors quantise points and boxes into indices, the pushes and pops shift or mask
 * the same bits to lengthen or shorten a path, and Increment and Step move sideways within one
 * level. Callers keep each index below 2^level, which the shifts and comparisons rely on.
 */
#include "kvtoctree/IndexStack.h"

#include "kvtmath3d/CubeSpace.h"

namespace kvt {
namespace octree {
namespace {

// Number of significant bits of a word; 0 for 0.
unsigned BitLength(std::uint32_t i_value) {
  unsigned length = 0;
  for (; i_value != 0; i_value >>= 1) {
    ++length;
  }
  return length;
}

// Index 2^level - 1, with level 32 giving all bits.
std::uint32_t LastIndex(unsigned i_level) {
  return i_level >= 32 ? ~std::uint32_t(0) : (std::uint32_t(1) << i_level) - 1;
}

// C++ leaves a shift by the full 32 bits undefined, so that count yields 0 explicitly.
std::uint32_t ShiftRight(std::uint32_t i_value, unsigned i_bits) {
  return i_bits >= 32 ? 0 : i_value >> i_bits;
}

std::uint32_t ShiftLeft(std::uint32_t i_value, unsigned i_bits) {
  return i_bits >= 32 ? 0 : i_value << i_bits;
}

// Out-of-range coordinates are settled before the cast; 1.0 itself would give 2^level, one past
// the last cell. Otherwise truncation picks the cell: 0.7 at level 2 becomes 2.8, so cell 2.
std::uint32_t CellOf(double i_coordinate, unsigned i_level) {
  if (i_coordinate < 0.0) {
    return 0;
  }
  if (i_coordinate >= 1.0) {
    return LastIndex(i_level);
  }
  return static_cast<std::uint32_t>(i_coordinate * static_cast<double>(std::uint64_t(1) << i_level));
}

CubeElementIds::Vertex VertexOfBit(const std::uint32_t (&i_index)[3], unsigned i_bit) {
  const unsigned vertex = ((i_index[0] >> i_bit) & 1u) | (((i_index[1] >> i_bit) & 1u) << 1) |
                          (((i_index[2] >> i_bit) & 1u) << 2);
  return static_cast<CubeElementIds::Vertex>(vertex);
}

} // namespace

IndexStack::IndexStack() : m_index{0, 0, 0}, m_level(0) {}

IndexStack::IndexStack(const Eigen::Vector3d& i_point, unsigned i_level)
    : m_index{CellOf(i_point.x(), i_level), CellOf(i_point.y(), i_level), CellOf(i_point.z(), i_level)},
      m_level(i_level) {}

IndexStack::IndexStack(CubeElementIds::Vertex i_vertex)
    : m_index{i_vertex & 1u, (i_vertex >> 1) & 1u, (i_vertex >> 2) & 1u}, m_level(1) {}

IndexStack::IndexStack(const Rect<3, double>& i_box) {
  const unsigned finest = mg_maximum_number_of_levels - 1;
  const IndexStack low(i_box.GetOrigin(), finest);
  const IndexStack high(i_box.GetFarCorner(), finest);
  // The highest bit differing on any axis tells how many bottom levels to drop. Corners 0.1 and
  // 0.3 on every axis differ first at level 2, so 30 of 31 bits go and level 1 remains. A far
  // corner exactly on 0.5 counts as the upper half.
  const unsigned shared_bits =
      BitLength((low.m_index[0] ^ high.m_index[0]) | (low.m_index[1] ^ high.m_index[1]) |
                (low.m_index[2] ^ high.m_index[2]));
  for (int axis = 0; axis < 3; ++axis) {
    m_index[axis] = low.m_index[axis] >> shared_bits;
  }
  m_level = finest - shared_bits;
}

Grid::CellIndex<3> IndexStack::GetGridCellIndex() const {
  return Grid::CellIndex<3>(m_index[0], m_index[1], m_index[2]);
}

CubeElementIds::Vertex IndexStack::GetIndexBottom() const {
  return VertexOfBit(m_index, 0);
}

CubeElementIds::Vertex IndexStack::GetIndexTop() const {
  return m_level == 0 ? CubeElementIds::Vertex000 : VertexOfBit(m_index, m_level - 1);
}

unsigned IndexStack::GetNumberOfDifferentBottomLevels(const IndexStack& i_other) const {
  // Adjacent cells can have long differing paths: x indices 3 (011) and 4 (100) give 3, so a
  // stepper must climb three levels between them.
  return BitLength((m_index[0] ^ i_other.m_index[0]) | (m_index[1] ^ i_other.m_index[1]) |
                   (m_index[2] ^ i_other.m_index[2]));
}

bool IndexStack::OverlapsWith(const Rect<3, double>& i_box) const {
  const IndexStack low(i_box.GetOrigin(), m_level);
  const IndexStack high(i_box.GetFarCorner(), m_level);
  for (int axis = 0; axis < 3; ++axis) {
    if (m_index[axis] < low.m_index[axis] || m_index[axis] > high.m_index[axis]) {
      return false;
    }
  }
  return true;
}

// Index 5 at level 3 becomes 2 at level 2. i_levels must not exceed the level, or the unsigned
// level wraps.
void IndexStack::PopBottom(unsigned i_levels) {
  for (auto& index : m_index) {
    index = ShiftRight(index, i_levels);
  }
  m_level -= i_levels;
}

void IndexStack::PopTop(unsigned i_levels) {
  // The level drops first because the mask is built from the new one: index 6 (110) at level 3
  // becomes 2 (10).
  m_level -= i_levels;
  for (auto& index : m_index) {
    index &= LastIndex(m_level);
  }
}

void IndexStack::PushBottom(const IndexStack& i_other) {
  for (int axis = 0; axis < 3; ++axis) {
    // The shift frees exactly the low bits that i_other fills: index 2 followed by child bit 1
    // gives 5.
    m_index[axis] = ShiftLeft(m_index[axis], i_other.m_level) | i_other.m_index[axis];
  }
  m_level += i_other.m_level;
}

void IndexStack::PushTop(const IndexStack& i_other) {
  for (int axis = 0; axis < 3; ++axis) {
    // Uses the level before it grows, since that is the number of bits already occupied.
    m_index[axis] |= ShiftLeft(i_other.m_index[axis], m_level);
  }
  m_level += i_other.m_level;
}

bool IndexStack::Increment(CubeSpaceIds::Orientation i_orientation) {
  const unsigned axis = CubeSpace(i_orientation).GetCoordinateIndex();
  if (m_index[axis] == LastIndex(m_level)) {
    return false;
  }
  ++m_index[axis];
  return true;
}

// Axes move independently, so a false result can still leave the address changed;
// Stepper::MoveToNeighbor therefore steps a copy.
bool IndexStack::Step(CubeElement<3> i_element) {
  bool has_moved_as_asked = true;
  const std::uint32_t last = LastIndex(m_level);
  for (unsigned axis = 0; axis < 3; ++axis) {
    const int move = i_element.GetNeighbourOffset(axis);
    if (move < 0) {
      if (m_index[axis] > 0) {
        --m_index[axis];
      } else {
        has_moved_as_asked = false;
      }
    } else if (move > 0) {
      if (m_index[axis] < last) {
        ++m_index[axis];
      } else {
        has_moved_as_asked = false;
      }
    }
  }
  return has_moved_as_asked;
}

bool IndexStack::operator==(const IndexStack& i_other) const {
  // The level must take part: the root and its child 0 both have indices 0, 0, 0.
  return m_level == i_other.m_level && m_index[0] == i_other.m_index[0] && m_index[1] == i_other.m_index[1] &&
         m_index[2] == i_other.m_index[2];
}

} // namespace octree
} // namespace kvt
