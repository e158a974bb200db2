/*
 * Measures how close a margin comes to a contour, seen from above in the component's local frame.
 * The contour is moved into that frame and flattened, then each margin sample is compared with its
 * closest contour point and the smallest signed distance is kept.
 */
#include "design/constraints/abutment/margin/MarginToContourDistance.h"

#include "components/teeth/MarginComp.h"
#include "design/models/Margin.h"
#include "geometry/curves/Polygon.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/PointMatrix.h"
#include "geometry/vocabulary/PointVector.h"
#include "geometry/vocabulary/Vector3.h"

#include <vector>

namespace KTV
{

double marginToContourDistance(MarginComp* component, const PointMatrix& grid, Point3& marginPoint,
                               Point3& contourPoint)
{
    // This value also comes back for a missing model or an empty grid, and both output points then
    // keep what the caller put in them.
    double best = 3.4028234663852886e38;
    Margin* model = component ? component->getMarginModel() : nullptr;
    if (!model || grid.rows() == 0 || grid.cols() == 0)
        return best;
    model->update();
    PointVector contour;
    Polygon outline;
    for (unsigned c = 0; c < grid.cols(); ++c)
    {
        Point3 local(0.0, 0.0, 0.0);
        component->toLocalPoint(local, grid.getPoint(0, c), false);
        local.y = 0.0;
        contour.append(local);
        outline.addPoint(local);
    }
    outline.setClosed(true);
    std::vector<Point3> points;
    model->getMarginPoints(points, XForm());
    for (const Point3& p : points)
    {
        const Point3 level(p.x, 0.0, p.z);
        const Point3 nearest = contour.getClosestPt(level);
        double d = Vector3(level, nearest).length();
        // The sign makes the minimum favour the deepest sample: 0.3 outside, 0.1 inside and 0.4
        // inside give -0.4.
        if (outline.containsXZ(level))
            d = -d;
        if (d < best)
        {
            best = d;
            marginPoint = p;
            contourPoint = Point3(nearest.x, nearest.y + p.y, nearest.z);
        }
    }
    return best;
}

} // namespace KTV
