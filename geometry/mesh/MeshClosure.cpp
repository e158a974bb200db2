#include "geometry/mesh/MeshClosure.h"

#include "geometry/mesh/TriangleMesh.h"
#include "geometry/vocabulary/Line.h"
#include "geometry/vocabulary/Triangle.h"
#include "geometry/vocabulary/Vector3.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace KTV
{

namespace
{

// FNV-1a over the coordinates' bits: equal coordinates hash equal (-0 and +0 apart).
struct ExactHash
{
    std::size_t operator()(const std::array<double, 3>& c) const noexcept
    {
        std::uint64_t h = 1469598103934665603ull;
        for (double v : c)
        {
            std::uint64_t bits = 0;
            std::memcpy(&bits, &v, sizeof bits);
            h = (h ^ bits) * 1099511628211ull;
        }
        return static_cast<std::size_t>(h);
    }
};

// Welds points on a grid of cells two tolerances wide: a point joins the first earlier point
// within the tolerance on every axis, searched in its own cell and the seven cells on the sides of
// its nearer faces.
class Welder
{
public:
    explicit Welder(double tolerance) : m_tolerance(tolerance) {}

    int add(const Point3& p)
    {
        // A mesh repeats each corner several times: the same coordinates join the same point.
        const std::array<double, 3> exact{p.x + 0.0, p.y + 0.0, p.z + 0.0}; // -0 as +0
        const std::size_t slot = m_seen.slotFor(exact);
        if (const int seen = m_seen.indexAt(slot); seen >= 0)
            return seen;
        const int index = m_tolerance <= 0.0 ? append(p) : nearOrNew(p);
        m_seen.fill(slot, exact, index);
        return index;
    }

    const std::vector<Point3>& points() const { return m_points; }

private:
    int append(const Point3& p)
    {
        m_points.push_back(p);
        return static_cast<int>(m_points.size()) - 1;
    }

    int nearOrNew(const Point3& p)
    {
        // Cells are two tolerances wide: a point within the tolerance lies in this cell or in the
        // neighbour on the side of the nearer face, on each axis.
        const std::array<std::int64_t, 3> cell = cellOf(p);
        const double at[3] = {p.x, p.y, p.z};
        std::int64_t side[3];
        for (int k = 0; k < 3; ++k)
            side[k] = at[k] / (2.0 * m_tolerance) - static_cast<double>(cell[k]) < 0.5 ? -1 : 1;
        for (std::int64_t dx : {std::int64_t(0), side[0]})
            for (std::int64_t dy : {std::int64_t(0), side[1]})
                for (std::int64_t dz : {std::int64_t(0), side[2]})
                {
                    for (int index = m_cells.first(key({cell[0] + dx, cell[1] + dy, cell[2] + dz}));
                         index >= 0; index = m_cells.next(index))
                    {
                        const Point3& q = m_points[static_cast<std::size_t>(index)];
                        if (std::fabs(q.x - p.x) <= m_tolerance && std::fabs(q.y - p.y) <= m_tolerance &&
                            std::fabs(q.z - p.z) <= m_tolerance)
                            return index;
                    }
                }
        const int index = append(p);
        m_cells.append(key(cell), index);
        return index;
    }

    std::array<std::int64_t, 3> cellOf(const Point3& p) const
    {
        const double width = 2.0 * m_tolerance;
        return {static_cast<std::int64_t>(std::floor(p.x / width)),
                static_cast<std::int64_t>(std::floor(p.y / width)),
                static_cast<std::int64_t>(std::floor(p.z / width))};
    }
    static std::uint64_t key(const std::array<std::int64_t, 3>& c)
    {
        std::uint64_t h = 1469598103934665603ull;
        for (std::int64_t v : c)
            h = (h ^ static_cast<std::uint64_t>(v)) * 1099511628211ull;
        return h;
    }

    // Cell key -> the points filed under it, in the order they came: open addressing over the keys,
    // each key's points chained through next.
    class CellTable
    {
    public:
        int first(std::uint64_t key) const
        {
            // Most cells searched hold nothing: a bit per key's hash, sixteen bits a key, tells most
            // of them without the table.
            if (m_slots.empty() || !(m_filter[filterBit(key) >> 6] >> (filterBit(key) & 63) & 1))
                return -1;
            for (std::size_t i = slotOf(key);; i = (i + 1) & (m_slots.size() - 1))
            {
                const Slot& slot = m_slots[i];
                if (slot.head < 0)
                    return -1;
                if (slot.key == key)
                    return slot.head;
            }
        }
        int next(int index) const { return m_next[static_cast<std::size_t>(index)]; }
        void append(std::uint64_t key, int index)
        {
            if (m_next.size() <= static_cast<std::size_t>(index))
                m_next.resize(static_cast<std::size_t>(index) + 1, -1);
            if (2 * (m_used + 1) > m_slots.size())
                grow();
            Slot& slot = find(key);
            if (slot.head < 0)
            {
                slot.key = key;
                slot.head = index;
                ++m_used;
                mark(key);
            }
            else
                m_next[static_cast<std::size_t>(slot.tail)] = index;
            slot.tail = index;
        }

    private:
        struct Slot
        {
            std::uint64_t key = 0;
            int head = -1;
            int tail = -1;
        };
        // The top bits of the key times 2^64 over the golden ratio.
        std::size_t slotOf(std::uint64_t key) const
        {
            return static_cast<std::size_t>((key * 0x9e3779b97f4a7c15ull) >> m_shift);
        }
        Slot& find(std::uint64_t key)
        {
            for (std::size_t i = slotOf(key);; i = (i + 1) & (m_slots.size() - 1))
                if (m_slots[i].head < 0 || m_slots[i].key == key)
                    return m_slots[i];
        }
        // Eight filter bits a slot; the low bits of another multiple of the key.
        std::size_t filterBit(std::uint64_t key) const
        {
            return static_cast<std::size_t>((key * 0xc2b2ae3d27d4eb4full) >> 20) & (8 * m_slots.size() - 1);
        }
        void mark(std::uint64_t key)
        {
            const std::size_t bit = filterBit(key);
            m_filter[bit >> 6] |= std::uint64_t(1) << (bit & 63);
        }
        void grow()
        {
            std::vector<Slot> old(std::max<std::size_t>(64, 2 * m_slots.size()));
            old.swap(m_slots);
            m_filter.assign(m_slots.size() / 8, 0);
            m_shift = 64;
            for (std::size_t n = m_slots.size(); n > 1; n >>= 1)
                --m_shift;
            for (const Slot& slot : old)
                if (slot.head >= 0)
                {
                    find(slot.key) = slot;
                    mark(slot.key);
                }
        }
        std::vector<Slot> m_slots;
        std::vector<std::uint64_t> m_filter;
        std::vector<int> m_next;
        std::size_t m_used = 0;
        int m_shift = 64;
    };

    // Exact coordinates -> their point, open addressing (equal coordinates compare equal, so a NaN
    // is never found).
    class ExactTable
    {
    public:
        // The slot holding c, else the empty one to fill with it (room made for one more first).
        std::size_t slotFor(const std::array<double, 3>& c)
        {
            if (2 * (m_used + 1) > m_slots.size())
                grow();
            for (std::size_t i = slotOf(c);; i = (i + 1) & (m_slots.size() - 1))
                if (m_slots[i].index < 0 || m_slots[i].coordinates == c)
                    return i;
        }
        // -1 for an empty slot.
        int indexAt(std::size_t slot) const { return m_slots[slot].index; }
        void fill(std::size_t slot, const std::array<double, 3>& c, int index)
        {
            m_slots[slot].coordinates = c;
            m_slots[slot].index = index;
            ++m_used;
        }

    private:
        struct Slot
        {
            std::array<double, 3> coordinates{};
            int index = -1;
        };
        std::size_t slotOf(const std::array<double, 3>& c) const
        {
            return static_cast<std::size_t>((ExactHash()(c) * 0x9e3779b97f4a7c15ull) >> m_shift);
        }
        void grow()
        {
            std::vector<Slot> old(std::max<std::size_t>(64, 2 * m_slots.size()));
            old.swap(m_slots);
            m_shift = 64;
            for (std::size_t n = m_slots.size(); n > 1; n >>= 1)
                --m_shift;
            for (const Slot& slot : old)
                if (slot.index >= 0)
                    for (std::size_t i = slotOf(slot.coordinates);; i = (i + 1) & (m_slots.size() - 1))
                        if (m_slots[i].index < 0)
                        {
                            m_slots[i] = slot;
                            break;
                        }
        }
        std::vector<Slot> m_slots;
        std::size_t m_used = 0;
        int m_shift = 64;
    };

    double m_tolerance;
    std::vector<Point3> m_points;
    CellTable m_cells;
    ExactTable m_seen;
};

double triangleArea(const Point3& a, const Point3& b, const Point3& c)
{
    const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
    const double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
    const double cx = uy * vz - uz * vy, cy = uz * vx - ux * vz, cz = ux * vy - uy * vx;
    return 0.5 * std::sqrt(cx * cx + cy * cy + cz * cz);
}

// Counts the triangle of welded corners v among the degenerate ones (collapsed, or of an area below
// 1e-12) and the collapsed ones; true when collapsed (its edges count for nothing).
bool countDegenerate(const int (&v)[3], const Point3& a, const Point3& b, const Point3& c,
                     MeshClosure& result)
{
    const bool collapsed = v[0] == v[1] || v[1] == v[2] || v[2] == v[0];
    if (collapsed || triangleArea(a, b, c) < 1e-12)
        ++result.degenerateTriangles;
    if (collapsed)
        ++result.collapsedTriangles;
    return collapsed;
}

int findRoot(std::vector<int>& parent, int i)
{
    while (parent[static_cast<std::size_t>(i)] != i)
    {
        parent[static_cast<std::size_t>(i)] =
            parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(i)])];
        i = parent[static_cast<std::size_t>(i)];
    }
    return i;
}

