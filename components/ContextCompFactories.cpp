/*
 * Builds context components from cast feature data and returns null when the data cannot support
 * one. Each factory checks its input before it allocates, so a refused input leaves nothing to
 * clean up. A successful call returns a raw pointer from new, and the factory keeps no reference
 * to it. The plane factory also derives a centre and two directions from its points, with
 * normalise rejecting coincident ones.
 */
#include "components/ContextCompFactories.h"

#include "components/outputs/MeshSurfaceComp.h"
#include "components/outputs/PlaneComp.h"
#include "components/teeth/RestorationTargetComp.h"
#include "design/features/FeatureRestoration.h"
#include "services/names/ComponentNames.h"

#include <cmath>

namespace KTV
{

namespace
{

// False for a zero-length vector.
bool normalise(const Point3& from, const Point3& to, Vector3& out)
{
    const double dx = to.x - from.x, dy = to.y - from.y, dz = to.z - from.z;
    const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
    // Written as a negated comparison so that a NaN length is refused as well as zero. The output
    // vector is left untouched in both cases.
    if (!(length > 0.0))
        return false;
    out = Vector3(dx / length, dy / length, dz / length);
    return true;
}

} // namespace

MeshSurfaceComp* createMeshSurfaceComp(const brandel::CaseId& caseId, int tooth, const PointMatrix& grid)
{
    if (grid.rows() == 0 || grid.cols() == 0)
        return nullptr;
    return new MeshSurfaceComp(std::string(brandel::kMeshSurface), caseId, tooth, grid);
}

PlaneComp* createPlaneComp(const brandel::CaseId& caseId, int tooth, const std::vector<Point3>& points,
                           double width, double height)
{
    if (points.size() < 3)
        return nullptr;
    Point3 centre = points[0];
    Vector3 first, second;
    bool valid = false;
    if (points.size() == 4)
    {
        // Four points are taken as corners in order, so the midpoint of corners 0 and 2 is the
        // centre. For (0,0,0), (2,0,0), (2,2,0), (0,2,0) it is (1,1,0), and the directions to
        // corners 3 and 0 are about (-0.71,0.71,0) and (-0.71,-0.71,0).
        centre = Point3(0.5 * (points[0].x + points[2].x), 0.5 * (points[0].y + points[2].y),
                        0.5 * (points[0].z + points[2].z));
        valid = normalise(centre, points[3], first) && normalise(centre, points[0], second);
    }
    else
    {
        // With three points, or more than four, the first point is the centre and the next two
        // give the directions. Further points are ignored.
        valid = normalise(points[0], points[1], first) && normalise(points[0], points[2], second);
    }
    // Coincident points span no rectangle.
    if (!valid)
        return nullptr;
    auto* plane = new PlaneComp(std::string(brandel::kPlane), caseId, tooth);
    plane->place(centre, first, second, width, height);
    return plane;
}

RestorationTargetComp* createRestorationTargetComp(const brandel::CaseId& caseId, int tooth,
                                                   const FeatureRestoration& feature)
{
    // Only the first mesh decides whether a target is created; the second is passed on unchecked.
    if (feature.mesh.rows() == 0 || feature.mesh.cols() == 0)
        return nullptr;
    auto* target = new RestorationTargetComp(std::string(brandel::kRestorationTarget), caseId, tooth,
                                             feature.mesh, feature.secondMesh);
    // The restoration feature carries its use as the inverse of its empty flag.
    target->setUseRestoration(!feature.empty);
    return target;
}

} // namespace KTV
