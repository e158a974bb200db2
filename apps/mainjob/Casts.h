#pragma once
// The scanned casts of a case as the run reads them: welded, in millimetres, with their octrees.

#include "geometry/mesh/MeshView.h"

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <vector>

namespace KTV
{
class Octree;
}

namespace KTV::mainjob
{

// A welded cast in millimetres: the points and faces of a binary STL in inches, in the form the
// octree reads. Throws std::runtime_error "<file>: <reason>" for a file KTV::Stl refuses.
class CastMesh : public KTV::MeshView
{
public:
    explicit CastMesh(const std::filesystem::path& file);

    const std::vector<KTV::Point3>& getVertexList() const override { return m_vertices; }
    const std::vector<KTV::IndexTriple>& getFaceList() const override { return m_faces; }
    // Bytes of the mesh and its lists (capacities).
    std::size_t byteSize() const;

private:
    std::vector<KTV::Point3> m_vertices;
    std::vector<KTV::IndexTriple> m_faces;
};

struct Cast
{
    Cast();
    Cast(Cast&&) noexcept;
    ~Cast();

    std::unique_ptr<CastMesh> mesh;
    std::unique_ptr<KTV::Octree> octree;
};

// What a scanned dental cast is at least and at most: its triangles, and each side of its box (mm).
constexpr std::size_t kFewestCastTriangles = 100;
constexpr double kLargestCastSide = 150.0;

// Reads file, refuses a mesh of fewer than kFewestCastTriangles triangles or with a box side over
// kLargestCastSide, builds its octree (100 points a leaf, depth 7), saves it as cacheFile and reads
// the file back against the octree's bytes; one line about it goes to report. With forRays the
// octree's ray index is made too, beside the cache's writing and reading. Throws
// std::runtime_error "<file>: <reason>".
Cast loadCast(const std::filesystem::path& file, const std::filesystem::path& cacheFile, std::ostream& report,
              bool forRays = false);

// Distance (mm) from the point to the surface of a cast that has both its mesh and its octree: the
// nearest vertex's when that is within reach (an upper bound of the surface's), else the nearest
// triangle's.
double distanceToCast(const Cast& cast, const KTV::Point3& point, double reach);

// Smallest distance (mm) along +y from the lower cast's points up to the upper cast; infinity when
// no point of the lower cast faces the upper one.
double occlusalClearance(const Cast& lower, const Cast& upper);

} // namespace KTV::mainjob