// The welds Welder gives the corners' vertices, as weldOf (per vertex, -1 for one no corner names)
// and the count of welded points, found by sorting when no two distinct positions lie within the
// tolerance of each other (then only equal positions weld, each to its first); false (nothing
// made) when two do, a position is not finite or the search would take long.
template <class CornerAt, class VertexOf>
bool weldBySorting(std::size_t corners, const CornerAt& cornerAt, const VertexOf& vertexOf, double tolerance,
                   std::vector<int>& weldOf, int& welded)
{
    struct Entry
    {
        double x, y, z;
        std::size_t first; // rank of the vertex's first corner among the vertices
    };
    std::vector<std::size_t> order; // vertices in the order of their first corner
    std::vector<Entry> entries;
    for (std::size_t c = 0; c < corners; ++c)
    {
        int& weld = weldOf[vertexOf(c)];
        if (weld != -1)
            continue;
        const Point3& p = cornerAt(c);
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return false;
        weld = -2;
        entries.push_back({p.x + 0.0, p.y + 0.0, p.z + 0.0, order.size()}); // -0 as +0
        order.push_back(vertexOf(c));
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) {
                  return a.x != b.x   ? a.x < b.x
                         : a.y != b.y ? a.y < b.y
                         : a.z != b.z ? a.z < b.z
                                      : a.first < b.first;
              });
    // Two distinct positions within the tolerance on every axis lie within it in x: a window of
    // the x order holds both.
    std::size_t work = 0;
    for (std::size_t i = 0; i < entries.size(); ++i)
        for (std::size_t j = i + 1; j < entries.size() && entries[j].x - entries[i].x <= tolerance; ++j)
        {
            const Entry& a = entries[i];
            const Entry& b = entries[j];
            if (++work > 8 * entries.size() + 1024)
                return false;
            if ((a.x != b.x || a.y != b.y || a.z != b.z) && std::fabs(b.y - a.y) <= tolerance &&
                std::fabs(b.z - a.z) <= tolerance)
                return false;
        }
    // Equal positions sit together; each run takes the index of its first vertex's rank.
    std::vector<std::size_t> runOf(entries.size());
    std::size_t runs = 0;
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        if (i > 0 && (entries[i].x != entries[i - 1].x || entries[i].y != entries[i - 1].y ||
                      entries[i].z != entries[i - 1].z))
            ++runs;
        runOf[entries[i].first] = runs;
    }
    std::vector<int> indexOfRun(entries.empty() ? 0 : runs + 1, -1);
    welded = 0;
    for (std::size_t rank = 0; rank < order.size(); ++rank)
    {
        int& index = indexOfRun[runOf[rank]];
        if (index < 0)
            index = welded++;
        weldOf[order[rank]] = index;
    }
    return true;
}

