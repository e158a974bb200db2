#pragma once

#include <array>

namespace kvt
{

template <unsigned D, unsigned K> class Subsimplex;

/// An edge of a triangle as an ordered pair of the triangle's vertex numbers (0, 1 or 2). The three edges
/// of a triangle are (0, 1), (1, 2) and (2, 0), with the indices 0, 1 and 2.
template <> class Subsimplex<2, 1>
{
public:
    static constexpr Subsimplex Edge01() { return Subsimplex(0); }
    static constexpr Subsimplex Edge12() { return Subsimplex(1); }
    static constexpr Subsimplex Edge20() { return Subsimplex(2); }
    /// The edge of the given index: 0 is (0, 1), 1 is (1, 2), 2 is (2, 0).
    static constexpr Subsimplex FromIndex(unsigned i_index) { return Subsimplex(i_index % 3); }

    /// Index of the edge among the triangle's edges, 0 to 2.
    constexpr unsigned GetIndex() const { return m_index; }
    /// The edge's first vertex number.
    constexpr unsigned GetFirst() const { return m_index; }
    /// The edge's second vertex number.
    constexpr unsigned GetSecond() const { return (m_index + 1) % 3; }
    /// The vertex number opposite the edge.
    constexpr unsigned GetOpposite() const { return (m_index + 2) % 3; }

    constexpr bool operator==(const Subsimplex& i_other) const { return m_index == i_other.m_index; }
    constexpr bool operator!=(const Subsimplex& i_other) const { return m_index != i_other.m_index; }

private:
    explicit constexpr Subsimplex(unsigned i_index) : m_index(i_index) {}
    unsigned m_index;
};

} // namespace kvt
