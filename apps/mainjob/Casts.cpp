#include "apps/mainjob/Casts.h"

#include "geometry/mesh/Stl.h"
#include "geometry/octree/Octree.h"
#include "geometry/vocabulary/Vector3.h"

#include <algorithm>
#include <limits>
#include <ostream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace KTV::mainjob
{
namespace
{
constexpr double kMillimetresPerInch = 25.4;
}

CastMesh::CastMesh(const fs::path& file)
{
    KTV::Stl stl;
    stl.readFile(file.string());
    m_vertices.reserve(stl.getPoints().size());
    for (const KTV::XYZ& p : stl.getPoints())
        m_vertices.emplace_back(p.x * kMillimetresPerInch, p.y * kMillimetresPerInch,
                                p.z * kMillimetresPerInch);
    m_faces = stl.getFaces();
}

std::size_t CastMesh::byteSize() const
{
    return sizeof(CastMesh) + m_vertices.capacity() * sizeof(KTV::Point3) +
           m_faces.capacity() * sizeof(KTV::IndexTriple);
}

Cast::Cast() = default;
Cast::Cast(Cast&&) noexcept = default;
Cast::~Cast() = default;

Cast loadCast(const fs::path& file, const fs::path& cacheFile, std::ostream& report)
{
    Cast cast;
    cast.mesh = std::make_unique<CastMesh>(file);
    cast.octree = std::make_unique<KTV::Octree>(*cast.mesh);
    if (!cast.octree->Save(cacheFile.string()))
        throw std::runtime_error(cacheFile.string() + ": cannot be written");
    KTV::Octree reloaded;
    if (!reloaded.Load(cacheFile.string()))
        throw std::runtime_error(cacheFile.string() + ": cannot be read back");
    report << file.filename().string() << ": " << cast.mesh->getVertexList().size() << " points, "
           << cast.mesh->getFaceList().size() << " triangles; octree cache " << cacheFile.filename().string()
           << " (" << fs::file_size(cacheFile) << " bytes)\n";
    return cast;
}

double occlusalClearance(const Cast& lower, const Cast& upper)
{
    double best = std::numeric_limits<double>::infinity();
    const KTV::Vector3 up(0, 1, 0);
    for (const KTV::Point3& p : lower.mesh->getVertexList())
    {
        KTV::Point3 hit;
        double distance = 0;
        int triangle = -1;
        bool behind = false;
        if (upper.octree->intersectRay(p, up, hit, distance, triangle, false, behind, false, 0))
            best = std::min(best, distance);
    }
    return best;
}

} // namespace KTV::mainjob
