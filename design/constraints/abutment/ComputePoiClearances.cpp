/*
 * Measures how far each neighbouring tooth stays clear of a plane that holds the insertion
 * direction and passes through an extreme margin point. Both results start at 100, so a missing
 * margin or margin model leaves them there. The margin model is updated before its extreme points
 * are read.
 */
#include "design/constraints/abutment/ComputePoiClearances.h"

#include "components/crowns/CrownComp.h"
#include "components/teeth/AdjacentToothComp.h"
#include "components/teeth/MarginComp.h"
#include "design/models/Margin.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/Plane4.h"

#include <algorithm>

namespace KTV
{

namespace
{

constexpr double kNothingToMeasure = 100.0;

// Smallest signed distance to plane of the tooth's grid points within 1 mm of z, at most 100.
double clearanceOf(AdjacentToothComp* tooth, const Plane4& plane, double z)
{
    double clearance = kNothingToMeasure;
    if (!tooth)
        return clearance;
    const PointMatrix& grid = tooth->getGrid();
    for (unsigned r = 0; r < grid.rows(); ++r)
        for (unsigned c = 0; c < grid.cols(); ++c)
        {
            const Point3& p = grid.getPoint(r, c);
            // The band is open at both ends: for z = 5, points at exactly 4 or 6 are left out. A
            // tooth with no point inside it keeps the 100.
            if (p.z > z - 1.0 && p.z < z + 1.0)
                clearance = std::min(clearance, plane.distance(p));
        }
    return clearance;
}

} // namespace

void computePoiClearances(MarginComp* margin, CrownComp* crown, AdjacentToothComp* adjacent1,
                          AdjacentToothComp* adjacent0, double& clearance1, double& clearance0)
{
    clearance1 = kNothingToMeasure;
    clearance0 = kNothingToMeasure;
    if (!margin || !margin->getMarginModel())
        return;
    const XForm t = margin->getModelBaseFrame();
    const Vector3 insertion =
        crown ? crown->getModelBaseFrame().rotate(Vector3(0.0, -1.0, 0.0)) : t.rotate(-margin->getLocalPoi());
    Margin* model = margin->getMarginModel();
    model->update();
    const Point3 a = t.transformPoint(model->getLeftmostPoint());
    const Point3 b = t.transformPoint(model->getRightmostPoint());
    // Opposite z directions make the two normals face apart. With identity frames and insertion
    // (0, -1, 0), planeA gets normal (-1, 0, 0) and planeB (1, 0, 0).
    const Plane4 planeA(t.rotate(Vector3(0.0, 0.0, -1.0)).cross(insertion).getNormalized(), a);
    const Plane4 planeB(t.rotate(Vector3(0.0, 0.0, 1.0)).cross(insertion).getNormalized(), b);
    clearance1 = clearanceOf(adjacent1, planeA, a.z);
    clearance0 = clearanceOf(adjacent0, planeB, b.z);
}

} // namespace KTV
