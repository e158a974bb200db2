/*
 * Supplies the plane fit's residuals from a cached plane. New parameter values reach evaluate only
 * after applyParameters has rebuilt that plane. The points are copied, but the parameters are held
 * by reference and must outlive the optimiser.
 */
#include "design/occlusion/PlaneOptimizer.h"

#include "design/occlusion/PlaneOptParameters.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <cmath>

namespace KTV
{

PlaneOptimizer::PlaneOptimizer(PlaneOptParameters& parameters, const std::vector<Point3>& points,
                               const Vector3& direction, int sideMode)
    : LMOptimizer("PlaneOptimizer", static_cast<int>(points.size()), &parameters),
      m_planeParameters(parameters), m_points(points), m_direction(direction), m_plane(parameters.toPlane()),
      m_sideMode(sideMode)
{
    m_logger = std::make_shared<Logger>("morvane.lib.featuredetector.PlaneOptimizer");
}

PlaneOptimizer::~PlaneOptimizer() = default;

double PlaneOptimizer::evaluate(int i)
{
    const double d = m_plane.distance(m_points.at(static_cast<size_t>(i)));
    double r = std::fabs(d);
    if ((m_sideMode == 1 && d < 0.0) || (m_sideMode == 2 && d > 0.0))
        r *= 10.0;
    // This factor hits every point off the plane, which drives the fit away from a flipped normal.
    // It stacks with the side penalty: distance 0.2 becomes 2, then 200.
    if (m_plane.getNormal().dot(m_direction) < 0.0)
        r *= 100.0;
    return r;
}

void PlaneOptimizer::logCost()
{
    m_logger->warn("Current cost: " + toString(m_cost));
}

void PlaneOptimizer::applyParameters()
{
    m_plane = m_planeParameters.toPlane();
}

} // namespace KTV
