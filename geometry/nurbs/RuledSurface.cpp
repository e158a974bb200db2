/*
 * Turns two boundary curves into a surface of straight lines joining them. Construction fits the
 * point lists, then buildFromCurves brings the curves to a common form, fills the inherited net
 * and knots, and keeps the adapted curves. Point and second-derivative queries blend those kept
 * curves instead of reading the net, while the knot vectors supply the domain limits. The strip
 * sampler evaluates only the two ruling ends. The direction text decides which parameter follows
 * the curves, so it has to agree with the net layout.
 */
#include "geometry/nurbs/RuledSurface.h"

#include "geometry/nurbs/ApproximatedCurve.h"
#include "geometry/nurbs/NurbsBasis.h"
#include "geometry/vocabulary/PointVector.h"
#include "geometry/vocabulary/Triangle.h"
#include "services/Logger.h"

#include <cmath>
#include <cstring>
#include <string>

namespace KTV
{

namespace
{
constexpr double kTolerance = 1e-6;

bool isDiru(const char* name)
{
    return std::strcmp(name, "DIRU") == 0 || std::strcmp(name, "diru") == 0;
}

} // namespace

RuledSurface::RuledSurface(const PointVector& first, const PointVector& second, int degree,
                           const char* directionName, bool elevate, bool merge)
    : m_direction{'D', 'I', 'R', 'V', '\0', '\0', '\0', '\0'}
{
    // Replaces the logger held by the base part, so range errors from evaluate appear under this
    // class's own name.
    m_logger = std::make_shared<Logger>("morvane.nurbs.ruledsurface");
    char name[128];
    std::strncpy(name, directionName ? directionName : "DIRV", sizeof(name));
    // strncpy adds no terminator when the source fills the buffer, so the last byte is set by
    // hand; a longer name is cut to 127 characters.
    name[sizeof(name) - 1] = '\0';
    const ApproximatedCurve a(degree, first.size(), first, nullptr, nullptr);
    const ApproximatedCurve b(degree, second.size(), second, nullptr, nullptr);
    buildFromCurves(a, b, name, elevate, merge);
}

RuledSurface::~RuledSurface() = default;

void RuledSurface::buildFromCurves(const NurbsCurve& curve1, const NurbsCurve& curve2,
                                   const char* directionName, bool elevate, bool merge)
{
    NurbsCurve A(curve1), B(curve2);
    // Degrees are matched before knots are merged, because raising a degree also raises knot
    // multiplicities and would undo an earlier match.
    if (elevate)
    {
        if (A.getDegree() < B.getDegree())
            A.elevateDegree(B.getDegree());
        else if (B.getDegree() < A.getDegree())
            B.elevateDegree(A.getDegree());
    }
    if (merge)
    {
        std::vector<double> K, missing;
        // K is formed before either curve changes, so both are refined towards the same vector;
        // each receives just the knots it lacks.
        mergeKnots(K, A.knots(), B.knots());
        A.insertKnots(subtractKnots(missing, K, A.knots()));
        B.insertKnots(subtractKnots(missing, K, B.knots()));
    }
    const std::vector<Point4> pa = A.getControlPoints();
    const std::vector<Point4> pb = B.getControlPoints();
    if (directionName && isDiru(directionName))
    {
        // One net row per curve: V takes the first curve's degree and knots, and U becomes the
        // ruling with range [0, 1]. The blends in evaluate and getSecondDerivatives rely on that
        // range starting at 0 with length 1.
        setData(1, A.getDegree(), ControlNet{pa, pb}, {0.0, 0.0, 1.0, 1.0}, A.getKnots());
        std::strncpy(m_direction, "DIRU", 5);
    }
    else
    {
        // Without merging the curves may differ in length: the second curve's row entries
        // stop at its last point and the first curve's own points fill the rest.
        ControlNet net(pa.size());
        for (std::size_t i = 0; i < pa.size(); ++i)
            net[i] = {pa[i], i < pb.size() ? pb[i] : pa[i]};
        setData(A.getDegree(), 1, std::move(net), A.getKnots(), {0.0, 0.0, 1.0, 1.0});
        std::strncpy(m_direction, "DIRV", 5);
    }
    // The curves are stored after elevation and refinement, in step with the knots just set.
    m_first = A;
    m_second = B;
}

bool RuledSurface::runsAlongV() const
{
    return isDiru(m_direction);
}

// Needs non-empty knot vectors, since front() and back() are undefined on empty ones; callers test
// for that first.
void RuledSurface::knotEnds(double& uS, double& uE, double& vS, double& vE) const
{
    uS = m_knotsU.front();
    uE = m_knotsU.back();
    vS = m_knotsV.front();
    vE = m_knotsV.back();
}

void RuledSurface::evaluate(double u, double v, Point3& out) const
{
    if (m_knotsU.empty() || m_knotsV.empty())
        return;
    double uS, uE, vS, vE;
    knotEnds(uS, uE, vS, vE);
    // With an end at 1, u = 1.0000005 becomes 1 and is accepted, while 1.00001 is rejected below.
    // This also absorbs rounding in the last sample of sampleAlongDirection.
    if (std::fabs(u - uS) < kTolerance)
        u = uS;
    else if (std::fabs(u - uE) < kTolerance)
        u = uE;
    if (std::fabs(v - vS) < kTolerance)
        v = vS;
    else if (std::fabs(v - vE) < kTolerance)
        v = vE;
    if (u < uS || u > uE || v < vS || v > vE)
    {
        m_logger->error("The input parameter is out of range.");
        return;
    }
    Point3 P1(0.0, 0.0, 0.0), P2(0.0, 0.0, 0.0);
    if (runsAlongV())
    {
        m_first.evaluate(v, P1);
        m_second.evaluate(v, P2);
        // With uS = 0 and uE = 1 the weights are 1 - u and u: u = 0.25 gives 0.75 P1 + 0.25 P2.
        out = ((uE - u) * P1 + u * P2) / (uE - uS);
    }
    else
    {
        m_first.evaluate(u, P1);
        m_second.evaluate(u, P2);
        out = ((vE - v) * P1 + v * P2) / (vE - vS);
    }
}

void RuledSurface::getSecondDerivatives(double u, double v, Triplet& Suu, Triplet& Svv, Triplet& Suv) const
{
    if (m_knotsU.empty() || m_knotsV.empty())
        return;
    double uS, uE, vS, vE;
    knotEnds(uS, uE, vS, vE);
    // Unlike evaluate, nothing snaps here: a parameter even slightly past an end leaves all three
    // outputs as they were.
    if (u < uS || u > uE || v < vS || v > vE)
        return;
    std::vector<Vector3> D1, D2;
    if (runsAlongV())
    {
        m_first.getDerivatives(2, v, D1);
        m_second.getDerivatives(2, v, D2);
        // The ruling is linear over a range of length 1, so the mixed derivative is the plain
        // difference of the curve tangents and the second derivative along the ruling is zero.
        Suv = D2[1] - D1[1];
        Svv = ((uE - u) * D1[2] + u * D2[2]) / (uE - uS);
        Suu = Triplet(0.0, 0.0, 0.0);
    }
    else
    {
        m_first.getDerivatives(2, u, D1);
        m_second.getDerivatives(2, u, D2);
        Suv = D2[1] - D1[1];
        Suu = ((vE - v) * D1[2] + v * D2[2]) / (vE - vS);
        Svv = Triplet(0.0, 0.0, 0.0);
    }
}

void RuledSurface::sampleAlongDirection(int count, std::vector<Triangle>& triangles,
                                        std::vector<Triangle>& paramTriangles) const
{
    triangles.clear();
    paramTriangles.clear();
    // The lists are already cleared, so these cases yield empty results; count = 1 would also
    // divide by zero in the step.
    if (m_knotsU.empty() || m_knotsV.empty() || count < 2)
        return;
    double uS, uE, vS, vE;
    knotEnds(uS, uE, vS, vE);
    std::vector<Point3> h, g;
    const bool alongU = std::strcmp(m_direction, "DIRV") == 0 || std::strcmp(m_direction, "dirv") == 0;
    if (alongU)
    {
        const double step = (uE - uS) / (count - 1);
        for (int i = 0; i < count; ++i)
        {
            const double u = uS + i * step;
            // Points are stored in pairs, first curve at even indices and second at odd ones; g
            // follows the same order so both strips share their indexing.
            h.push_back(evaluate(u, vS));
            h.push_back(evaluate(u, vE));
            g.emplace_back(u, vS, 0.0);
            g.emplace_back(u, vE, 0.0);
        }
    }
    else
    {
        const double step = (vE - vS) / (count - 1);
        for (int i = 0; i < count; ++i)
        {
            const double v = vS + i * step;
            h.push_back(evaluate(uS, v));
            h.push_back(evaluate(uE, v));
            g.emplace_back(uS, v, 0.0);
            g.emplace_back(uE, v, 0.0);
        }
    }
    // Each pair of neighbouring rulings bounds a quad, split along the diagonal 2k + 1 to 2k + 2
    // with the same winding in both halves. For count = 3 the index triples are (0, 1, 2), (1, 3,
    // 2), (2, 3, 4) and (3, 5, 4).
    for (std::size_t k = 0; k + 1 < static_cast<std::size_t>(count); ++k)
    {
        triangles.emplace_back(h[2 * k], h[2 * k + 1], h[2 * k + 2]);
        triangles.emplace_back(h[2 * k + 1], h[2 * k + 3], h[2 * k + 2]);
        paramTriangles.emplace_back(g[2 * k], g[2 * k + 1], g[2 * k + 2]);
        paramTriangles.emplace_back(g[2 * k + 1], g[2 * k + 3], g[2 * k + 2]);
    }
}

} // namespace KTV
