#pragma once
// Smallest ball enclosing a point set in d dimensions, and the smallest circle enclosing the
// projection of a point list onto two coordinate axes.

#include "geometry/vocabulary/Point3.h"

#include <list>
#include <vector>

namespace KTV
{

class Circle;

// Smallest circle enclosing the points projected onto the coordinate axes axisI and axisJ
// (0 x, 1 y, any other value z). out's centre has coordinate axisI and axisJ set from the
// solution and its remaining coordinate 0; out's radius is the circle's radius (mm, as the
// input). Returns 0, or -1 with out unchanged for an empty list. The two axes must differ.
int computeEnclosingCircle(const std::vector<Point3>& points, int axisI, int axisJ, Circle& out);

// Exact smallest enclosing ball (move-to-front with pivoting). Built for one point set and
// read afterwards: the points are pointers to d doubles each; the caller keeps them alive
// while the solver exists. An empty range leaves the centre at the origin and the squared
// radius at -1. Throws std::invalid_argument for d < 1.
class SmallestEnclosingBall
{
public:
    using PointIterator = const double* const*;

    SmallestEnclosingBall(int d, PointIterator begin, PointIterator end);
    SmallestEnclosingBall(const SmallestEnclosingBall&) = delete;
    SmallestEnclosingBall& operator=(const SmallestEnclosingBall&) = delete;

    int getDimension() const { return m_d; }
    // d doubles.
    const double* getCenter() const { return m_currentCentre; }
    double getSquaredRadius() const { return m_currentSquaredRadius; }
    // Points on the boundary of the final ball, in support-list order (at most d + 1).
    std::vector<const double*> getSupportPoints() const;

private:
    using SupportList = std::list<PointIterator>;

    double excess(const double* p) const;
    bool push(const double* p);
    void pop() { --m_fixedSize; }
    void moveToFront(SupportList::iterator end);
    void pivot(PointIterator end);

    double* centre(int level) { return &m_centres[static_cast<std::size_t>(level * m_d)]; }
    double* vec(int level) { return &m_v[static_cast<std::size_t>(level * m_d)]; }
    double* coeff(int level) { return &m_a[static_cast<std::size_t>(level * m_d)]; }

    int m_d;
    PointIterator m_begin;
    SupportList m_support;
    SupportList::iterator m_supportEnd;
    int m_fixedSize;

    // Per boundary level 0 .. d.
    std::vector<double> m_centres;
    std::vector<double> m_squaredRadii;
    std::vector<double> m_v;
    std::vector<double> m_a;
    std::vector<double> m_z;
    std::vector<double> m_f;
    std::vector<double> m_q0;

    const double* m_currentCentre;
    double m_currentSquaredRadius;
};

} // namespace KTV
