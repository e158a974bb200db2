/*
 * Turns scanned casts from STL files into millimetre meshes with an octree over them, and measures
 * distances against the result. A mesh passes a check of the raw file, the STL reader, a scaling
 * step and a plausibility check before the octree is built from it; loading then writes the octree
 * to a cache file and compares that file with the octree in memory. The measuring functions
 * dereference both mesh and octree, so they need a cast that came out of loading. Refusals are
 * thrown as runtime errors that begin with the path of the file concerned.
 */
#include "apps/mainjob/Casts.h"

#include "geometry/mesh/Stl.h"
#include "geometry/octree/Octree.h"
#include "geometry/vocabulary/Vector3.h"
#include "services/AtomicFiles.h"
#include "services/Config.h"
#include "services/ParallelHandOver.h"

#include "kvtfields/queries/ClosestPointOnTriangleQuery.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iomanip>
#include <limits>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <system_error>
#include <vector>

#include <tbb/blocked_range.h>
#include <tbb/parallel_reduce.h>

namespace fs = std::filesystem;

namespace KTV::mainjob
{
namespace
{
// Applied to the points the STL reader hands over, which are therefore taken as inches: a
// coordinate of 2 becomes 50.8 mm.
constexpr double kMillimetresPerInch = 25.4;

// A stream buffer that takes what is written as the bytes expected from a file and compares them
// with the file's, block by block; a difference or a short read fails the write.
class FileComparison : public std::streambuf
{
public:
    // A file that does not open leaves a null handle; the methods test for it, so the comparison
    // fails instead of reading through it.
    explicit FileComparison(const fs::path& file) : m_file(std::fopen(file.c_str(), "rb")) {}
    ~FileComparison() override
    {
        if (m_file)
            std::fclose(m_file);
    }
    // A copy would close the same handle a second time.
    FileComparison(const FileComparison&) = delete;
    FileComparison& operator=(const FileComparison&) = delete;

    // Every byte written matched and the file holds no more.
    bool matchedWholeFile() { return m_file && m_same && std::fgetc(m_file) == EOF && !std::ferror(m_file); }

protected:
    // No put area is ever set, so the stream's output arrives here or in overflow straight away
    // and in order. Returning 0 makes the ostream go bad, and m_same stays false, so later writes
    // fail too.
    std::streamsize xsputn(const char* bytes, std::streamsize count) override
    {
        std::size_t left = std::size_t(count);
        while (m_file && m_same && left > 0)
        {
            // Long writes are compared piecewise to bound the buffer: 150000 bytes go as 65536,
            // 65536 and 18928.
            const std::size_t n = std::min(left, kBlock);
            m_block.resize(kBlock);
            m_same =
                std::fread(m_block.data(), 1, n, m_file) == n && std::memcmp(m_block.data(), bytes, n) == 0;
            bytes += n;
            left -= n;
        }
        return m_file && m_same ? count : 0;
    }
    // Single characters land here because there is no put area; they take the same comparison as
    // blocks, which keeps the file position in step. An eof argument carries no byte and counts as
    // success.
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        const char byte = traits_type::to_char_type(c);
        return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
    }

private:
    static constexpr std::size_t kBlock = 1 << 16;
    std::FILE* m_file;
    bool m_same = true;
    std::vector<char> m_block;
};

// Twice the triangle's area (mm^2).
double doubleArea(const std::vector<KTV::Point3>& points, const KTV::IndexTriple& face)
{
    const KTV::Point3 &a = points[face[0]], &b = points[face[1]], &c = points[face[2]];
    // The length of the cross product of two edges from the same corner: legs of 3 and 4 at a
    // right angle give 12, for an area of 6.
    const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const double v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    return std::sqrt(std::pow(u[1] * v[2] - u[2] * v[1], 2) + std::pow(u[2] * v[0] - u[0] * v[2], 2) +
                     std::pow(u[0] * v[1] - u[1] * v[0], 2));
}

// Refuses a mesh no scanner makes of a dental cast: a few triangles (or a few with an area), or a
// box far larger than a jaw.
void checkCastShape(const CastMesh& mesh, const fs::path& file)
{
    const std::size_t triangles = mesh.getFaceList().size();
    if (triangles < kFewestCastTriangles)
        throw std::runtime_error(file.string() + ": holds " + std::to_string(triangles) +
                                 (triangles == 1 ? " triangle" : " triangles") +
                                 ", too few for a scanned cast (at least " +
                                 std::to_string(kFewestCastTriangles) + ")");
    // An area below a square micrometre's millionth is a rounding error of a flat triangle.
    constexpr double kLeastDoubleArea = 2e-12;
    std::size_t withArea = 0;
    // Counting stops at the limit, so a normal cast costs only its first triangles. Below the
    // limit the loop has seen the whole list, which makes the count exact in the two messages that
    // follow.
    for (const KTV::IndexTriple& face : mesh.getFaceList())
        if (doubleArea(mesh.getVertexList(), face) > kLeastDoubleArea && ++withArea == kFewestCastTriangles)
            break;
    if (withArea == 0)
        throw std::runtime_error(file.string() + ": holds no surface: its " + std::to_string(triangles) +
                                 " triangles all have zero area");
    if (withArea < kFewestCastTriangles)
        throw std::runtime_error(file.string() + ": holds " + std::to_string(withArea) +
                                 (withArea == 1 ? " triangle" : " triangles") + " with an area of " +
                                 std::to_string(triangles) + ", too few for a scanned cast (at least " +
                                 std::to_string(kFewestCastTriangles) + ")");
    double low[3], high[3];
    for (int k = 0; k < 3; ++k)
    {
        // Starting from an inverted box lets the first point set both bounds without a special
        // case.
        low[k] = std::numeric_limits<double>::infinity();
        high[k] = -low[k];
    }
    for (const KTV::Point3& p : mesh.getVertexList())
        for (int k = 0; k < 3; ++k)
        {
            low[k] = std::min(low[k], p[k]);
            high[k] = std::max(high[k], p[k]);
        }
    const double sides[3] = {high[0] - low[0], high[1] - low[1], high[2] - low[2]};
    // Written as a negated "at most" so that a largest side that comes out as NaN is refused as
    // well; a plain "greater than" would let it through.
    if (!(std::max({sides[0], sides[1], sides[2]}) <= kLargestCastSide))
    {
        std::ostringstream reason;
        // Keeps the decimal point and leaves out digit grouping whatever the global locale is.
        reason.imbue(std::locale::classic());
        reason << std::fixed << std::setprecision(1) << "its box is " << sides[0] << " x " << sides[1]
               << " x " << sides[2] << " mm, no dental cast's (at most " << kLargestCastSide << " mm a side)";
        throw std::runtime_error(file.string() + ": " + reason.str());
    }
}

// The file holds the bytes the octree's Save writes.
bool holdsOctree(const fs::path& file, const KTV::Octree& octree)
{
    FileComparison comparison(file);
    std::ostream expected(&comparison);
    // The order matters: the end-of-file test looks at the byte after the last one compared, so
    // the octree has to be written through the buffer first.
    return octree.write(expected) && comparison.matchedWholeFile();
}
} // namespace

