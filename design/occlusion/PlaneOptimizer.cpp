#include "design/occlusion/PlaneOptimizer.h"

#include "design/occlusion/PlaneOptParameters.h"
#include "services/Pending.h"

namespace KTV
{

PlaneOptimizer::PlaneOptimizer(PlaneOptParameters& parameters, const std::vector<Point3>& points,
                               const Vector3& direction, int sideMode)
    : LMOptimizer("PlaneOptimizer", static_cast<int>(points.size()), &parameters),
      m_planeParameters(parameters), m_points(points), m_direction(direction), m_plane(parameters.toPlane()),
      m_sideMode(sideMode)
{
}

PlaneOptimizer::~PlaneOptimizer() = default;

double PlaneOptimizer::evaluate(int)
{
    return KTV_PENDING();
}

void PlaneOptimizer::logCost()
{
    KTV_PENDING();
}

void PlaneOptimizer::applyParameters()
{
    KTV_PENDING();
}

} // namespace KTV
