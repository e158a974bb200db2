// The transition band from the snapped crown's lower edge down to its base surface.
#include "design/lsmcrown/LSMCrown.h"

#include "geometry/nurbs/NurbsCurve.h"
#include "geometry/vocabulary/PointMatrix.h"
#include "geometry/vtk/VtkConversions.h"

#include <vtkPolyData.h>

#include <algorithm>
#include <limits>

namespace KTV
{

namespace
{

// The first hit of the ray from origin away from the y axis, in the x-z plane.
bool radialHit(const CObj3D& base, const Point3& origin, Point3& hit)
{
    Vector3 direction(origin.x, 0.0, origin.z);
    // A point on the y axis has no outward direction, so it counts as a miss and the caller's
    // fallback applies.
    if (direction.length() <= 0.0)
        return false;
    direction.normalize();
    double distance = 0.0;
    int triangle = -1;
    return base.intersectRay(origin, direction, hit, distance, triangle, false, false,
                             std::numeric_limits<double>::max());
}

Vector3 radialOf(const Point3& p)
{
    return Vector3(p.x, 0.0, p.z).getNormalized();
}

} // namespace

void LSMCrown::buildBaseTransition(CObj3D& out, std::int32_t rows, const std::vector<Point3>& crownEdge,
                                   const std::vector<Point3>& baseContour,
                                   const std::vector<Point3>& lowerPoints)
{
    auto* source = dynamic_cast<Crown*>(baseModel);
    if (!source)
        return;
    if (!source->polyData)
        source->computePolyData();
    if (!source->polyData)
        return;
    CObj3D base;
    polyDataToCObj3D(source->polyData, base);
    // The base is moved into the margin frame before the octree is set up, because the rays below
    // are cast against the moved surface.
    base.transform(getMarginFrame());
    base.ensureOctree();
    if (visualizeBase)
    {
        out.append(base);
        return;
    }
    const std::size_t n = std::min({baseContour.size(), crownEdge.size(), lowerPoints.size()});
    if (n == 0 || rows < 1)
        return;

    std::vector<Point3> outer(n), inner(n);
    std::vector<Vector3> lift(n, Vector3(0.0, 0.0, 0.0));
    for (std::size_t j = 0; j < n; ++j)
    {
        const Point3& p = baseContour[j];
        // Halving x and z keeps height and angle but starts the ray at half the radius: (5, 1, 0)
        // starts at (2.5, 1, 0). On a miss the contour point pushed out by 0.01 is used.
        const Point3 halfway(p.x * 0.5, p.y, p.z * 0.5);
        if (!radialHit(base, halfway, outer[j]))
            outer[j] = Point3(p + radialOf(halfway) * 0.01);
        const Point3 g(outer[j] + Vector3(outer[j], crownEdge[j]).getNormalized() * 0.1);
        if (!radialHit(base, g, inner[j]))
            inner[j] = g;
        Point3 low;
        if (radialHit(base, lowerPoints[j], low))
            lift[j] = Vector3(lowerPoints[j], low);
    }
    // The loops may begin at different angles, so the inner loop is rotated until its point
    // nearest to crownEdge[0] pairs with column 0.
    std::size_t start = 0;
    double best = 1e299;
    for (std::size_t j = 0; j < n; ++j)
    {
        const double d = distance(inner[j], crownEdge[0]);
        if (d < best)
        {
            best = d;
            start = j;
        }
    }

    // The grid has rows blended rows plus five foot samples. With rows = 4, x takes 0, 0.25, 0.5
    // and 0.75; x = 1 is left out because the foot's first sample already lies there.
    const unsigned height = static_cast<unsigned>(rows) + 5;
    PointMatrix grid(height, static_cast<unsigned>(n + 1));
    const std::vector<double> knots = {0.0, 0.0, 0.0, 1.0, 1.0, 1.0};
    for (std::size_t j = 0; j < n; ++j)
    {
        const std::size_t J = (start + j) % n;
        for (std::int32_t i = 0; i < rows; ++i)
        {
            const double x = static_cast<double>(i) / rows;
            Point3 d(crownEdge[j] * (1.0 - x) + inner[J] * x);
            Point3 hit;
            // Row 0 stays exactly on the crown edge: it is not projected, and its lift is scaled
            // by 0.
            if (i > 0 && radialHit(base, d, hit))
                d = hit;
            grid.getPoint(static_cast<unsigned>(i), static_cast<unsigned>(j)) = Point3(d + lift[J] * x);
        }
        const NurbsCurve foot(
            2, knots,
            {Point4(Point3(inner[J] + lift[J])), Point4(Point3(outer[J] + lift[J])), Point4(baseContour[J])});
        for (unsigned k = 0; k < 5; ++k)
            grid.getPoint(static_cast<unsigned>(rows) + k, static_cast<unsigned>(j)) = foot.evaluate(k / 4.0);
    }
    // The extra column repeats column 0 exactly, which closes the band without a gap.
    for (unsigned i = 0; i < height; ++i)
        grid.getPoint(i, static_cast<unsigned>(n)) = grid.getPoint(i, 0);
    // Taken before the append, so auxiliaryMesh holds the mesh without the band.
    auxiliaryMesh = out;
    out.append(CObj3D(grid, mirrored, false));
}

} // namespace KTV
