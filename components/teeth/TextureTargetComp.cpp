/*
 * Makes a component's whole surface a target for rays and closest-point queries. The constructor
 * copies the output mesh, moves it into world coordinates and builds an octree from it; later
 * queries go to that octree alone, so points and directions must be given in world coordinates.
 */
#include "components/teeth/TextureTargetComp.h"

#include "design/features/CObj3D.h"
#include "editor/model/Component.h"
#include "geometry/octree/Octree.h"
#include "geometry/vtk/VtkConversions.h"

#include <vtkPolyData.h>

namespace KTV
{

namespace
{
constexpr double kLargestFloat = 3.4028234663852886e38;
} // namespace

TextureTargetComp::TextureTargetComp(brandel::Component* component) : m_target(component)
{
    CObj3D mesh;
    if (component)
    {
        vtkSmartPointer<vtkPolyData> surface = component->getOutput();
        if (surface)
            polyDataToCObj3D(surface, mesh);
        mesh.transform(component->getWorldTransform());
    }
    // Built even when there is no component or no output, from an empty mesh, so the queries can
    // use the pointer without a null check.
    m_octree = std::make_unique<Octree>(mesh);
}

TextureTargetComp::~TextureTargetComp() = default;

bool TextureTargetComp::intersect(const Point3& origin, const Vector3& direction, double& distance,
                                  Point3& point, int)
{
    int triangle = -1;
    bool behind = false;
    if (m_octree->intersectRay(origin, direction, point, distance, triangle, false, behind, false,
                               kLargestFloat))
        return true;
    // A miss ahead is retried in the opposite direction, so a surface behind the origin counts
    // too.
    const Vector3 reversed(-direction.x, -direction.y, -direction.z);
    return m_octree->intersectRay(origin, reversed, point, distance, triangle, false, behind, false,
                                  kLargestFloat);
}

Point3 TextureTargetComp::getClosestMarkedPoint(const Point3& point, int, int& index)
{
    Point3 closest(0.0, 0.0, 0.0);
    m_octree->getClosestPoint(point, closest, index);
    return closest;
}

Octree* TextureTargetComp::getOctree()
{
    return m_octree.get();
}

bool TextureTargetComp::usesRestoration()
{
    return true;
}

} // namespace KTV