// checkClosure's result: a corner of a vertex already welded takes its weld, and the edges are
// counted in buckets of their lower end rather than hashed. vertexOf(c) names corner c's vertex
// (below vertexCount); corners of one vertex are equal. Open loops of one size come in the order of
// their lowest boundary edge.
template <class CornerAt, class VertexOf>
MeshClosure closureOf(std::size_t count, std::size_t vertexCount, const CornerAt& cornerAt,
                      const VertexOf& vertexOf, double weldTolerance)
{
    MeshClosure result;
    result.triangles = static_cast<int>(count);
    Welder welder(weldTolerance);
    std::vector<int> weldOf(vertexCount, -1);
    int sortedWelds = 0;
    const bool sorted = weldBySorting(3 * count, cornerAt, vertexOf, weldTolerance, weldOf, sortedWelds);
    if (!sorted)
        std::fill(weldOf.begin(), weldOf.end(), -1);
    // Each weld's point: its first corner's.
    std::vector<Point3> sortedPoints(sorted ? static_cast<std::size_t>(sortedWelds) : 0);
    std::vector<char> pointSet(sortedPoints.size(), 0);
    // Per edge: its lower end, and its upper end times two plus 1 when it runs from upper to lower.
    std::vector<int> lower;
    std::vector<std::uint64_t> upper;
    lower.reserve(3 * count);
    upper.reserve(3 * count);
    for (std::size_t t = 0; t < count; ++t)
    {
        const Point3& a = cornerAt(3 * t);
        const Point3& b = cornerAt(3 * t + 1);
        const Point3& c = cornerAt(3 * t + 2);
        result.signedVolume +=
            (a.x * (b.y * c.z - b.z * c.y) - a.y * (b.x * c.z - b.z * c.x) + a.z * (b.x * c.y - b.y * c.x)) /
            6.0;
        int v[3];
        const Point3* corner[3] = {&a, &b, &c};
        for (int k = 0; k < 3; ++k)
        {
            int& weld = weldOf[vertexOf(3 * t + static_cast<std::size_t>(k))];
            if (weld < 0)
                weld = welder.add(*corner[k]);
            else if (sorted && !pointSet[static_cast<std::size_t>(weld)])
            {
                sortedPoints[static_cast<std::size_t>(weld)] = *corner[k];
                pointSet[static_cast<std::size_t>(weld)] = 1;
            }
            v[k] = weld;
        }
        if (countDegenerate(v, a, b, c, result))
            continue;
        for (int k = 0; k < 3; ++k)
        {
            const int from = v[k], to = v[(k + 1) % 3];
            lower.push_back(std::min(from, to));
            upper.push_back(2 * static_cast<std::uint64_t>(std::max(from, to)) + (from < to ? 0 : 1));
        }
    }
    const std::vector<Point3>& points = sorted ? sortedPoints : welder.points();
    result.vertices = static_cast<int>(points.size());

    std::vector<std::size_t> start(static_cast<std::size_t>(result.vertices) + 1, 0);
    for (int low : lower)
        ++start[static_cast<std::size_t>(low) + 1];
    std::partial_sum(start.begin(), start.end(), start.begin());
    std::vector<std::uint64_t> bucketed(upper.size());
    {
        std::vector<std::size_t> at(start.begin(), start.end() - 1);
        for (std::size_t e = 0; e < upper.size(); ++e)
            bucketed[at[static_cast<std::size_t>(lower[e])]++] = upper[e];
    }
    std::vector<std::pair<int, int>> boundary;
    for (std::size_t low = 0; low + 1 < start.size(); ++low)
    {
        const auto first = bucketed.begin() + static_cast<std::ptrdiff_t>(start[low]);
        const auto last = bucketed.begin() + static_cast<std::ptrdiff_t>(start[low + 1]);
        std::sort(first, last);
        for (auto run = first; run != last;)
        {
            int uses[2] = {0, 0};
            const std::uint64_t high = *run >> 1;
            for (; run != last && (*run >> 1) == high; ++run)
                ++uses[*run & 1];
            const int total = uses[0] + uses[1];
            if (total == 1)
                boundary.emplace_back(static_cast<int>(low), static_cast<int>(high));
            else if (total > 2 || uses[0] == 2 || uses[1] == 2)
                ++result.nonManifoldEdges;
        }
    }
    result.boundaryEdges = static_cast<int>(boundary.size());
    if (boundary.empty())
        return result;

    // Loops: the connected sets of boundary edges.
    std::vector<int> parent(points.size());
    std::iota(parent.begin(), parent.end(), 0);
    for (const auto& [a, b] : boundary)
        parent[static_cast<std::size_t>(findRoot(parent, a))] = findRoot(parent, b);
    std::unordered_map<int, std::size_t> loopOfRoot;
    std::vector<std::vector<int>> loopVertices;
    for (const auto& [a, b] : boundary)
    {
        const int root = findRoot(parent, a);
        const auto [it, added] = loopOfRoot.emplace(root, result.openLoops.size());
        if (added)
        {
            result.openLoops.emplace_back();
            loopVertices.emplace_back();
        }
        ++result.openLoops[it->second].edgeCount;
        loopVertices[it->second].push_back(a);
        loopVertices[it->second].push_back(b);
    }
    for (std::size_t i = 0; i < result.openLoops.size(); ++i)
    {
        std::vector<int>& ids = loopVertices[i];
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        OpenLoop& loop = result.openLoops[i];
        loop.vertexCount = static_cast<int>(ids.size());
        loop.low = loop.high = points[static_cast<std::size_t>(ids.front())];
        double sum[3] = {0.0, 0.0, 0.0};
        for (int id : ids)
        {
            const Point3& p = points[static_cast<std::size_t>(id)];
            for (int k = 0; k < 3; ++k)
            {
                sum[k] += p[k];
                loop.low[k] = std::min(loop.low[k], p[k]);
                loop.high[k] = std::max(loop.high[k], p[k]);
            }
        }
        loop.centroid = Point3(sum[0] / ids.size(), sum[1] / ids.size(), sum[2] / ids.size());
    }
    std::stable_sort(result.openLoops.begin(), result.openLoops.end(),
                     [](const OpenLoop& x, const OpenLoop& y) { return x.edgeCount > y.edgeCount; });
    return result;
}

} // namespace

std::string MeshClosure::summary() const
{
    std::ostringstream out;
    out << "triangles " << triangles << ", boundary edges " << boundaryEdges << ", non-manifold edges "
        << nonManifoldEdges << ", open loops " << openLoops.size() << ", volume " << signedVolume;
    if (!openLoops.empty())
    {
        const OpenLoop& largest = openLoops.front();
        out << "; largest loop " << largest.edgeCount << " edges at (" << largest.centroid.x << ", "
            << largest.centroid.y << ", " << largest.centroid.z << ")";
    }
    return out.str();
}

MeshClosure checkClosure(const std::vector<Point3>& corners, double weldTolerance)
{
    if (!(weldTolerance >= 0.0))
        throw std::invalid_argument("checkClosure: weldTolerance must not be negative");
    const std::size_t count = corners.size() / 3;
    return closureOf(
        count, 3 * count, [&corners](std::size_t c) -> const Point3& { return corners[c]; },
        [](std::size_t c) { return c; }, weldTolerance);
}

MeshClosure checkClosure(const TriangleMesh& mesh, double weldTolerance)
{
    if (!(weldTolerance >= 0.0))
        throw std::invalid_argument("checkClosure: weldTolerance must not be negative");
    const std::vector<int>& indices = mesh.indexList();
    const std::vector<Point3>& vertices = mesh.vertexList();
    return closureOf(
        indices.size() / 3, vertices.size(),
        [&](std::size_t c) -> const Point3& { return vertices[static_cast<std::size_t>(indices[c])]; },
        [&indices](std::size_t c) { return static_cast<std::size_t>(indices[c]); }, weldTolerance);
}

namespace
{

// The mesh with vertices as its vertex list and kept (three indices a triangle) as its triangles;
// its switches kept.
void replaceTriangles(TriangleMesh& mesh, std::vector<Point3> vertices, const std::vector<int>& kept)
{
    const bool checkSize = mesh.checkSize, checkOrientation = mesh.checkOrientation,
               acceptTriangles = mesh.acceptTriangles;
    const double maxEdgeLength = mesh.maxEdgeLength;
    mesh.clear();
    mesh.setVertices(vertices);
    for (std::size_t k = 0; k + 2 < kept.size(); k += 3)
        mesh.addTriangle(kept[k], kept[k + 1], kept[k + 2]);
    mesh.checkSize = checkSize;
    mesh.maxEdgeLength = maxEdgeLength;
    mesh.checkOrientation = checkOrientation;
    mesh.acceptTriangles = acceptTriangles;
}

// The mesh with vertices as its vertex list and the triangles keep marks, in their order; its
// switches kept.
void keepTriangles(TriangleMesh& mesh, std::vector<Point3> vertices, const std::vector<char>& keep)
{
    const std::vector<int>& indices = mesh.indexList();
    std::vector<int> kept;
    kept.reserve(indices.size());
    for (std::size_t t = 0; t < keep.size(); ++t)
        if (keep[t])
            kept.insert(kept.end(), indices.begin() + static_cast<std::ptrdiff_t>(3 * t),
                        indices.begin() + static_cast<std::ptrdiff_t>(3 * t + 3));
    replaceTriangles(mesh, std::move(vertices), kept);
}

using CornerKey = std::array<double, 3>;

CornerKey cornerKey(const Point3& p)
{
    return CornerKey{p.x + 0.0, p.y + 0.0, p.z + 0.0}; // -0 as +0
}

// Whether the corners, as keys, run in an even rotation of their sorted order.
bool evenWinding(const CornerKey& a, const CornerKey& b, const CornerKey& c)
{
    return (a < b) + (b < c) + (c < a) == 2;
}

// Marks off in keep, among the triangles listed, pairs on the same three positions wound opposite
// ways.
void dropOpposedPairs(const TriangleMesh& mesh, const std::vector<Point3>& vertices,
                      const std::vector<std::size_t>& triangles, std::vector<char>& keep)
{
    const std::vector<int>& indices = mesh.indexList();
    std::map<std::array<CornerKey, 3>, std::pair<std::vector<std::size_t>, std::vector<std::size_t>>> groups;
    for (std::size_t t : triangles)
    {
        const int* v = &indices[3 * t];
        std::array<CornerKey, 3> corners{cornerKey(vertices[static_cast<std::size_t>(v[0])]),
                                         cornerKey(vertices[static_cast<std::size_t>(v[1])]),
                                         cornerKey(vertices[static_cast<std::size_t>(v[2])])};
        const bool even = evenWinding(corners[0], corners[1], corners[2]);
        std::sort(corners.begin(), corners.end());
        auto& group = groups[corners];
        (even ? group.first : group.second).push_back(t);
    }
    for (const auto& entry : groups)
    {
        const auto& [even, odd] = entry.second;
        for (std::size_t k = 0; k < std::min(even.size(), odd.size()); ++k)
            keep[even[k]] = keep[odd[k]] = 0;
    }
}

} // namespace

