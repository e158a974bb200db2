#pragma once
// The scanned casts of a case as the run reads them: welded, in millimetres, with their octrees.

#include "geometry/mesh/MeshView.h"

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{
class Octree;
}

namespace KTV::mainjob
{

// A welded cast in millimetres: the points and faces of a binary STL in inches, in the form the
// octree reads. Throws std::runtime_error "<file>: <reason>" for a file castFileFault or KTV::Stl
// refuses.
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

// What a scanned dental cast is at least and at most: its triangles (those with an area), and each
// side of its box (mm).
constexpr std::size_t kFewestCastTriangles = 100;
constexpr std::size_t kMostCastTriangles = 10000000;
constexpr double kLargestCastSide = 150.0;

// What the size and the header of a binary STL alone tell against it as a scanned cast: more than
// kMostCastTriangles triangles, or a header that counts fewer triangles than the file holds (as
// KTV::Stl refuses one that counts more); empty when they tell nothing (KTV::Stl reads the rest).
std::string castFileFault(const std::filesystem::path& file);

// Reads the file as loadCast does and refuses what it refuses, without an octree (a cast the
// editor reads in place of another, such as the lower cut cast). Throws std::runtime_error
// "<file>: <reason>".
void checkCastFile(const std::filesystem::path& file);

// Reads file, refuses a mesh of fewer than kFewestCastTriangles triangles with an area or with a box
// side over kLargestCastSide, builds its octree (100 points a leaf, depth 7), saves it as cacheFile and reads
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
