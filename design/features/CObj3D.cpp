/*
 * Keeps a triangle mesh as a point list and index triples, and builds, welds, reads, writes,
 * measures and draws it. Points and faces are the source; the octree, the vertex lists and the
 * face neighbours are derived from them. Moving points makes the octree stale, while changes to
 * the lists themselves go through invalidate(). The const queries cannot rebuild anything, so
 * ensureOctree() has to run before closest-point and ray queries, and buildVertexFaceLists()
 * before getVertexNormal(). Text and binary STL share one path: text is first turned into a binary
 * image, and setFromStl() then removes collapsed triangles.
 */
#include "design/features/CObj3D.h"

#include "design/features/DrawSink.h"

#include "geometry/mesh/Stl.h"
#include "geometry/mesh/StlFacet.h"
#include "geometry/vocabulary/ArrayVectors.h"
#include "geometry/vocabulary/PointMatrix.h"
#include "services/ConsoleLine.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <istream>
#include <limits>
#include <ostream>
#include <sstream>
#include <unordered_map>

namespace KTV
{

namespace
{

// Atomic, so that objects constructed on different threads still get different names.
std::atomic<int> nextSelectionName{300};

// The largest finite float, held as a double; getBounds starts its search from it.
constexpr double largestFloat = 3.4028234663852886e38;

} // namespace

CGLObj::CGLObj() : glName(nextSelectionName.fetch_add(1)), color{1.0, 1.0, 1.0, 1.0}, enabled(true) {}

CGLObj::~CGLObj() = default;

// Unit type 0 gives a divisor of 1, so convertUnits changes nothing until a type is set. The
// octree and the vertex lists start out stale.
CObj3D::CObj3D()
    : extraValue(10.0), selectionColor{1.0, 1.0, 0.0, 1.0}, secondaryColor{1.0, 0.0, 0.0, 1.0}, unitType(0),
      extraFlag(true), pointSize(1.0), polygonMode(6914), octreeValid(false), vertexListsValid(false)
{
    id = "obj3d";
}

// Turns a grid of points into a mesh; point (r, j) becomes vertex r * cols + j. The id set by the
// default constructor is cleared again. A grid with a single row or column gives points without
// triangles.
CObj3D::CObj3D(const PointMatrix& grid, bool flip, bool wrapRows) : CObj3D()
{
    id.clear();
    const int rows = static_cast<int>(grid.rows());
    const int cols = static_cast<int>(grid.cols());
    points.reserve(static_cast<std::size_t>(rows) * cols);
    for (int r = 0; r < rows; ++r)
        for (int j = 0; j < cols; ++j)
            points.push_back(grid.getPoint(r, j));
    // Fills the band between two rows, given by their first vertex, with two triangles per cell.
    // With 3 columns, strip(0, 3) starts with (0, 1, 3) and (1, 4, 3), which share the diagonal
    // 1-3 and have the same winding.
    auto strip = [&](int k0, int next0)
    {
        for (int j = 0; j + 1 < cols; ++j)
        {
            const int k = k0 + j;
            const int below = next0 + j;
            faces.emplace_back(k, k + 1, below, flip);
            faces.emplace_back(k + 1, below + 1, below, flip);
        }
    };
    if (!wrapRows)
    {
        for (int r = 0; r + 1 < rows; ++r)
            strip(r * cols, (r + 1) * cols);
    }
    else if (rows >= 2)
    {
        for (int r = 0; r + 2 < rows; ++r)
            strip(r * cols, (r + 1) * cols);
        // Closes the ring by joining the last row but one to row 0, which fits a grid whose last
        // row repeats the first. With 4 rows the bands are 0-1, 1-2 and 2-0; the points of row 3
        // are kept but no triangle uses them.
        strip((rows - 2) * cols, 0);
    }
}

CObj3D::~CObj3D() = default;

// Uses two levels of selection names: the object's name below and the triangle index on top. A
// pick thus tells both which object and which triangle was hit.
void CObj3D::draw(DrawSink& sink) const
{
    sink.initNames();
    sink.pushName(glName);
    // A placeholder for loadName in the loop, which replaces the top name; without it the object's
    // own name would be overwritten.
    sink.pushName(0);
    std::vector<bool> mask;
    getSelectedFaceMask(mask);
    for (std::size_t t = 0; t < faces.size(); ++t)
    {
        double p[3][3];
        for (int c = 0; c < 3; ++c)
            points[static_cast<std::size_t>(faces[t][c])].getValues(p[c]);
        Point3 n;
        triangleNormal(p[0], p[1], p[2], n);
        sink.loadName(static_cast<int>(t));
        const double* c = mask[t] ? selectionColor : color;
        sink.color(c[0], c[1], c[2], c[3]);
        sink.begin(DrawSink::Primitive::Triangles);
        sink.normal(n.x, n.y, n.z);
        for (int k = 0; k < 3; ++k)
            sink.vertex(p[k][0], p[k][1], p[k][2]);
        sink.end();
        sink.pointSize(5.0);
        sink.begin(DrawSink::Primitive::Points);
        // Collapsed means x = y = z at each corner. Such corners lie on one line, so the triangle
        // has no area and would be invisible; its first corner is drawn as a point instead.
        bool collapsed = true;
        for (int k = 0; k < 3; ++k)
            collapsed = collapsed && p[k][0] == p[k][1] && p[k][1] == p[k][2];
        if (collapsed)
            sink.vertex(p[0][0], p[0][1], p[0][2]);
        sink.end();
    }
    sink.popName();
    sink.popName();
    // A mesh without triangles is drawn as a point cloud. Its points carry no normals, so lighting
    // is off meanwhile and the plain colour shows.
    if (faces.empty() && !points.empty())
    {
        sink.savePointSize();
        sink.pointSize(pointSize);
        sink.disable(DrawSink::Capability::Lighting);
        sink.color(color[0], color[1], color[2], color[3]);
        sink.begin(DrawSink::Primitive::Points);
        for (const Point3& p : points)
            sink.vertex(p.x, p.y, p.z);
        sink.end();
        sink.enable(DrawSink::Capability::Lighting);
        sink.restorePointSize();
    }
}

void CObj3D::transform(const XForm& m)
{
    // Moving points changes no index, so the vertex and neighbour lists stay usable and just the
    // octree is stale.
    octreeValid = false;
    // Rows 0 to 2 of m times (x, y, z, 1) for every vertex; row 3 (w) is never used.
    double r[12];
    for (unsigned i = 0; i < 3; ++i)
        for (unsigned j = 0; j < 4; ++j)
            r[4 * i + j] = m.at(i, j);
    for (Point3& p : points)
    {
        // The old coordinates are copied first, because the new y and z still need the old x and
        // y.
        const double x = p.x, y = p.y, z = p.z;
        p.x = r[0] * x + r[1] * y + r[2] * z + r[3];
        p.y = r[4] * x + r[5] * y + r[6] * z + r[7];
        p.z = r[8] * x + r[9] * y + r[10] * z + r[11];
    }
}

// An unknown code becomes 0, so unitDivisor needs no error case.
void CObj3D::setUnitType(int code)
{
    unitType = (code == 1 || code == 2 || code == 3) ? code : 0;
}

double CObj3D::unitDivisor() const
{
    if (unitType == 1)
        return 25.4;
    if (unitType == 2)
        return 2.54;
    if (unitType == 3)
        return 0.254;
    return 1.0;
}

void CObj3D::convertUnits()
{
    const double divisor = unitDivisor();
    for (Point3& p : points)
        p /= divisor;
    octreeValid = false;
}

// Returns the number of points scaled, 0 for an empty object.
int CObj3D::scale(double s)
{
    for (Point3& p : points)
        p *= s;
    octreeValid = false;
    return static_cast<int>(points.size());
}

void CObj3D::addPoint(const Point3& p)
{
    points.push_back(p);
    invalidate();
}

void CObj3D::addFace(const IndexTriple& face)
{
    faces.push_back(face);
    invalidate();
}

// Named points are kept apart from the mesh vertices and take no vertex index, so no derived data
// goes stale.
void CObj3D::addNamedPoint(const Point3& p, const std::string& pointName)
{
    namedPoints.emplace_back(p, pointName);
}

// Empties the mesh and what hangs on its indices. Named points, unit type and colours survive,
// also when setFromStl calls this before a new load.
void CObj3D::clear()
{
    points.clear();
    faces.clear();
    vertexFaces.clear();
    vertexNeighbours.clear();
    faceNeighbours.clear();
    landmarkIndices.clear();
    selectedFaces.clear();
    invalidate();
}

// Swapping two corners turns the winding round, so (0, 1, 2) becomes (1, 0, 2) and the normal
// points the other way. Each triangle keeps its vertices, so the vertex lists still hold.
void CObj3D::flipFaces()
{
    for (IndexTriple& f : faces)
        std::swap(f[0], f[1]);
    octreeValid = false;
}

void CObj3D::reverseFaces()
{
    for (IndexTriple& f : faces)
        f.flip();
    invalidate();
}

namespace
{

// Cells much larger than the welding tolerance: a partner within the tolerance lies in the
// point's own cell, or in a neighbour only when the point is that close to the cell's side.
constexpr double weldTolerance = 1e-6;
constexpr double weldCell = 1e-4;
// Cannot clash with a real cell, whose number stays below 1e15 in size. neighbourOffsets returns
// just offset 0 for it, so nothing is subtracted from the smallest integer.
constexpr std::int64_t farCell = std::numeric_limits<std::int64_t>::min();

std::int64_t cellOf(double v)
{
    // floor keeps the cells equally wide across zero: -0.00005 goes to cell -1 and 0.00025 to cell
    // 2, whereas truncation would merge the two cells around zero.
    const double c = std::floor(v / weldCell);
    // Far-out or non-finite coordinates share one cell; they are still compared exactly.
    if (!(std::fabs(c) < 1e15))
        return farCell;
    return static_cast<std::int64_t>(c);
}

// The cells (own first) that may hold a partner of coordinate v of cell c: -1, 0, +1 offsets.
int neighbourOffsets(double v, std::int64_t c, int* offsets)
{
    offsets[0] = 0;
    if (c == farCell)
        return 1;
    int n = 1;
    // Example: v = 0.0003005 lies in cell 3, which starts at 0.0003. It is 5e-7 above that side,
    // so cell 2 is searched as well.
    const double low = static_cast<double>(c) * weldCell;
    // Twice the tolerance leaves room for rounding in low. A cell is far wider than both margins
    // together, so at most one neighbour is added per axis and at most 8 cells are searched per
    // point.
    if (v - low < 2 * weldTolerance)
        offsets[n++] = -1;
    if (low + weldCell - v < 2 * weldTolerance)
        offsets[n++] = 1;
    return n;
}

// The map compares whole keys as well as hashes, so two cells with equal hashes are still kept
// apart.
struct CellKey
{
    std::int64_t x, y, z;
    bool operator==(const CellKey& o) const { return x == o.x && y == o.y && z == o.z; }
};

struct CellHash
{
    std::size_t operator()(const CellKey& k) const
    {
        // Unsigned arithmetic wraps on overflow by definition, which also makes negative cell
        // numbers usable here.
        std::uint64_t h = static_cast<std::uint64_t>(k.x) * 0x9E3779B97F4A7C15ull;
        h ^= (static_cast<std::uint64_t>(k.y) * 0xC2B2AE3D27D4EB4Full) + (h << 6) + (h >> 2);
        h ^= (static_cast<std::uint64_t>(k.z) * 0x165667B19E3779F9ull) + (h << 6) + (h >> 2);
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

// Compares axis by axis, so the region is a cube rather than a ball: points 0.9e-6 apart on all
// three axes match although their distance is about 1.6e-6. A NaN coordinate never matches.
bool withinTolerance(const Point3& a, const Point3& b)
{
    return std::fabs(a.x - b.x) < weldTolerance && std::fabs(a.y - b.y) < weldTolerance &&
           std::fabs(a.z - b.z) < weldTolerance;
}

} // namespace

// Adds the other mesh and lets its triangles use this object's vertices wherever one lies within
// the tolerance. Vertices of the other mesh are not welded to each other. Its named points and
// selection are not taken over.
void CObj3D::append(const CObj3D& other)
{
    const int n0 = static_cast<int>(points.size());
    const int n1 = static_cast<int>(other.points.size());
    // Maps an index of the other mesh to one here. With 4 own points, vertex 2 starts as 6 and
    // becomes 1 if it matches own vertex 1.
    std::vector<int> map(static_cast<std::size_t>(n1));
    for (int i = 0; i < n1; ++i)
        map[static_cast<std::size_t>(i)] = n0 + i;
    if (n0 > 0 && n1 > 0)
    {
        // This object's vertices by cell, each cell chaining its vertices in index order.
        std::unordered_map<CellKey, int, CellHash> head;
        head.reserve(static_cast<std::size_t>(n0));
        std::vector<int> next(static_cast<std::size_t>(n0), -1);
        // Runs backwards so that the lowest index ends up as head of its cell. For vertices 2 and
        // 5 in one cell, 5 goes in first, then 2 becomes the head with next[2] = 5.
        for (int i = n0 - 1; i >= 0; --i)
        {
            const Point3& p = points[static_cast<std::size_t>(i)];
            const CellKey key{cellOf(p.x), cellOf(p.y), cellOf(p.z)};
            auto inserted = head.emplace(key, i);
            if (!inserted.second)
            {
                next[static_cast<std::size_t>(i)] = inserted.first->second;
                inserted.first->second = i;
            }
        }
        for (int i = 0; i < n1; ++i)
        {
            const Point3& q = other.points[static_cast<std::size_t>(i)];
            const CellKey c{cellOf(q.x), cellOf(q.y), cellOf(q.z)};
            int dx[3], dy[3], dz[3];
            const int nx = neighbourOffsets(q.x, c.x, dx);
            const int ny = neighbourOffsets(q.y, c.y, dy);
            const int nz = neighbourOffsets(q.z, c.z, dz);
            // The lowest matching index over the searched cells wins, so the result does not
            // depend on the order of the cells. A chain is left once its index reaches best, as
            // later ones are higher still.
            int best = -1;
            for (int a = 0; a < nx; ++a)
                for (int b = 0; b < ny; ++b)
                    for (int d = 0; d < nz; ++d)
                    {
                        auto found = head.find(CellKey{c.x + dx[a], c.y + dy[b], c.z + dz[d]});
                        if (found == head.end())
                            continue;
                        // Chains run in index order: the first match is the cell's lowest index.
                        for (int k = found->second; k >= 0 && (best < 0 || k < best);
                             k = next[static_cast<std::size_t>(k)])
                            if (withinTolerance(points[static_cast<std::size_t>(k)], q))
                            {
                                best = k;
                                break;
                            }
                    }
            if (best >= 0)
                map[static_cast<std::size_t>(i)] = best;
        }
    }
    // Welded points are inserted too, although the new triangles do not use them; leaving them out
    // would break the n0 + i numbering of the points after them.
    points.insert(points.end(), other.points.begin(), other.points.end());
    faces.reserve(faces.size() + other.faces.size());
    for (const IndexTriple& f : other.faces)
        faces.emplace_back(map[static_cast<std::size_t>(f[0])], map[static_cast<std::size_t>(f[1])],
                           map[static_cast<std::size_t>(f[2])]);
    invalidate();
}

namespace
{

// The text facets (after the skipped first line) as a binary STL image, so that both modes
// share the binary reader and its welding.
std::string textStlAsBinary(std::istream& in)
{
    std::string line;
    // The first line may hold a free name, and the word "vertex" in it would otherwise be taken
    // for a corner.
    std::getline(in, line);
    std::vector<StlFacet> facets;
    std::string word;
    XYZ corners[3];
    int corner = 0;
    // Reads word by word, so line breaks and indentation do not matter. Other keywords and the
    // stored normals are passed over.
    while (in >> word)
    {
        if (word != "vertex")
            continue;
        double v[3];
        if (!(in >> v[0] >> v[1] >> v[2]))
            throw std::runtime_error("CObj3D::readStl -- text STL vertex line is not three numbers.");
        corners[corner] = XYZ{v[0], v[1], v[2]};
        if (++corner == 3)
        {
            StlFacet facet;
            facet.vertex1 = corners[0];
            facet.vertex2 = corners[1];
            facet.vertex3 = corners[2];
            facets.push_back(facet);
            corner = 0;
        }
    }
    // One or two corners left over mean a truncated file, which is refused rather than cut to the
    // last full facet.
    if (corner != 0)
        throw std::runtime_error("CObj3D::readStl -- text STL ends inside a facet.");
    // Binary STL layout: an 80-byte header, a 4-byte count, then each facet followed by a 2-byte
    // attribute.
    std::ostringstream binary;
    char header[80] = {};
    binary.write(header, sizeof header);
    unsigned char count[4];
    const auto n = static_cast<std::uint32_t>(facets.size());
    for (int k = 0; k < 4; ++k)
        count[k] = static_cast<unsigned char>(n >> (8 * k));
    binary.write(reinterpret_cast<const char*>(count), 4);
    const char attribute[2] = {0, 0};
    for (const StlFacet& facet : facets)
    {
        facet.write(binary, 1);
        binary.write(attribute, 2);
    }
    return binary.str();
}

} // namespace

// Mode 0 is text; other modes go to the binary reader unchanged. The mesh is replaced after
// reading has succeeded, so an exception while parsing leaves the old one in place.
void CObj3D::readStl(std::istream& in, int mode)
{
    Stl stl;
    if (mode == 0)
    {
        std::istringstream binary(textStlAsBinary(in));
        stl.read(binary, 1);
    }
    else
    {
        stl.read(in, mode);
    }
    setFromStl(stl);
}

void CObj3D::readStl(const std::string& path, int mode)
{
    // Opened as binary for both modes, as newline translation would corrupt binary data.
    std::ifstream in(path, std::ios::binary);
    try
    {
        readStl(in, mode);
    }
    catch (const std::runtime_error& e)
    {
        // Puts the path before the message, which the stream version cannot know. Exceptions that
        // are not runtime errors pass through unchanged.
        throw std::runtime_error(path + ": " + e.what());
    }
}

// Replaces the mesh by the STL's welded points and triangles, then drops triangles whose three
// corners lie on the diagonal x = y = z, the same test as in draw.
void CObj3D::setFromStl(const Stl& stl)
{
    clear();
    for (const XYZ& v : stl.getPoints())
        points.emplace_back(v);
    faces = stl.getFaces();
    std::vector<IndexTriple> kept;
    kept.reserve(faces.size());
    std::vector<int> collected;
    for (const IndexTriple& f : faces)
    {
        bool collapsed = true;
        for (int k = 0; k < 3; ++k)
            collapsed = collapsed && isOnDiagonal(points[static_cast<std::size_t>(f[k])]);
        if (!collapsed)
        {
            kept.push_back(f);
            continue;
        }
        // The list is still empty at the first such triangle, so the warning appears once per
        // load.
        if (collected.empty())
            writeConsoleLine("WARNING: DANGLING POINTS EXIST. NOW TRYING TO REMOVE THEM...");
        for (int k = 0; k < 3; ++k)
            collected.push_back(f[k]);
    }
    // Has to come before the vertices in use are marked, so that the dropped triangles no longer
    // count as users.
    faces.swap(kept);
    if (!collected.empty())
    {
        // Only vertices that no kept triangle uses go.
        std::vector<bool> used(points.size(), false);
        for (const IndexTriple& f : faces)
            for (int k = 0; k < 3; ++k)
                used[static_cast<std::size_t>(f[k])] = true;
        std::vector<bool> erase(points.size(), false);
        for (int v : collected)
            if (!used[static_cast<std::size_t>(v)])
                erase[static_cast<std::size_t>(v)] = true;
        // shift[j]: erased vertices below j.
        std::vector<int> shift(points.size(), 0);
        std::vector<Point3> keptPoints;
        keptPoints.reserve(points.size());
        int erased = 0;
        for (std::size_t j = 0; j < points.size(); ++j)
        {
            shift[j] = erased;
            if (erase[j])
                ++erased;
            else
                keptPoints.push_back(points[j]);
        }
        for (IndexTriple& f : faces)
            for (int k = 0; k < 3; ++k)
                f[k] -= shift[static_cast<std::size_t>(f[k])];
        points.swap(keptPoints);
    }
    invalidate();
}

// Counts the uses of each vertex first and fills the lists in a second pass. Face indices have to
// lie within points, as they are not checked. Triangles (0, 1, 2) and (1, 3, 2) give vertex 1 the
// faces 0, 1 and the neighbours 2, 0, 3.
void CObj3D::buildVertexFaceLists()
{
    // The lists keep their storage from an earlier build and take their size at once: a list
    // grown entry by entry cost an allocation per doubling, and the allocator is shared.
    const std::size_t n = points.size();
    std::vector<int> uses(n, 0);
    for (const IndexTriple& f : faces)
        for (int k = 0; k < 3; ++k)
            ++uses[static_cast<std::size_t>(f[k])];
    vertexFaces.resize(n);
    vertexNeighbours.resize(n);
    for (std::size_t v = 0; v < n; ++v)
    {
        vertexFaces[v].clear();
        vertexFaces[v].reserve(static_cast<std::size_t>(uses[v]));
        // A vertex of a manifold has as many neighbours as triangles, one more on a border.
        vertexNeighbours[v].clear();
        vertexNeighbours[v].reserve(static_cast<std::size_t>(uses[v]) + 1);
    }
    // An inner edge comes up once per triangle, so the search keeps a neighbour from being listed
    // twice. The lists are short enough for a linear search.
    auto addNeighbour = [this](int v, int w)
    {
        std::vector<int>& list = vertexNeighbours[static_cast<std::size_t>(v)];
        if (std::find(list.begin(), list.end(), w) == list.end())
            list.push_back(w);
    };
    for (std::size_t t = 0; t < faces.size(); ++t)
    {
        const int u = faces[t][0], v = faces[t][1], w = faces[t][2];
        vertexFaces[static_cast<std::size_t>(u)].push_back(static_cast<int>(t));
        vertexFaces[static_cast<std::size_t>(v)].push_back(static_cast<int>(t));
        vertexFaces[static_cast<std::size_t>(w)].push_back(static_cast<int>(t));
        addNeighbour(u, v);
        addNeighbour(u, w);
        addNeighbour(v, w);
        addNeighbour(v, u);
        addNeighbour(w, u);
        addNeighbour(w, v);
    }
    vertexListsValid = true;
}

// For each edge, looks for the first other triangle that contains both end vertices. A border edge
// adds nothing, so fewer than three entries mark a border triangle, though not which edge is open.
// Entries are appended, so faceNeighbours has to be empty on entry.
void CObj3D::buildFaceNeighbours()
{
    // Rebuilt here because the search below relies on vertexFaces matching the current triangles.
    buildVertexFaceLists();
    faceNeighbours.resize(faces.size());
    for (std::size_t t = 0; t < faces.size(); ++t)
    {
        for (int e = 0; e < 3; ++e)
        {
            const int a = faces[t][e];
            const int b = faces[t][(e + 1) % 3];
            const std::vector<int>& second = vertexFaces[static_cast<std::size_t>(b)];
            for (int candidate : vertexFaces[static_cast<std::size_t>(a)])
            {
                if (candidate == static_cast<int>(t))
                    continue;
                if (std::find(second.begin(), second.end(), candidate) != second.end())
                {
                    faceNeighbours[t].push_back(candidate);
                    // One neighbour per edge: further triangles on the same edge are left out.
                    break;
                }
            }
        }
    }
}

// Gives three points for each triangle with fewer than three neighbours, with the vertex indices
// in boundaryIndices in the same order; shared corners repeat. The return value counts the whole
// mesh: two triangles with a common edge give 6 points and return 2.
int CObj3D::getBoundaryFacePoints(std::vector<Point3>& out)
{
    out.clear();
    boundaryIndices.clear();
    if (faceNeighbours.empty())
        buildFaceNeighbours();
    for (std::size_t t = 0; t < faces.size(); ++t)
    {
        if (t < faceNeighbours.size() && faceNeighbours[t].size() >= 3)
            continue;
        for (int k = 0; k < 3; ++k)
        {
            boundaryIndices.push_back(faces[t][k]);
            out.push_back(points[static_cast<std::size_t>(faces[t][k])]);
        }
    }
    return static_cast<int>(faces.size());
}

// An object without points leaves min above max, which a caller can use to recognise it.
void CObj3D::getBounds(Triplet& min, Triplet& max) const
{
    min = Triplet(largestFloat, largestFloat, largestFloat);
    max = Triplet(-largestFloat, -largestFloat, -largestFloat);
    for (const Point3& p : points)
        for (int c = 0; c < 3; ++c)
        {
            min[c] = std::min(min[c], p[c]);
            max[c] = std::max(max[c], p[c]);
        }
}

// Goes round the upper z side and then the lower one, so successive corners differ in one
// coordinate and corners i and 7 - i lie above each other.
void CObj3D::getBoundingBoxCorners(std::vector<Point3>& out) const
{
    Triplet lo, hi;
    getBounds(lo, hi);
    out.clear();
    out.emplace_back(hi.x, hi.y, hi.z);
    out.emplace_back(lo.x, hi.y, hi.z);
    out.emplace_back(lo.x, lo.y, hi.z);
    out.emplace_back(hi.x, lo.y, hi.z);
    out.emplace_back(hi.x, lo.y, lo.z);
    out.emplace_back(lo.x, lo.y, lo.z);
    out.emplace_back(lo.x, hi.y, lo.z);
    out.emplace_back(hi.x, hi.y, lo.z);
}

double CObj3D::getBoundingBoxVolume() const
{
    Triplet lo, hi;
    getBounds(lo, hi);
    // Sides and product are rounded to single precision; computing in double would change the last
    // digits of the result.
    const float dx = static_cast<float>(hi.x - lo.x);
    const float dy = static_cast<float>(hi.y - lo.y);
    const float dz = static_cast<float>(hi.z - lo.z);
    const float volume = dx * dy * dz;
    return static_cast<double>(volume);
}

// The plain mean of the vertices, not weighted by area; points that no triangle uses count too. It
// needs at least one point.
void CObj3D::getCentroid(Triplet& out) const
{
    Triplet sum;
    for (const Point3& p : points)
        sum += p;
    out = sum / static_cast<double>(points.size());
}

// The direction follows the corner order, so flipFaces turns it round. The index is not checked.
Vector3 CObj3D::getFaceNormal(int t) const
{
    double p[3][3];
    for (int c = 0; c < 3; ++c)
        points[static_cast<std::size_t>(faces[static_cast<std::size_t>(t)][c])].getValues(p[c]);
    Point3 n;
    triangleNormal(p[0], p[1], p[2], n);
    return Vector3(n);
}

// Adds the normals of the triangles around the vertex and scales the sum to length 1. The vertex
// needs at least one triangle, and their normals must not cancel out, as the sum's length is the
// divisor.
Vector3 CObj3D::getVertexNormal(int v) const
{
    Vector3 sum;
    for (int t : vertexFaces[static_cast<std::size_t>(v)])
        sum += getFaceNormal(t);
    return Vector3(sum / sum.length());
}

// Works from the triangles directly and so, unlike getVertexNormal, needs no vertex lists. Sums no
// longer than 1e-6 are left as they are, and a vertex without triangles keeps the zero vector.
void CObj3D::computeVertexNormals(std::vector<Vector3>& out) const
{
    out.assign(points.size(), Vector3());
    for (std::size_t t = 0; t < faces.size(); ++t)
    {
        const Vector3 n = getFaceNormal(static_cast<int>(t));
        for (int k = 0; k < 3; ++k)
            out[static_cast<std::size_t>(faces[t][k])] += n;
    }
    for (Vector3& n : out)
        if (n.length() > 1e-6)
            n.normalize();
}

// Has one entry per triangle, so draw can index it freely. Selected indices outside the mesh are
// skipped, and duplicates have no effect.
void CObj3D::getSelectedFaceMask(std::vector<bool>& mask) const
{
    mask.assign(faces.size(), false);
    for (int t : selectedFaces)
        if (t >= 0 && static_cast<std::size_t>(t) < mask.size())
            mask[static_cast<std::size_t>(t)] = true;
}

// Builds the tree when it is stale and otherwise returns at once, so calling it before each query
// costs little.
void CObj3D::ensureOctree()
{
    if (octreeValid)
        return;
    octree.setMesh(*this);
    octreeValid = true;
}

double CObj3D::closestPoint(const Point3& p, Triplet& foot, int& triangle) const
{
    Point3 closest;
    const double d = octree.getClosestPoint(p, closest, triangle);
    foot = closest;
    return d;
}

// On a miss foot keeps the caller's value, so the result has to be checked before foot is used.
bool CObj3D::closestPointWithin(const Point3& p, Triplet& foot, int& triangle, double maxDistance) const
{
    Point3 closest;
    const bool found = octree.getClosestPointWithin(p, closest, triangle, maxDistance);
    if (found)
        foot = closest;
    return found;
}

bool CObj3D::intersectRay(const Point3& origin, const Vector3& direction, Point3& hit, double& distance,
                          int& triangle, bool bothDirections, bool farthest, double maxDistance) const
{
    // The octree needs somewhere to put this flag; it is not passed on to the caller.
    bool behind = false;
    return octree.intersectRay(origin, direction, hit, distance, triangle, bothDirections, behind, farthest,
                               maxDistance);
}

// With a bad stream or an unknown mode nothing is written and nothing is reported.
void CObj3D::writeStl(std::ostream& out, int mode) const
{
    if (!out || (mode != 0 && mode != 1))
        return;
    const std::string producer = StlFacet::producerText;
    if (mode == 0)
    {
        out << producer << "\n";
    }
    else
    {
        char header[80] = {};
        // A longer text is cut at 80 bytes, and a shorter one leaves the rest of the header zero.
        std::memcpy(header, producer.data(), std::min<std::size_t>(producer.size(), sizeof header));
        out.write(header, sizeof header);
        const auto n = static_cast<std::uint32_t>(faces.size());
        unsigned char count[4];
        for (int k = 0; k < 4; ++k)
            count[k] = static_cast<unsigned char>(n >> (8 * k));
        out.write(reinterpret_cast<const char*>(count), 4);
    }
    const char attribute[2] = {0, 0};
    for (const IndexTriple& f : faces)
    {
        const Point3& p0 = points[static_cast<std::size_t>(f[0])];
        const Point3& p1 = points[static_cast<std::size_t>(f[1])];
        const Point3& p2 = points[static_cast<std::size_t>(f[2])];
        // The normal is computed afresh from the corner order: (0,0,0), (1,0,0), (0,1,0) give (0,
        // 0, 1). A triangle without area gets the zero vector, which avoids a division by zero.
        Vector3 normal = Vector3(p1 - p0).cross(p2 - p0);
        const double len = normal.length();
        normal = len > 0.0 ? Vector3(normal / len) : Vector3();
        StlFacet facet;
        facet.normal = normal.toXYZ();
        facet.vertex1 = p0.toXYZ();
        facet.vertex2 = p1.toXYZ();
        facet.vertex3 = p2.toXYZ();
        facet.write(out, mode);
        if (mode == 1)
            out.write(attribute, 2);
    }
}

bool CObj3D::writeStl(const std::string& path, int mode) const
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    writeStl(out, mode);
    // Closing flushes the buffer, so a write that fails at the very end, as on a full disk, still
    // shows in the stream state returned below.
    out.close();
    return static_cast<bool>(out);
}

} // namespace KTV