StrayShells dropStrayShells(TriangleMesh& mesh, double speckVolume, double weldTolerance)
{
    StrayShells dropped;
    const int triangles = mesh.getNumberOfTriangles();
    if (triangles == 0)
        return dropped;
    Welder welder(weldTolerance);
    std::vector<int> corner(static_cast<std::size_t>(3 * triangles));
    for (int t = 0; t < triangles; ++t)
    {
        int v[3];
        mesh.getTriangle(t, v[0], v[1], v[2]);
        for (int k = 0; k < 3; ++k)
            corner[static_cast<std::size_t>(3 * t + k)] = welder.add(mesh.getVertex(v[k]));
    }
    std::vector<int> parent(welder.points().size());
    std::iota(parent.begin(), parent.end(), 0);
    for (int t = 0; t < triangles; ++t)
        for (int k = 1; k < 3; ++k)
        {
            const int a = findRoot(parent, corner[static_cast<std::size_t>(3 * t)]);
            const int b = findRoot(parent, corner[static_cast<std::size_t>(3 * t + k)]);
            if (a != b)
                parent[static_cast<std::size_t>(b)] = a;
        }
    std::map<int, std::vector<int>> shells; // root -> triangles
    for (int t = 0; t < triangles; ++t)
        shells[findRoot(parent, corner[static_cast<std::size_t>(3 * t)])].push_back(t);
    if (shells.size() < 2)
        return dropped;

    auto cornerOf = [&](int t, int k)
    { return welder.points()[static_cast<std::size_t>(corner[static_cast<std::size_t>(3 * t + k)])]; };
    auto volumeOf = [&](const std::vector<int>& shell)
    {
        double volume = 0.0;
        for (int t : shell)
            volume += cornerOf(t, 0).dot(Vector3(cornerOf(t, 1)).cross(cornerOf(t, 2))) / 6.0;
        return volume;
    };
    const std::vector<int>* largest = nullptr;
    double largestVolume = -1.0;
    std::vector<double> volumes;
    for (const auto& entry : shells)
    {
        volumes.push_back(volumeOf(entry.second));
        if (std::fabs(volumes.back()) > largestVolume)
        {
            largestVolume = std::fabs(volumes.back());
            largest = &entry.second;
        }
    }
    // A direction no axis-aligned face or edge runs along, far past any part (mm).
    const Vector3 ray = Vector3(0.5773, 0.5776, 0.5771).getNormalized();
    constexpr double kRayLength = 1e4;
    std::vector<char> keep(static_cast<std::size_t>(triangles), 1);
    std::size_t index = 0;
    for (const auto& entry : shells)
    {
        const double volume = std::fabs(volumes[index++]);
        if (&entry.second == largest)
            continue;
        const Line segment(ray * kRayLength, cornerOf(entry.second.front(), 0));
        int crossings = 0;
        for (int t : *largest)
        {
            Point3 hit;
            const int found = intersectSegmentTriangle(
                segment, Triangle(cornerOf(t, 0), cornerOf(t, 1), cornerOf(t, 2)), hit);
            crossings += found == 1 || found == 3 ? 1 : 0;
        }
        const bool inside = crossings % 2 == 1;
        if (!inside && volume >= speckVolume)
            continue;
        for (int t : entry.second)
            keep[static_cast<std::size_t>(t)] = 0;
        if (inside)
        {
            ++dropped.inside;
            dropped.insideVolume += volume;
        }
        else
            ++dropped.specks;
    }
    if (dropped.inside + dropped.specks > 0)
        keepTriangles(mesh, mesh.vertexList(), keep);
    return dropped;
}

bool windLike(const TriangleMesh& body, TriangleMesh& patch)
{
    using Edge = std::pair<CornerKey, CornerKey>;
    std::set<Edge> edges;
    for (int t = 0; t < body.getNumberOfTriangles(); ++t)
    {
        int v[3];
        body.getTriangle(t, v[0], v[1], v[2]);
        for (int k = 0; k < 3; ++k)
            edges.emplace(cornerKey(body.getVertex(v[k])), cornerKey(body.getVertex(v[(k + 1) % 3])));
    }
    int same = 0, opposite = 0;
    for (int t = 0; t < patch.getNumberOfTriangles(); ++t)
    {
        int v[3];
        patch.getTriangle(t, v[0], v[1], v[2]);
        for (int k = 0; k < 3; ++k)
        {
            const CornerKey a = cornerKey(patch.getVertex(v[k]));
            const CornerKey b = cornerKey(patch.getVertex(v[(k + 1) % 3]));
            same += edges.count({a, b}) > 0 ? 1 : 0;
            opposite += edges.count({b, a}) > 0 ? 1 : 0;
        }
    }
    if (same <= opposite)
        return false;
    for (int t = 0; t < patch.getNumberOfTriangles(); ++t)
    {
        int a = 0, b = 0, c = 0;
        patch.getTriangle(t, a, b, c);
        patch.setTriangle(t, a, c, b);
    }
    return true;
}

