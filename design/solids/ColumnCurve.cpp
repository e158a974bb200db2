/*
 * Promotes points to homogeneous control points and builds the quadratic.
 */
#include "design/solids/ColumnCurve.h"

#include "geometry/nurbs/NurbsBasis.h"
#include "geometry/vocabulary/Point4.h"

namespace KTV
{

NurbsCurve makeColumnCurve(const std::vector<Point3>& controlPoints)
{
    std::vector<Point4> control(controlPoints.begin(), controlPoints.end());
    // Degree 2 needs three more knots than poles: 5 poles take 8.
    std::vector<double> knots(control.size() + 3);
    makeClampedUniformKnots(2, 1.0, knots);
    return NurbsCurve(2, knots, control);
}

} // namespace KTV
