#pragma once
// Least-squares plane through a point list, with an optional tenfold cost for points on one side.

#include "design/optim/LMOptimizer.h"
#include "geometry/vocabulary/Plane4.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <vector>

namespace KTV
{

class PlaneOptParameters;

class PlaneOptimizer : public LMOptimizer
{
public:
    // sideMode 0 no side penalty, 1 points below the plane cost ten times, 2 points above.
    PlaneOptimizer(PlaneOptParameters& parameters, const std::vector<Point3>& points,
                   const Vector3& direction, int sideMode);
    ~PlaneOptimizer() override;

    // Residual of point i.
    double evaluate(int i) override;
    // WARN "Current cost: " and the cost.
    void logCost() override;
    // The plane from the parameters.
    void applyParameters() override;

private:
    PlaneOptParameters& m_planeParameters;
    std::vector<Point3> m_points;
    Vector3 m_direction;
    Plane4 m_plane;
    int m_sideMode = 0;
};

} // namespace KTV
