/*
 * Evaluates a weighted quadratic arc as a quotient N / D of two quadratics in t, and its
 * derivative by the quotient rule, both in frame coordinates without applying m_frame.
 */
#include "geometry/curves/ConicArc.h"

#include <algorithm>

namespace KTV
{

ConicArc::ConicArc() : m_controlPoints{Point3(1, 0, 0), Point3(0, 0, 0), Point3(0, 1, 0)}, m_weight(1.0) {}

ConicArc::ConicArc(const Point3& p0, const Point3& p1, const Point3& p2, double weight)
    : m_controlPoints{p0, p1, p2}, m_weight(std::max(weight, 0.0))
{
}

ConicArc::~ConicArc() = default;

Point3 ConicArc::getControlPoint(int i) const
{
    return m_controlPoints[std::min(2, std::max(0, i))];
}

Point3 ConicArc::pointAt(double t) const
{
    t = std::min(1.0, std::max(0.0, t));
    const double s = 1.0 - t;
    const double w = m_weight;
    const Triplet N =
        s * s * m_controlPoints[0] + 2.0 * s * t * w * m_controlPoints[1] + t * t * m_controlPoints[2];
    // The stored weight is at least 0 and s + t = 1, so D is at least s * s + t * t >= 0.5 and the
    // division needs no zero check.
    const double D = s * s + 2.0 * s * t * w + t * t;
    return Point3(N / D);
}

Vector3 ConicArc::tangentAt(double t) const
{
    t = std::min(1.0, std::max(0.0, t));
    const double s = 1.0 - t;
    const double w = m_weight;
    const Triplet& P0 = m_controlPoints[0];
    const Triplet& P1 = m_controlPoints[1];
    const Triplet& P2 = m_controlPoints[2];
    const Triplet N = s * s * P0 + 2.0 * s * t * w * P1 + t * t * P2;
    const double D = s * s + 2.0 * s * t * w + t * t;
    const Triplet dN = 2.0 * (t * (P2 - w * P1) + s * (w * P1 - P0));
    // At weight 1 D is constantly 1 and this term vanishes.
    const double dD = 2.0 * (1.0 - 2.0 * t) * (w - 1.0);
    return Vector3(dN / D - N * (dD / (D * D)));
}

} // namespace KTV
