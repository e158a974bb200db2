/*
 * Answers ray and closest-point queries on a grid surface, counting only places whose colour marks
 * them in the requested channel. Ray hits come from the surface's octree and are then checked
 * through the hit triangle's corners, while closest-point queries scan the whole grid and can be
 * narrowed to a cone. Both rest on one test that reads the colour matrix by a row-by-row point
 * index, so colours and grid must share their layout.
 */
#include "components/teeth/RestorationTargetComp.h"

#include "editor/bus/TypeIds.h"
#include "geometry/octree/Octree.h"

#include <vtkPolyData.h>

#include <cmath>
#include <limits>

namespace KTV
{

namespace
{

constexpr double kPi = 3.14159265358979323846;

} // namespace

RestorationTargetComp::RestorationTargetComp(const std::string& name, const brandel::CaseId& caseId,
                                             int tooth, const PointMatrix& grid, const PointMatrix& colors)
    : MeshSurfaceComp(name, caseId, tooth, grid), m_point(0.0, 0.0, 0.0), m_vector(0.0, 0.0, 0.0),
      m_colors(colors)
{
}

RestorationTargetComp::~RestorationTargetComp() = default;

int RestorationTargetComp::getTypeId() const
{
    return TypeIds::RestorationTargetComp;
}

bool RestorationTargetComp::isA(int typeId) const
{
    return typeId == TypeIds::RestorationTargetComp;
}

bool RestorationTargetComp::isMarked(int index, int channel) const
{
    if (channel < 0 || channel > 2 || index < 0 || m_colors.cols() == 0)
        return false;
    // The index counts points row by row: with 10 columns, index 23 is row 2, column 3. The column
    // check above keeps this from dividing by zero.
    const unsigned row = unsigned(index) / m_colors.cols();
    if (row >= m_colors.rows())
        return false;
    return m_colors.getPoint(row, unsigned(index) % m_colors.cols())[channel] == 1.0;
}

bool RestorationTargetComp::isTriangleMarked(int triangle, int channel) const
{
    const Octree* octree = getSurfaceOctree();
    if (!octree || triangle < 0 || triangle >= octree->getTriangleCount())
        return false;
    int a = 0, b = 0, c = 0;
    octree->getTriangle(triangle, a, b, c);
    // The octree's corner numbers serve directly as grid point indices, so its mesh must number
    // points row by row like the grid.
    return isMarked(a, channel) || isMarked(b, channel) || isMarked(c, channel);
}

vtkSmartPointer<vtkPolyData> RestorationTargetComp::getOutput()
{
    // The qualified call looks for an already stored output; the glyphs are built only when there
    // is none.
    if (vtkSmartPointer<vtkPolyData> output = brandel::ZPRComponent::getOutput())
        return output;
    vtkSmartPointer<vtkPolyData> output = colouredGlyphs(MeshSurfaceComp::getOutput(), m_colors, 0.05);
    setOutput(output);
    return output;
}

bool RestorationTargetComp::intersect(const Point3& origin, const Vector3& direction, double& distance,
                                      Point3& point, int channel)
{
    const Octree* octree = getSurfaceOctree();
    if (!octree || !octree->hasTriangles())
        return false;
    const double limit = std::numeric_limits<float>::max();
    bool behind = false;
    int triangle = -1;
    if (octree->intersectRay(origin, direction, point, distance, triangle, false, behind, false, limit) &&
        isTriangleMarked(triangle, channel))
        return true;
    // Reached when the forward ray misses or when the one triangle it reports is unmarked, so a
    // marked surface behind the origin can still be hit.
    const Vector3 reversed(-direction.x, -direction.y, -direction.z);
    triangle = -1;
    return octree->intersectRay(origin, reversed, point, distance, triangle, false, behind, false, limit) &&
           isTriangleMarked(triangle, channel);
}

Point3 RestorationTargetComp::getClosestMarkedPoint(const Point3& point, int channel, int& index)
{
    return closestMarkedPoint(point, channel, index, nullptr, 0.0);
}

Point3 RestorationTargetComp::getClosestMarkedPoint(const Point3& point, int channel, int& index,
                                                    const Vector3& coneDirection, double maxAngle)
{
    return closestMarkedPoint(point, channel, index, &coneDirection, maxAngle);
}

Point3 RestorationTargetComp::closestMarkedPoint(const Point3& point, int channel, int& index,
                                                 const Vector3* coneDirection, double maxAngle) const
{
    const PointMatrix& grid = getGrid();
    Vector3 axis(0.0, 0.0, 0.0);
    if (coneDirection)
    {
        const double length =
            std::sqrt(coneDirection->x * coneDirection->x + coneDirection->y * coneDirection->y +
                      coneDirection->z * coneDirection->z);
        if (length > 0.0)
            axis = Vector3(coneDirection->x / length, coneDirection->y / length, coneDirection->z / length);
    }
    // maxAngle is in degrees: 60 gives a minimum cosine of 0.5, and a smaller angle raises it.
    const double minCos = std::cos(maxAngle * kPi / 180.0);
    double best = std::numeric_limits<double>::infinity();
    int bestIndex = -1;
    for (unsigned r = 0; r < grid.rows(); ++r)
        for (unsigned c = 0; c < grid.cols(); ++c)
        {
            const int i = int(r * grid.cols() + c);
            if (!isMarked(i, channel))
                continue;
            const Point3& p = grid.getPoint(r, c);
            const double dx = p.x - point.x, dy = p.y - point.y, dz = p.z - point.z;
            const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
            // A point at distance 0 has no direction and would divide by zero, so the cone skips
            // it. With a zero-length cone direction the axis stays zero, the cosine is 0, and a
            // maxAngle of 60 rejects every point.
            if (coneDirection && (d == 0.0 || (dx * axis.x + dy * axis.y + dz * axis.z) / d <= minCos))
                continue;
            // The strict comparison keeps the first of equally near points in row order.
            if (d < best)
            {
                best = d;
                bestIndex = i;
            }
        }
    // index keeps the caller's value here, so only the returned point tells that nothing was
    // found.
    if (bestIndex < 0)
        return Point3(-99.0, -99.0, -99.0);
    index = bestIndex;
    return grid.getPoint(unsigned(bestIndex) / grid.cols(), unsigned(bestIndex) % grid.cols());
}

Octree* RestorationTargetComp::getOctree()
{
    return getSurfaceOctree();
}

} // namespace KTV