// Returns the reason to refuse the file, or an empty string. A file that cannot be opened or
// sized, or is shorter than 84 bytes, also gives an empty string, which leaves it to the reader
// that the constructor calls next.
std::string castFileFault(const fs::path& file)
{
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in)
        return std::string();
    unsigned char head[84];
    const bool whole = std::fread(head, 1, sizeof head, in) == sizeof head;
    std::fclose(in);
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    if (!whole || error)
        return std::string();
    // Binary STL has an 80-byte header, a 4-byte count and 50 bytes a triangle. The division drops
    // a partial record: 5084 and 5100 bytes both hold 100. The 84 bytes just read keep the
    // subtraction from wrapping.
    const std::uintmax_t held = (size - 84) / 50;
    // The count is little-endian and is put together byte by byte, so the host's byte order does
    // not matter: 2C 01 00 00 (hex) is 300.
    const std::uint32_t counted = std::uint32_t(head[80]) | (std::uint32_t(head[81]) << 8) |
                                  (std::uint32_t(head[82]) << 16) | (std::uint32_t(head[83]) << 24);
    if (held > kMostCastTriangles)
        return "holds " + std::to_string(held) + " triangles (" + std::to_string(size) +
               " bytes), more than a scanned cast has (at most " + std::to_string(kMostCastTriangles) + ")";
    // An ASCII file's first bytes count nothing; KTV::Stl names it.
    if (counted < held && std::memcmp(head, "solid", 5) != 0)
        return "the header declares " + std::to_string(counted) + " triangles but the file holds " +
               std::to_string(held) + ": it is damaged (cut off and written over, or triangles appended)";
    return std::string();
}

// Applies the same refusals as loadCast up to the octree, then drops the mesh; no cache file is
// written.
void checkCastFile(const fs::path& file)
{
    checkCastShape(CastMesh(file), file);
}

CastMesh::CastMesh(const fs::path& file)
{
    // Comes before the reader, so a refused file is never parsed.
    if (const std::string fault = castFileFault(file); !fault.empty())
        throw std::runtime_error(file.string() + ": " + fault);
    KTV::Stl stl;
    stl.readFile(file.string());
    m_vertices.reserve(stl.getPoints().size());
    // Points keep the reader's order, since the faces copied below index into them.
    for (const KTV::XYZ& p : stl.getPoints())
        m_vertices.emplace_back(p.x * kMillimetresPerInch, p.y * kMillimetresPerInch,
                                p.z * kMillimetresPerInch);
    m_faces = stl.getFaces();
}

std::size_t CastMesh::byteSize() const
{
    // Capacity rather than size, because the reserved memory is what the mesh occupies; the octree
    // is not included.
    return sizeof(CastMesh) + m_vertices.capacity() * sizeof(KTV::Point3) +
           m_faces.capacity() * sizeof(KTV::IndexTriple);
}

// Defaulted here, where Octree.h is included, because destroying the owned octree needs its
// complete type.
Cast::Cast() = default;
Cast::Cast(Cast&&) noexcept = default;
Cast::~Cast() = default;

