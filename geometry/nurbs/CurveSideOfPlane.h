#pragma once
// For a walk along a curve against a plane (the plane through origin along normal): whether the
// curve over a parameter interval stays on one side of the plane, from its control points
// alone. A curve piece over spans whose control points all have weight 1 and lie on one side,
// clear of the plane by a margin far above rounding, lies on that side too (convex hull), so no
// chord between two of its points meets the plane. Each control point is classified once; the
// last run of clear spans is kept, so a walk along it tests each step with two comparisons.
// Holds a reference to the curve, which must outlive it.

#include "geometry/nurbs/NurbsBasisKernels.h"
#include "geometry/nurbs/NurbsCurve.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <cmath>
#include <vector>

namespace KTV
{

class CurveSideOfPlane
{
public:
    CurveSideOfPlane(const NurbsCurve& curve, const Vector3& normal, const Point3& origin)
        : m_curve(curve), m_normal(normal),
          m_normalDotOrigin(normal.x * origin.x + normal.y * origin.y + normal.z * origin.z),
          m_marginScale(1e-9 * normal.length()),
          m_baseMargin(m_marginScale *
                       (1.0 + std::fabs(origin.x) + std::fabs(origin.y) + std::fabs(origin.z))),
          m_sides(curve.controlPoints().size(), kUnknown)
    {
        const std::vector<double>& U = curve.knots();
        const int p = curve.getDegree();
        const int m = static_cast<int>(U.size()) - 1;
        // The end spans wider than the span search's snap, so a parameter snapped to an end
        // span lies inside it.
        m_usable =
            p >= 1 && m >= 2 * p + 1 && static_cast<int>(m_sides.size()) == m - p &&
            U[static_cast<std::size_t>(p) + 1] - U[static_cast<std::size_t>(p)] > detail::kSnapTolerance &&
            U[static_cast<std::size_t>(m - p)] - U[static_cast<std::size_t>(m - p - 1)] >
                detail::kSnapTolerance;
    }

    // True when a <= b and the curve over [a, b] lies on one side of the plane, clear of it.
    bool keepsToOneSide(double a, double b)
    {
        if (!(a <= b) || !m_usable)
            return false;
        if (a >= m_clearFrom && b < m_clearTo)
            return true;
        const std::vector<double>& U = m_curve.knots();
        const int p = m_curve.getDegree();
        const int m = static_cast<int>(U.size()) - 1;
        const int n = m - p;
        if (!(a >= U[static_cast<std::size_t>(p)] && a < U[static_cast<std::size_t>(m - p)]))
            return false;
        // The span holding a, then the control points from its first on while they keep to one side.
        const int span = detail::snappedSpanNear(p, U.data(), m, a, m_span);
        m_span = span;
        if (!(U[static_cast<std::size_t>(span)] <= a))
            return false;
        const signed char wanted = sideOf(span - p);
        if (wanted == kOnOrNear)
            return false;
        int j = span - p + 1;
        while (j < n && sideOf(j) == wanted)
            ++j;
        // Spans span .. j - 1 have all their control points on that side.
        if (j - 1 < span)
            return false;
        m_clearFrom = U[static_cast<std::size_t>(span)];
        m_clearTo = j == n ? std::nextafter(U[static_cast<std::size_t>(m - p)], HUGE_VAL)
                           : U[static_cast<std::size_t>(j)];
        return a >= m_clearFrom && b < m_clearTo;
    }

private:
    static constexpr signed char kUnknown = 2;
    static constexpr signed char kOnOrNear = 0;

    signed char sideOf(int i)
    {
        signed char& side = m_sides[static_cast<std::size_t>(i)];
        if (side == kUnknown)
        {
            const Point4& c = m_curve.controlPoints()[static_cast<std::size_t>(i)];
            // Rounding in d stays below a few ulps of |normal| (|c| + |origin|): far below the margin.
            const double d = m_normal.x * c.x() + m_normal.y * c.y() + m_normal.z * c.z() - m_normalDotOrigin;
            const double margin =
                m_baseMargin + m_marginScale * (std::fabs(c.x()) + std::fabs(c.y()) + std::fabs(c.z()));
            side = c.w() != 1.0 ? kOnOrNear : d > margin ? 1 : d < -margin ? -1 : kOnOrNear;
        }
        return side;
    }

    const NurbsCurve& m_curve;
    const Vector3 m_normal;
    const double m_normalDotOrigin;
    // The margin: 1e-9 |normal| (1 + |origin|_1 + |c|_1).
    const double m_marginScale;
    const double m_baseMargin;
    std::vector<signed char> m_sides;
    bool m_usable = false;
    int m_span = -1;
    // The parameters [from, to) of the last run of spans found clear (empty at first).
    double m_clearFrom = 1.0;
    double m_clearTo = 0.0;
};

} // namespace KTV