int collapseShortEdges(TriangleMesh& mesh, double minLength)
{
    const std::vector<int>& indices = mesh.indexList();
    const std::vector<Point3>& points = mesh.vertexList();
    // Edges shorter than minLength whose ends are not at one position.
    const double limit2 = minLength * minLength;
    std::vector<std::pair<int, int>> shortEdges;
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3)
        for (int k = 0; k < 3; ++k)
        {
            const int a = indices[t + static_cast<std::size_t>(k)];
            const int b = indices[t + static_cast<std::size_t>((k + 1) % 3)];
            const Point3& p = points[static_cast<std::size_t>(a)];
            const Point3& q = points[static_cast<std::size_t>(b)];
            const double dx = p.x - q.x, dy = p.y - q.y, dz = p.z - q.z;
            const double d2 = dx * dx + dy * dy + dz * dz;
            if (d2 < limit2 && d2 > 0.0)
                shortEdges.emplace_back(a, b);
        }
    if (shortEdges.empty())
        return 0;

    // Positions at the ends of short edges, joined into clusters.
    using Key = CornerKey;
    std::unordered_map<Key, int, ExactHash> cluster;
    std::vector<Point3> positions;
    std::vector<int> parent;
    auto idOf = [&](int vertex)
    {
        const Point3 p = mesh.getVertex(vertex);
        const auto found = cluster.emplace(cornerKey(p), static_cast<int>(positions.size()));
        if (found.second)
        {
            positions.push_back(p);
            parent.push_back(static_cast<int>(parent.size()));
        }
        return found.first->second;
    };
    for (const auto& [a, b] : shortEdges)
    {
        const int ra = findRoot(parent, idOf(a));
        const int rb = findRoot(parent, idOf(b));
        if (ra != rb)
            parent[static_cast<std::size_t>(std::max(ra, rb))] = std::min(ra, rb);
    }

    // Every vertex at a clustered position moves to its cluster's first position.
    std::vector<Point3> vertices = points;
    std::vector<char> moved(vertices.size(), 0);
    for (std::size_t i = 0; i < vertices.size(); ++i)
    {
        const auto found = cluster.find(cornerKey(vertices[i]));
        if (found == cluster.end())
            continue;
        vertices[i] = positions[static_cast<std::size_t>(findRoot(parent, found->second))];
        moved[i] = 1;
    }

    // Triangles with a repeated position go; of the moved ones, pairs on the same three positions
    // with opposite windings go too.
    const std::size_t triangleCount = indices.size() / 3;
    std::vector<char> keep(triangleCount, 1);
    std::vector<std::size_t> touched;
    for (std::size_t t = 0; t < triangleCount; ++t)
    {
        const int* v = &indices[3 * t];
        if (!moved[static_cast<std::size_t>(v[0])] && !moved[static_cast<std::size_t>(v[1])] &&
            !moved[static_cast<std::size_t>(v[2])])
            continue;
        const CornerKey a = cornerKey(vertices[static_cast<std::size_t>(v[0])]);
        const CornerKey b = cornerKey(vertices[static_cast<std::size_t>(v[1])]);
        const CornerKey c = cornerKey(vertices[static_cast<std::size_t>(v[2])]);
        if (a == b || b == c || a == c)
            keep[t] = 0;
        else
            touched.push_back(t);
    }
    dropOpposedPairs(mesh, vertices, touched, keep);
    keepTriangles(mesh, std::move(vertices), keep);
    return static_cast<int>(shortEdges.size());
}

namespace
{

// One coordinate as a float holds it. Through memory: GCC 12's SLP vectorizer drops the round trip
// to float of two neighbouring doubles (x and y) at -O2.
double roundedToFloat(double v)
{
    const volatile float stored = static_cast<float>(v);
    return stored;
}

// The point as a single-precision file holds it.
Point3 asWritten(const Point3& p)
{
    return Point3(roundedToFloat(p.x), roundedToFloat(p.y), roundedToFloat(p.z));
}

constexpr double kDegenerateArea = 1e-12; // mm^2, as countDegenerate

std::uint64_t directedKey(int from, int to);

// Flips, where it can, the edge opposite the corner that lies on it in each flat triangle of
// triangles (position ids, three a triangle; indices the same triangles' vertex indices): the flat
// triangle (a, b, c) with b on the edge c -> a and the neighbour (a, c, d) across it become (a, b, d)
// and (b, c, d). Returns the flips made.
int flipFlatTriangles(std::vector<std::array<int, 3>>& triangles, std::vector<std::array<int, 3>>& indices,
                      const std::vector<Point3>& positions)
{
    const auto at = [&positions](int id) -> const Point3& { return positions[static_cast<std::size_t>(id)]; };
    const auto area = [&at](const std::array<int, 3>& t)
    { return triangleArea(at(t[0]), at(t[1]), at(t[2])); };
    std::vector<std::size_t> flat;
    for (std::size_t t = 0; t < triangles.size(); ++t)
        if (area(triangles[t]) < kDegenerateArea)
            flat.push_back(t);
    if (flat.empty())
        return 0;
    // Directed edge -> its triangle; -1 for an edge two triangles run the same way.
    std::unordered_map<std::uint64_t, int> edgeOf;
    edgeOf.reserve(3 * triangles.size());
    const auto setEdges = [&](std::size_t t, bool add)
    {
        const std::array<int, 3>& v = triangles[t];
        for (std::size_t k = 0; k < 3; ++k)
        {
            const std::uint64_t key = directedKey(v[k], v[(k + 1) % 3]);
            if (!add)
                edgeOf.erase(key);
            else if (!edgeOf.emplace(key, static_cast<int>(t)).second)
                edgeOf[key] = -1;
        }
    };
    for (std::size_t t = 0; t < triangles.size(); ++t)
        setEdges(t, true);
    const auto edgeTriangle = [&edgeOf](int from, int to)
    {
        const auto found = edgeOf.find(directedKey(from, to));
        return found == edgeOf.end() ? -1 : found->second;
    };
    const auto hasEdge = [&edgeOf](int p, int q)
    { return edgeOf.count(directedKey(p, q)) > 0 || edgeOf.count(directedKey(q, p)) > 0; };
    const auto rotate = [](std::array<int, 3>& v, std::size_t by)
    { std::rotate(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(by), v.end()); };

    int flips = 0;
    for (bool again = true; again;)
    {
        again = false;
        for (std::size_t t : flat)
        {
            if (area(triangles[t]) >= kDegenerateArea)
                continue;
            // Turned to (a, b, c) with c -> a the longest edge: b lies on it.
            std::array<int, 3> tv = triangles[t], ti = indices[t];
            std::size_t longest = 0;
            for (std::size_t k = 1; k < 3; ++k)
                if (at(tv[k]).distance(at(tv[(k + 1) % 3])) >
                    at(tv[longest]).distance(at(tv[(longest + 1) % 3])))
                    longest = k;
            rotate(tv, (longest + 1) % 3);
            rotate(ti, (longest + 1) % 3);
            const int a = tv[0], b = tv[1], c = tv[2];
            const int across = edgeTriangle(a, c);
            if (across < 0 || edgeTriangle(c, a) != static_cast<int>(t))
                continue;
            // The neighbour turned to (a, c, d).
            const std::size_t u = static_cast<std::size_t>(across);
            std::array<int, 3> uv = triangles[u], ui = indices[u];
            while (uv[0] != a)
            {
                rotate(uv, 1);
                rotate(ui, 1);
            }
            const int d = uv[2];
            const std::array<int, 3> first{a, b, d}, second{b, c, d};
            if (d == b || hasEdge(b, d) || area(first) < kDegenerateArea || area(second) < kDegenerateArea)
                continue;
            setEdges(t, false);
            setEdges(u, false);
            triangles[t] = first;
            triangles[u] = second;
            indices[t] = {ti[0], ti[1], ui[2]};
            indices[u] = {ti[1], ti[2], ui[2]};
            setEdges(t, true);
            setEdges(u, true);
            ++flips;
            again = true;
        }
    }
    return flips;
}

// The longest edge a flat triangle that no flip mends is collapsed along (mm).
constexpr double kLongestFlatCollapse = 0.05;

} // namespace