Cast loadCast(const fs::path& file, const fs::path& cacheFile, std::ostream& report, bool forRays)
{
    Cast cast;
    cast.mesh = std::make_unique<CastMesh>(file);
    checkCastShape(*cast.mesh, file);
    cast.octree = std::make_unique<KTV::Octree>(*cast.mesh);
    const auto cache = [&]
    {
        // As Octree::Save writes it, with the system's reason when it cannot.
        std::string error;
        if (!KTV::replaceFileWith(
                cacheFile.string(), [&](std::ostream& out) { return cast.octree->write(out); }, error))
        {
            const std::string lead = cacheFile.string() + ": ";
            // Cuts the error down to what follows the last mention of the path, so the path is not
            // given twice: for "a.oct", the text "write a.oct: disk full" ends as "a.oct: cannot
            // be written: disk full". Without that mention the reason is left out.
            const std::size_t at = error.rfind(lead);
            throw std::runtime_error(
                cacheFile.string() + ": cannot be written" +
                (at == std::string::npos ? std::string() : ": " + error.substr(at + lead.size())));
        }
        // Read back against the octree in memory rather than loaded into a second one.
        if (!holdsOctree(cacheFile, *cast.octree))
            throw std::runtime_error(cacheFile.string() + ": cannot be read back");
    };
    // Both tasks use the same octree and may overlap, so neither writing it nor preparing the rays
    // may change what the other reads.
    if (forRays && KTV::Config::getBool("Multithreading", "Enable"))
        KTV::runBoth(cache, [&] { cast.octree->prepareRayQueries(); });
    else
        cache();
    // Comes after the cache has been written, as file_size throws when the file is missing.
    report << file.filename().string() << ": " << cast.mesh->getVertexList().size() << " points, "
           << cast.mesh->getFaceList().size() << " triangles; octree cache " << cacheFile.filename().string()
           << " (" << fs::file_size(cacheFile) << " bytes)\n";
    return cast;
}

double distanceToCast(const Cast& cast, const KTV::Point3& point, double reach)
{
    KTV::Point3 vertex;
    int index = -1;
    const double nearestVertex = cast.octree->getClosestPoint(point, vertex, index);
    // A vertex is never nearer than the surface itself, so this is an upper bound that already
    // settles "within reach". With a reach of 0.5, a vertex at 0.4 returns 0.4 even if a face
    // passes at 0.1.
    if (nearestVertex <= reach)
        return nearestVertex;
    using Query = kvt::ClosestPointOnTriangleQuery<double>;
    const std::vector<KTV::Point3>& points = cast.mesh->getVertexList();
    const auto corner = [&](int i) { return Query::Vector(points[i][0], points[i][1], points[i][2]); };
    const Query::Vector p(point[0], point[1], point[2]);
    // Squared to match what the query returns; the root is taken once at the end. This pass visits
    // the whole face list, so points beyond reach are the expensive ones.
    double best = nearestVertex * nearestVertex;
    for (const KTV::IndexTriple& face : cast.mesh->getFaceList())
        best = std::min(
            best,
            Query(corner(face[0]), corner(face[1]), corner(face[2])).FindClosestPoint(p).squared_distance);
    return std::sqrt(best);
}

// Casts a ray along +Y from each lower vertex and keeps the shortest hit on the upper cast: hits
// at 1.2 and 0.7 and a miss give 0.7. Both casts must share one frame with Y pointing from lower
// to upper. Infinity means that no ray hit.
double occlusalClearance(const Cast& lower, const Cast& upper)
{
    const std::vector<KTV::Point3>& points = lower.mesh->getVertexList();
    // The least distance over a range of the points; the least of all whatever the ranges.
    const auto least = [&](std::size_t first, std::size_t last, double best)
    {
        const KTV::Vector3 up(0, 1, 0);
        for (std::size_t k = first; k < last; ++k)
        {
            KTV::Point3 hit;
            double distance = 0;
            int triangle = -1;
            bool behind = false;
            if (upper.octree->intersectRay(points[k], up, hit, distance, triangle, false, behind, false, 0))
                best = std::min(best, distance);
        }
        return best;
    };
    const double none = std::numeric_limits<double>::infinity();
    if (!KTV::Config::getBool("Multithreading", "Enable"))
        return least(0, points.size(), none);
    // The ray index is made before the rays share the workers: made by the first ray of a worker,
    // it would keep the others waiting.
    upper.octree->prepareRayQueries();
    // The running value has to be carried on, not restarted, because TBB may pass one result
    // through several ranges in turn.
    const auto body = [&](const tbb::blocked_range<std::size_t>& range, double best)
    { return least(range.begin(), range.end(), best); };
    const auto join = [](double a, double b) { return std::min(a, b); };
    // Infinity is the neutral start for a minimum, so it can begin any number of partial results.
    // Ranges of 2048 points or fewer are not split further.
    return tbb::parallel_reduce(tbb::blocked_range<std::size_t>(0, points.size(), 2048), none, body, join);
}

} // namespace KTV::mainjob
