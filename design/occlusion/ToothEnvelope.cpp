/*
 * Samples a square grid around a tooth point and finds how far each sample can rise along the
 * frame's z axis before meeting the opposing mesh. compute() starts all heights at the rest
 * height, lets applyStep() lower them for each excursion step, then turns them into surface
 * points. The kinematics object is shared, so compute() puts its jaw position back before
 * returning.
 */
#include "design/occlusion/ToothEnvelope.h"

#include "design/features/CObj3D.h"
#include "design/occlusion/Excursion.h"
#include "design/occlusion/JawKinematics.h"
#include "design/occlusion/VADATALoader.h"

namespace KTV
{

namespace
{
// Offsets run from -0.3 to -0.3 + 39 * 0.015 = 0.285, so index 20 falls on the tooth point and the
// grid is not quite symmetric.
constexpr unsigned kSide = 40;
constexpr double kStart = -0.3;
constexpr double kStep = 0.015;
constexpr double kRestHeight = 1.5;
constexpr double kNoGap = 3.4028234663852886e38;
} // namespace

ToothEnvelope::ToothEnvelope(JawKinematics* kinematics, const Point3& toothPoint, bool upper,
                             CObj3D* opposing)
    : m_surface(kSide, kSide), m_kinematics(kinematics), m_upper(upper), m_opposing(opposing)
{
    const CoordinateFrame& tooth = kinematics->toothFrame();
    m_frame.origin = toothPoint;
    m_frame.xAxis = tooth.xAxis;
    // Flipping both y and z for an upper tooth keeps the frame's handedness; flipping z alone
    // would mirror it.
    m_frame.yAxis = upper ? Vector3(-tooth.yAxis) : tooth.yAxis;
    m_frame.zAxis = upper ? Vector3(-tooth.zAxis) : tooth.zAxis;
    m_grid.reserve(kSide * kSide);
    for (unsigned i = 0; i < kSide; ++i)
        for (unsigned j = 0; j < kSide; ++j)
        {
            const double a = kStart + i * kStep;
            const double b = kStart + j * kStep;
            m_grid.push_back(Point3(toothPoint + m_frame.xAxis * a + m_frame.yAxis * b));
        }
}

ToothEnvelope::~ToothEnvelope() = default;

const PointMatrix& ToothEnvelope::compute(const Excursion& excursion)
{
    std::vector<double> heights(m_grid.size(), kRestHeight);
    const double p = m_kinematics->p(), q = m_kinematics->q(), alpha = m_kinematics->alpha();
    for (const ExcursionStep& step : excursion.steps)
        applyStep(step.p, step.q, step.alpha, heights);
    m_kinematics->setJawPosition(p, q, alpha);
    m_surface.resize(kSide, kSide);
    for (unsigned i = 0; i < kSide; ++i)
        for (unsigned j = 0; j < kSide; ++j)
        {
            const std::size_t k = kSide * i + j;
            // k follows the constructor's row order, while the column is mirrored: j = 0 lands in
            // column 39.
            m_surface.getPoint(i, kSide - 1 - j) = Point3(m_grid[k] + m_frame.zAxis * heights[k]);
        }
    return m_surface;
}

void ToothEnvelope::applyStep(double p, double q, double alpha, std::vector<double>& heights)
{
    m_kinematics->setJawPosition(p, q, alpha);
    const XForm upperMove = m_kinematics->upperTransform();
    // The lower grid takes the opposite motion, so that the upper cast stays where it is.
    const XForm move = m_upper ? upperMove : detail::inverseXForm(upperMove);
    const Vector3 d = move.rotate(m_frame.zAxis).getNormalized();
    if (!m_opposing)
        return;
    for (std::size_t k = 0; k < m_grid.size() && k < heights.size(); ++k)
    {
        const Point3 moved = move.transformPoint(m_grid[k]);
        Point3 hit;
        double t = 0.0;
        int triangle = -1;
        // Only a nearer hit lowers the height, so the result does not depend on step order, and a
        // sample without hits keeps 1.5.
        if (m_opposing->intersectRay(moved, d, hit, t, triangle, false, false, kNoGap) && t < heights[k])
            heights[k] = t;
    }
}

} // namespace KTV