namespace detail
{

// A flat triangle left is a fan of flat triangles over points on one line, which no flip mends:
// every flip there leaves another flat triangle. The end that goes has its corners take the other
// end's position and vertex.
int collapseFlatTriangles(std::vector<std::array<int, 3>>& triangles,
                          std::vector<std::array<int, 3>>& indices, const std::vector<Point3>& positions)
{
    const auto at = [&positions](int id) -> const Point3& { return positions[static_cast<std::size_t>(id)]; };
    const auto flat = [&at](const std::array<int, 3>& t)
    { return triangleArea(at(t[0]), at(t[1]), at(t[2])) < kDegenerateArea; };
    std::vector<std::size_t> candidates;
    for (std::size_t t = 0; t < triangles.size(); ++t)
        if (flat(triangles[t]))
            candidates.push_back(t);
    if (candidates.empty())
        return 0;
    std::unordered_map<int, std::vector<std::size_t>> around;
    for (std::size_t t = 0; t < triangles.size(); ++t)
        for (int id : triangles[t])
            around[id].push_back(t);
    std::vector<char> alive(triangles.size(), 1);
    const auto holds = [&triangles](std::size_t t, int id)
    { return std::find(triangles[t].begin(), triangles[t].end(), id) != triangles[t].end(); };
    const auto neighbours = [&](int id)
    {
        std::set<int> out;
        for (std::size_t t : around[id])
            if (alive[t])
                for (int other : triangles[t])
                    if (other != id)
                        out.insert(other);
        return out;
    };
    // The normal of a triangle with one corner at another position.
    const auto normalWith = [&at](const std::array<int, 3>& v, int moved, const Point3& to)
    {
        const auto corner = [&](std::size_t c) -> const Point3& { return v[c] == moved ? to : at(v[c]); };
        return Vector3(corner(0), corner(1)).cross(Vector3(corner(0), corner(2)));
    };
    int removed = 0;
    for (bool again = true; again;)
    {
        again = false;
        // By index: a collapse appends the flat triangles it leaves, which may move the list.
        for (std::size_t next = 0; next < candidates.size(); ++next)
        {
            const std::size_t t = candidates[next];
            if (!alive[t] || !flat(triangles[t]))
                continue;
            const std::array<int, 3> v = triangles[t];
            std::size_t k = 0;
            for (std::size_t e = 1; e < 3; ++e)
                if (at(v[e]).distance(at(v[(e + 1) % 3])) < at(v[k]).distance(at(v[(k + 1) % 3])))
                    k = e;
            const int keep = v[k], gone = v[(k + 1) % 3];
            if (at(keep).distance(at(gone)) > kLongestFlatCollapse)
                continue;
            std::set<int> opposite;
            for (std::size_t s : around[gone])
                if (alive[s] && holds(s, keep))
                    for (int other : triangles[s])
                        if (other != keep && other != gone)
                            opposite.insert(other);
            std::set<int> common;
            const std::set<int> ofKeep = neighbours(keep), ofGone = neighbours(gone);
            std::set_intersection(ofKeep.begin(), ofKeep.end(), ofGone.begin(), ofGone.end(),
                                  std::inserter(common, common.end()));
            common.erase(keep);
            common.erase(gone);
            if (common != opposite)
                continue;
            // A triangle that stays must not turn over (its normal reversed): a fold that leaves every
            // edge as it was. One that becomes flat is collapsed in its turn.
            const auto folds = [&](std::size_t s)
            {
                if (!alive[s] || holds(s, keep) || flat(triangles[s]))
                    return false;
                const Vector3 before = normalWith(triangles[s], gone, at(gone));
                const Vector3 after = normalWith(triangles[s], gone, at(keep));
                return 0.5 * after.length() >= kDegenerateArea && after.dot(before) <= 0.0;
            };
            if (std::any_of(around[gone].begin(), around[gone].end(), folds))
                continue;
            const int vertex = indices[t][k];
            for (std::size_t s : around[gone])
            {
                if (!alive[s])
                    continue;
                if (holds(s, keep))
                {
                    alive[s] = 0;
                    ++removed;
                    continue;
                }
                for (std::size_t c = 0; c < 3; ++c)
                    if (triangles[s][c] == gone)
                    {
                        triangles[s][c] = keep;
                        indices[s][c] = vertex;
                    }
                around[keep].push_back(s);
                if (flat(triangles[s]))
                    candidates.push_back(s);
            }
            around[gone].clear();
            again = true;
        }
    }
    std::size_t out = 0;
    for (std::size_t t = 0; t < triangles.size(); ++t)
        if (alive[t])
        {
            triangles[out] = triangles[t];
            indices[out] = indices[t];
            ++out;
        }
    triangles.resize(out);
    indices.resize(out);
    return removed;
}

} // namespace detail

MeshClosure checkWrittenClosure(const TriangleMesh& mesh)
{
    // The corners of one vertex round alike: the vertices are rounded once and welded as vertices.
    const std::vector<int>& indices = mesh.indexList();
    std::vector<Point3> written;
    written.reserve(mesh.vertexList().size());
    for (const Point3& p : mesh.vertexList())
        written.push_back(asWritten(p));
    return closureOf(
        indices.size() / 3, written.size(),
        [&](std::size_t c) -> const Point3& { return written[static_cast<std::size_t>(indices[c])]; },
        [&indices](std::size_t c) { return static_cast<std::size_t>(indices[c]); }, 0.0);
}

int weldForSinglePrecision(TriangleMesh& mesh, double weldTolerance)
{
    if (!(weldTolerance >= 0.0))
        throw std::invalid_argument("weldForSinglePrecision: weldTolerance must not be negative");
    const std::vector<int>& indices = mesh.indexList();
    const std::size_t count = indices.size() / 3;
    std::vector<Point3> vertices = mesh.vertexList();
    // Each vertex to its weld, corner by corner as checkClosure welds them, rounded; a position id
    // per rounded point (two welds rounding to one point share it).
    std::vector<int> weldOf(vertices.size(), -1);
    std::vector<Point3> weldPoints;
    const auto cornerAt = [&](std::size_t c) -> const Point3&
    { return vertices[static_cast<std::size_t>(indices[c])]; };
    const auto vertexOf = [&indices](std::size_t c) { return static_cast<std::size_t>(indices[c]); };
    int sortedWelds = 0;
    if (weldBySorting(3 * count, cornerAt, vertexOf, weldTolerance, weldOf, sortedWelds))
    {
        // Only equal positions weld: each weld is at its first corner.
        weldPoints.resize(static_cast<std::size_t>(sortedWelds));
        std::vector<char> placed(weldPoints.size(), 0);
        for (std::size_t c = 0; c < 3 * count; ++c)
        {
            const std::size_t weld = static_cast<std::size_t>(weldOf[vertexOf(c)]);
            if (!placed[weld])
            {
                weldPoints[weld] = cornerAt(c);
                placed[weld] = 1;
            }
        }
    }
    else
    {
        std::fill(weldOf.begin(), weldOf.end(), -1);
        Welder welder(weldTolerance);
        for (std::size_t c = 0; c < 3 * count; ++c)
        {
            int& weld = weldOf[vertexOf(c)];
            if (weld < 0)
                weld = welder.add(cornerAt(c));
        }
        weldPoints = welder.points();
    }
    std::unordered_map<CornerKey, int, ExactHash> idOfPoint;
    std::vector<Point3> positions;
    std::vector<int> positionOf(vertices.size(), -1);
    for (std::size_t i = 0; i < vertices.size(); ++i)
    {
        vertices[i] =
            asWritten(weldOf[i] >= 0 ? weldPoints[static_cast<std::size_t>(weldOf[i])] : vertices[i]);
        if (weldOf[i] < 0)
            continue;
        const auto found = idOfPoint.emplace(cornerKey(vertices[i]), static_cast<int>(positions.size()));
        if (found.second)
            positions.push_back(vertices[i]);
        positionOf[i] = found.first->second;
    }

    std::vector<std::array<int, 3>> triangles, kept;
    triangles.reserve(count);
    kept.reserve(count);
    int dropped = 0;
    for (std::size_t t = 0; t < count; ++t)
    {
        const std::array<int, 3> v{indices[3 * t], indices[3 * t + 1], indices[3 * t + 2]};
        const std::array<int, 3> p{positionOf[static_cast<std::size_t>(v[0])],
                                   positionOf[static_cast<std::size_t>(v[1])],
                                   positionOf[static_cast<std::size_t>(v[2])]};
        if (p[0] == p[1] || p[1] == p[2] || p[2] == p[0])
        {
            ++dropped;
            continue;
        }
        triangles.push_back(p);
        kept.push_back(v);
    }
    const int flips = flipFlatTriangles(triangles, kept, positions);
    const int collapsed = detail::collapseFlatTriangles(triangles, kept, positions);
    std::vector<int> flat;
    flat.reserve(3 * kept.size());
    for (const std::array<int, 3>& v : kept)
        flat.insert(flat.end(), v.begin(), v.end());
    replaceTriangles(mesh, std::move(vertices), flat);
    return dropped + flips + collapsed;
}

