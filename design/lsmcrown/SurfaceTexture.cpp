/*
 * Casts a ray through each vertex along its normal and stores the signed hit distance, leaving 0
 * where nothing usable is found.
 */
#include "design/lsmcrown/SurfaceTexture.h"

#include "design/features/CObj3D.h"

#include <algorithm>
#include <cmath>

namespace KTV
{

std::vector<double> computeSurfaceTexture(const CObj3D& surface, const CObj3D& source, double reach)
{
    if (!source.octreeValid)
    {
        // source is const, so the octree is built on a copy.
        CObj3D indexed(source);
        indexed.ensureOctree();
        return computeSurfaceTexture(surface, indexed, reach);
    }
    std::vector<Vector3> normals;
    surface.computeVertexNormals(normals);
    std::vector<double> texture(surface.points.size(), 0.0);
    for (std::size_t i = 0; i < texture.size(); ++i)
    {
        // Normals have length 1 or 0, so 0.5 separates them.
        if (normals[i].length() < 0.5)
            continue;
        Point3 hit;
        double distance = 0.0;
        int triangle = -1;
        bool behind = false;
        if (!source.octree.intersectRay(surface.points[i], normals[i], hit, distance, triangle, true, behind,
                                        false, reach) ||
            !(distance <= reach))
            continue;
        // A hit 2 mm behind the vertex gives -2.
        texture[i] = std::clamp(behind ? -distance : distance, kTextureLowest, kTextureHighest);
    }
    return texture;
}

} // namespace KTV
