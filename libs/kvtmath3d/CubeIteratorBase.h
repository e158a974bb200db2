#pragma once

#include "kvtmath3d/CubeElementIds.h"
#include "kvtmath3d/ValueAsPointer.h"

#include <iterator>
#include <memory>

namespace kvt {
namespace detail {

// Shared random-access operations of the cube iterators, on the position alone. TDerived
// provides ElementAt(int position); two iterators compare by position only.
template <typename TDerived, typename TValue> class CubeIteratorCore {
public:
  using iterator_category = std::random_access_iterator_tag;
  using value_type = TValue;
  using difference_type = int;
  using pointer = const TValue*;
  using reference = TValue;

  TValue operator*() const { return Self().ElementAt(m_position); }
  TValue operator[](int i_offset) const { return Self().ElementAt(m_position + i_offset); }

  TDerived& operator++() {
    ++m_position;
    return Self();
  }
  TDerived& operator--() {
    --m_position;
    return Self();
  }
  TDerived operator++(int) {
    TDerived old = Self();
    ++m_position;
    return old;
  }
  TDerived operator--(int) {
    TDerived old = Self();
    --m_position;
    return old;
  }
  TDerived& operator+=(int i_offset) {
    m_position += i_offset;
    return Self();
  }
  TDerived& operator-=(int i_offset) {
    m_position -= i_offset;
    return Self();
  }
  TDerived operator+(int i_offset) const {
    TDerived moved = Self();
    moved += i_offset;
    return moved;
  }
  TDerived operator-(int i_offset) const {
    TDerived moved = Self();
    moved -= i_offset;
    return moved;
  }
  int operator-(const CubeIteratorCore& i_other) const { return m_position - i_other.m_position; }

  bool operator==(const CubeIteratorCore& i_other) const { return m_position == i_other.m_position; }
  bool operator!=(const CubeIteratorCore& i_other) const { return m_position != i_other.m_position; }
  bool operator<(const CubeIteratorCore& i_other) const { return m_position < i_other.m_position; }
  bool operator<=(const CubeIteratorCore& i_other) const { return m_position <= i_other.m_position; }
  bool operator>(const CubeIteratorCore& i_other) const { return m_position > i_other.m_position; }
  bool operator>=(const CubeIteratorCore& i_other) const { return m_position >= i_other.m_position; }

protected:
  explicit CubeIteratorCore(int i_position) : m_position(i_position) {}

private:
  TDerived& Self() { return static_cast<TDerived&>(*this); }
  const TDerived& Self() const { return static_cast<const TDerived&>(*this); }

  int m_position;
};

} // namespace detail

// Base of the vertex iterators; operator-> hands out an owned copy of the current vertex.
template <typename TDerived>
class CubeVertexIteratorBase : public detail::CubeIteratorCore<TDerived, CubeElementIds::Vertex> {
public:
  std::unique_ptr<CubeElementIds::Vertex> operator->() const {
    return std::make_unique<CubeElementIds::Vertex>(**this);
  }

protected:
  explicit CubeVertexIteratorBase(int i_position)
      : detail::CubeIteratorCore<TDerived, CubeElementIds::Vertex>(i_position) {}
};

// Base of the edge iterators.
template <typename TDerived>
class CubeEdgeIteratorBase : public detail::CubeIteratorCore<TDerived, CubeElementIds::Edge> {
public:
  ValueAsPointer<CubeElementIds::Edge> operator->() const {
    return ValueAsPointer<CubeElementIds::Edge>(**this);
  }

protected:
  explicit CubeEdgeIteratorBase(int i_position)
      : detail::CubeIteratorCore<TDerived, CubeElementIds::Edge>(i_position) {}
};

// Base of the face iterators.
template <typename TDerived>
class CubeFaceIteratorBase : public detail::CubeIteratorCore<TDerived, CubeElementIds::Face> {
public:
  ValueAsPointer<CubeElementIds::Face> operator->() const {
    return ValueAsPointer<CubeElementIds::Face>(**this);
  }

protected:
  explicit CubeFaceIteratorBase(int i_position)
      : detail::CubeIteratorCore<TDerived, CubeElementIds::Face>(i_position) {}
};

} // namespace kvt