namespace
{

struct Region
{
    Point3 low, high;
    bool contains(const Point3& p) const
    {
        return p.x >= low.x && p.x <= high.x && p.y >= low.y && p.y <= high.y && p.z >= low.z &&
               p.z <= high.z;
    }
};

std::uint64_t directedKey(int from, int to)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(from)) << 32) |
           static_cast<std::uint32_t>(to);
}

// The simple open cycles of the mesh, as vertex indices of the mesh in the direction their
// triangles use the edges, with their loops. With a region, only triangles with a corner in the
// region grown by two tolerances count, and only cycles wholly inside the region are kept: every
// triangle on an edge with a corner in the region is then among those counted, so those edges are
// open exactly when they are open in the whole mesh.
struct OpenCycle
{
    std::vector<int> vertices;
    OpenLoop loop;
};

std::vector<OpenCycle> openCycles(const TriangleMesh& mesh, double weldTolerance, const Region* region)
{
    std::optional<Region> grown;
    if (region)
    {
        const double by = 2.0 * weldTolerance;
        grown = Region{Point3(region->low.x - by, region->low.y - by, region->low.z - by),
                       Point3(region->high.x + by, region->high.y + by, region->high.z + by)};
    }
    const int vertexCount = mesh.getNumberOfVertices();
    const int triangleCount = mesh.getNumberOfTriangles();
    std::vector<std::array<int, 3>> triangles;
    triangles.reserve(region ? 1024 : static_cast<std::size_t>(triangleCount));
    for (int t = 0; t < triangleCount; ++t)
    {
        std::array<int, 3> v{};
        mesh.getTriangle(t, v[0], v[1], v[2]);
        if (!grown || grown->contains(mesh.getVertex(v[0])) || grown->contains(mesh.getVertex(v[1])) ||
            grown->contains(mesh.getVertex(v[2])))
            triangles.push_back(v);
    }

    Welder welder(weldTolerance);
    std::vector<int> welded(static_cast<std::size_t>(vertexCount), -1);
    std::vector<int> representative;
    const auto weld = [&](int i)
    {
        int& id = welded[static_cast<std::size_t>(i)];
        if (id < 0)
        {
            id = welder.add(mesh.getVertex(i));
            if (id == static_cast<int>(representative.size()))
                representative.push_back(i);
        }
        return id;
    };
    // Directed edge uses between welded vertices; collapsed triangles are left out.
    std::unordered_map<std::uint64_t, int> directed;
    directed.reserve(triangles.size() * 3);
    for (std::array<int, 3>& v : triangles)
    {
        for (int& k : v)
            k = weld(k);
        if (v[0] == v[1] || v[1] == v[2] || v[2] == v[0])
            continue;
        for (int k = 0; k < 3; ++k)
            ++directed[directedKey(v[k], v[(k + 1) % 3])];
    }
    // Open edges: used once one way and never the other. Walked in vertex order, so the cycles
    // come out the same from run to run.
    std::map<int, std::vector<int>> next;
    for (const auto& [key, uses] : directed)
    {
        const int from = static_cast<int>(key >> 32), to = static_cast<int>(key & 0xffffffffu);
        if (uses == 1 && !directed.count(directedKey(to, from)))
            next[from].push_back(to);
    }

    std::vector<OpenCycle> out;
    std::vector<char> visited(welder.points().size(), 0);
    for (const auto& [start, outs] : next)
    {
        if (visited[static_cast<std::size_t>(start)])
            continue;
        std::vector<int> cycle;
        bool simple = true;
        int at = start;
        while (true)
        {
            visited[static_cast<std::size_t>(at)] = 1;
            cycle.push_back(at);
            const auto out = next.find(at);
            if (out == next.end() || out->second.size() != 1)
            {
                simple = false;
                break;
            }
            at = out->second.front();
            if (at == start)
                break;
            if (visited[static_cast<std::size_t>(at)])
            {
                simple = false;
                break;
            }
        }
        if (!simple || cycle.size() < 3)
            continue;

        OpenCycle found;
        OpenLoop& loop = found.loop;
        loop.edgeCount = loop.vertexCount = static_cast<int>(cycle.size());
        loop.low = loop.high = welder.points()[static_cast<std::size_t>(cycle.front())];
        double sum[3] = {0.0, 0.0, 0.0};
        bool inside = true;
        for (int id : cycle)
        {
            const Point3& p = welder.points()[static_cast<std::size_t>(id)];
            inside = inside && (!region || region->contains(p));
            for (int k = 0; k < 3; ++k)
            {
                sum[k] += p[k];
                loop.low[k] = std::min(loop.low[k], p[k]);
                loop.high[k] = std::max(loop.high[k], p[k]);
            }
        }
        if (!inside)
            continue;
        const double n = static_cast<double>(cycle.size());
        loop.centroid = Point3(sum[0] / n, sum[1] / n, sum[2] / n);
        for (int id : cycle)
            found.vertices.push_back(representative[static_cast<std::size_t>(id)]);
        out.push_back(std::move(found));
    }
    return out;
}

// Caps the simple open cycles select accepts.
int capCycles(TriangleMesh& mesh, double weldTolerance, const std::function<bool(const OpenLoop&)>& select,
              const Region* region)
{
    if (!(weldTolerance >= 0.0))
        throw std::invalid_argument("capOpenLoops: weldTolerance must not be negative");
    int closed = 0;
    for (const OpenCycle& c : openCycles(mesh, weldTolerance, region))
    {
        if (select && !select(c.loop))
            continue;
        const std::vector<int>& cycle = c.vertices;
        if (cycle.size() == 3)
            mesh.addTriangle(cycle[2], cycle[1], cycle[0]);
        else
        {
            mesh.addVertex(c.loop.centroid);
            const int centre = mesh.getNumberOfVertices() - 1;
            for (std::size_t k = 0; k < cycle.size(); ++k)
                mesh.addTriangle(cycle[(k + 1) % cycle.size()], cycle[k], centre);
        }
        ++closed;
    }
    return closed;
}

// Arc length along the closed cycle from its first point, divided by the whole length.
std::vector<double> cycleParameters(const TriangleMesh& mesh, const std::vector<int>& cycle)
{
    std::vector<double> s(cycle.size() + 1, 0.0);
    for (std::size_t k = 0; k < cycle.size(); ++k)
        s[k + 1] = s[k] + mesh.getVertex(cycle[k]).distance(mesh.getVertex(cycle[(k + 1) % cycle.size()]));
    if (s.back() > 0.0)
        for (double& v : s)
            v /= s.back();
    return s;
}

// Joins cycles a and b with a strip of triangles wound against their edges; b must run the other
// way round from a, as the rim of a surface across the seam does.
void zipCycles(TriangleMesh& mesh, std::vector<int> a, std::vector<int> b, double weldTolerance)
{
    // Where the rims touch, a strip triangle has two corners on one welded point: it is left out,
    // and its edge along the rim is the rim's own.
    const auto add = [&](int p, int q, int r)
    {
        const auto same = [&](int i, int j)
        {
            const Point3 u = mesh.getVertex(i), v = mesh.getVertex(j);
            return std::fabs(u.x - v.x) <= weldTolerance && std::fabs(u.y - v.y) <= weldTolerance &&
                   std::fabs(u.z - v.z) <= weldTolerance;
        };
        if (!same(p, q) && !same(q, r) && !same(r, p))
            mesh.addTriangle(p, q, r);
    };
    // b reversed runs the way a runs; start it at the point nearest a's first.
    std::reverse(b.begin(), b.end());
    const Point3 a0 = mesh.getVertex(a.front());
    std::size_t nearest = 0;
    for (std::size_t k = 1; k < b.size(); ++k)
        if (mesh.getVertex(b[k]).distance(a0) < mesh.getVertex(b[nearest]).distance(a0))
            nearest = k;
    std::rotate(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(nearest), b.end());
    const std::vector<double> sa = cycleParameters(mesh, a);
    const std::vector<double> sb = cycleParameters(mesh, b);
    const std::size_t na = a.size(), nb = b.size();
    std::size_t i = 0, j = 0;
    while (i < na || j < nb)
    {
        const bool advanceA = j == nb || (i < na && sa[i + 1] <= sb[j + 1]);
        const int ai = a[i % na], bj = b[j % nb];
        if (advanceA)
        {
            add(a[(i + 1) % na], ai, bj);
            ++i;
        }
        else
        {
            add(bj, b[(j + 1) % nb], ai);
            ++j;
        }
    }
}

} // namespace

int capOpenLoops(TriangleMesh& mesh, double weldTolerance, const std::function<bool(const OpenLoop&)>& select)
{
    return capCycles(mesh, weldTolerance, select, nullptr);
}

int capOpenLoopsWithin(TriangleMesh& mesh, const Point3& low, const Point3& high, double weldTolerance,
                       const std::function<bool(const OpenLoop&)>& select)
{
    const Region region{low, high};
    return capCycles(mesh, weldTolerance, select, &region);
}

namespace
{

// stitchOpenLoops, the rims searched among the loops inside region only when one is given.
int stitchCycles(TriangleMesh& mesh, int firstTriangle, double maxGap, double weldTolerance,
                 const Region* region)
{
    if (!(weldTolerance >= 0.0) || !(maxGap >= 0.0))
        throw std::invalid_argument("stitchOpenLoops: tolerances must not be negative");
    const int count = mesh.getNumberOfTriangles();
    if (firstTriangle <= 0 || firstTriangle >= count)
        return 0;
    // Each part's own rims, in vertex indices of the mesh.
    const auto rimsOf = [&](int from, int to)
    {
        TriangleMesh part;
        part.setVertices(mesh.vertexList());
        for (int t = from; t < to; ++t)
        {
            int a = 0, b = 0, c = 0;
            mesh.getTriangle(t, a, b, c);
            part.addTriangle(a, b, c);
        }
        return openCycles(part, weldTolerance, region);
    };
    const std::vector<OpenCycle> first = rimsOf(0, firstTriangle);
    const std::vector<OpenCycle> second = rimsOf(firstTriangle, count);
    // Every point of one cycle within maxGap of a point of the other.
    const auto within = [&](const OpenCycle& from, const OpenCycle& to)
    {
        for (int p : from.vertices)
        {
            double best = std::numeric_limits<double>::max();
            for (int q : to.vertices)
                best = std::min(best, mesh.getVertex(p).distance(mesh.getVertex(q)));
            if (best > maxGap)
                return false;
        }
        return true;
    };
    // The way a cycle turns about its centre; the rims across a seam turn opposite ways.
    const auto turn = [&](const OpenCycle& c)
    {
        Vector3 area(0.0, 0.0, 0.0);
        for (std::size_t k = 0; k < c.vertices.size(); ++k)
        {
            const Vector3 u(mesh.getVertex(c.vertices[k]) - c.loop.centroid);
            const Vector3 v(mesh.getVertex(c.vertices[(k + 1) % c.vertices.size()]) - c.loop.centroid);
            area = area + u.cross(v);
        }
        return area;
    };
    std::vector<char> used(second.size(), 0);
    int stitched = 0;
    for (const OpenCycle& x : first)
        for (std::size_t y = 0; y < second.size(); ++y)
        {
            if (used[y] || turn(x).dot(turn(second[y])) >= 0.0 || !within(x, second[y]) ||
                !within(second[y], x))
                continue;
            zipCycles(mesh, x.vertices, second[y].vertices, weldTolerance);
            used[y] = 1;
            ++stitched;
            break;
        }
    return stitched;
}

} // namespace

int stitchOpenLoops(TriangleMesh& mesh, int firstTriangle, double maxGap, double weldTolerance)
{
    return stitchCycles(mesh, firstTriangle, maxGap, weldTolerance, nullptr);
}

int stitchOpenLoopsWithin(TriangleMesh& mesh, int firstTriangle, const Point3& low, const Point3& high,
                          double maxGap, double weldTolerance)
{
    const Region region{low, high};
    return stitchCycles(mesh, firstTriangle, maxGap, weldTolerance, &region);
}

bool orientOutward(TriangleMesh& mesh, int firstTriangle, double weldTolerance)
{
    if (!(weldTolerance >= 0.0))
        throw std::invalid_argument("orientOutward: weldTolerance must not be negative");
    const int count = mesh.getNumberOfTriangles();
    if (firstTriangle < 0 || firstTriangle >= count)
        return false;
    TriangleMesh part;
    part.setVertices(mesh.vertexList());
    for (int t = firstTriangle; t < count; ++t)
    {
        int a = 0, b = 0, c = 0;
        mesh.getTriangle(t, a, b, c);
        part.addTriangle(a, b, c);
    }
    const auto volume = [](const Point3& a, const Point3& b, const Point3& c)
    {
        return (a.x * (b.y * c.z - b.z * c.y) - a.y * (b.x * c.z - b.z * c.x) +
                a.z * (b.x * c.y - b.y * c.x)) /
               6.0;
    };
    double total = 0.0;
    for (int t = 0; t < part.getNumberOfTriangles(); ++t)
    {
        int a = 0, b = 0, c = 0;
        part.getTriangle(t, a, b, c);
        total += volume(part.getVertex(a), part.getVertex(b), part.getVertex(c));
    }
    // The fans that would close the open loops, wound as capOpenLoops winds them.
    for (const OpenCycle& cycle : openCycles(part, weldTolerance, nullptr))
        for (std::size_t k = 0; k < cycle.vertices.size(); ++k)
            total += volume(part.getVertex(cycle.vertices[(k + 1) % cycle.vertices.size()]),
                            part.getVertex(cycle.vertices[k]), cycle.loop.centroid);
    if (total >= 0.0)
        return false;
    for (int t = firstTriangle; t < count; ++t)
    {
        int a = 0, b = 0, c = 0;
        mesh.getTriangle(t, a, b, c);
        mesh.setTriangle(t, a, c, b);
    }
    return true;
}

} // namespace KTV
