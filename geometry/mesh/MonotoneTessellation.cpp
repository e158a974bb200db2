/*
 * Fills a monotone opening of a mesh with triangles whose inner edges are cut to about a given
 * length. tesselateMonothonePolygonSubdivide has sweepTriangulate cut the polygon into a strip of
 * coarse triangles on a scratch mesh, then walks that strip in order. It carries one vertex chain,
 * the last diagonal crossed with its cut points, and zipChains joins it to the chain of the next
 * diagonal. This needs consecutive coarse triangles to share an edge. PlaneClearance remembers the
 * points taken so far, so that cut points keep their distance.
 */
#include "geometry/mesh/MonotoneTessellation.h"

#include "geometry/mesh/TriangleMesh.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/vocabulary/Line.h"
#include "services/Logger.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace KTV
{

namespace
{
const Logger& polygonLogger()
{
    static const std::shared_ptr<Logger> logger = std::make_shared<Logger>("morvane.math.polygon");
    return *logger;
}

double coordinate(const TriangleMesh& mesh, int vertex, int axis, const Transformer* transform)
{
    const Point3 p = mesh.getVertex(vertex);
    if (!transform)
        return p[axis];
    const int row = axis == 0 ? 0 : (axis == 1 ? 1 : 2);
    const double* m = transform->m + 4 * row;
    return m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3];
}

bool areNeighbours(int pi, int pj, int n)
{
    return pi - pj == 1 || pj - pi == 1 || (pi == 0 && pj == n - 1) || (pj == 0 && pi == n - 1);
}

bool isChainEnds(int i, int j, const std::vector<int>& chain)
{
    return !chain.empty() &&
           ((i == chain.front() && j == chain.back()) || (j == chain.front() && i == chain.back()));
}

// Cut points closer than this (mm) in the plane of the sweep to a vertex of the opening or to an
// earlier cut point would be joined to it by a reader welding corners 1e-4 mm apart on each axis
// (the plane distance holds when a cap is projected onto its surface along the third axis).
constexpr double kCutPointGap = 2.5e-4;

// Points in the plane of two axes (after the sweep's transform when there is one), found by
// their cells kCutPointGap wide.
class PlaneClearance
{
public:
    PlaneClearance(int u, int v, const Transformer* transform) : m_u(u), m_v(v), m_transform(transform) {}

    bool isClear(const Point3& point) const
    {
        const Point3 p = mapped(point);
        const std::int64_t cu = cell(p[m_u]), cv = cell(p[m_v]);
        // A cell is as wide as the gap, so a point nearer than the gap lies in the same cell or
        // one of its eight neighbours, and nine lookups are enough. A point exactly kCutPointGap
        // away is clear.
        for (std::int64_t du = -1; du <= 1; ++du)
            for (std::int64_t dv = -1; dv <= 1; ++dv)
            {
                const auto found = m_cells.find(key(cu + du, cv + dv));
                if (found == m_cells.end())
                    continue;
                for (const Point3& q : found->second)
                    if (std::hypot(p[m_u] - q[m_u], p[m_v] - q[m_v]) < kCutPointGap)
                        return false;
            }
        return true;
    }
    void add(const Point3& point)
    {
        const Point3 p = mapped(point);
        m_cells[key(cell(p[m_u]), cell(p[m_v]))].push_back(p);
    }

private:
    Point3 mapped(const Point3& p) const
    {
        if (!m_transform)
            return p;
        const double* m = m_transform->m;
        return Point3(m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3],
                      m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7],
                      m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11]);
    }
    // Floor, not truncation: -0.0001 belongs to cell -1 and 0.0001 to cell 0, where truncation
    // would make cell 0 twice as wide.
    static std::int64_t cell(double x) { return static_cast<std::int64_t>(std::floor(x / kCutPointGap)); }
    static std::uint64_t key(std::int64_t a, std::int64_t b)
    {
        return (static_cast<std::uint64_t>(a) * 0x9E3779B97F4A7C15ull) ^ static_cast<std::uint64_t>(b);
    }

    int m_u, m_v;
    const Transformer* m_transform;
    std::unordered_map<std::uint64_t, std::vector<Point3>> m_cells;
};

// The inner points subdivideEdge would add on the diagonal from i to j, less those that are not
// clear of the points taken so far: where a flat run of the opening lies across the sweep, the
// sweep fans from one vertex along nearly collinear ones and the cut points of those nearly
// coincident diagonals would fold together.
std::vector<Point3> clearCutPoints(const TriangleMesh& mesh, int i, int j, double maxEdgeLength,
                                   PlaneClearance& taken)
{
    std::vector<Point3> points;
    if (i - j <= 1 && j - i <= 1)
        return points;
    const Point3 a = mesh.getVertex(i);
    const Point3 b = mesh.getVertex(j);
    // The same rounding as in subdivideEdge: with maxEdgeLength 1 a length of 2.5 gives 2.999 and
    // so 2 pieces, a length of 2.6 gives 3.099 and so 3 pieces, with inner points at 1/3 and 2/3.
    const int k = static_cast<int>((0.499 * maxEdgeLength + a.distance(b)) / maxEdgeLength);
    const Line line(a, b);
    for (int s = 1; s < k; ++s)
    {
        const Point3 p = line.getPointAt(static_cast<double>(s) / k);
        // A point left out does not move the others, so the piece around it becomes longer than k
        // asks for. An accepted point is added at once and so counts against the rest of this
        // diagonal and against later ones.
        if (!taken.isClear(p))
            continue;
        taken.add(p);
        points.push_back(p);
    }
    return points;
}

} // namespace

bool sweepTriangulate(TriangleMesh& mesh, const std::vector<int>& polygon, int axis,
                      const Transformer* transform)
{
    const int n = static_cast<int>(polygon.size());
    if (n < 3)
        return false;
    std::vector<double> key(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        key[static_cast<std::size_t>(i)] =
            coordinate(mesh, polygon[static_cast<std::size_t>(i)], axis, transform);
    std::vector<int> sorted(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        sorted[static_cast<std::size_t>(i)] = i;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&key](int a, int b)
                     { return key[static_cast<std::size_t>(a)] < key[static_cast<std::size_t>(b)]; });

    // Each corner has one polygon edge coming in and one going out. The flags, kept by polygon
    // position, tell which of the two already belong to a triangle; a corner with both used up is
    // finished.
    std::vector<char> edgeIn(static_cast<std::size_t>(n), 0), edgeOut(static_cast<std::size_t>(n), 0);
    // The window holds the polygon positions of the sweep's open corners, -1 marking a free slot.
    // Take a quad whose sweep order is 0, 1, 3, 2. The first triangle 0 1 3 uses the edges 0-1 and
    // 3-0, so 0 is finished and makes room for 2, and the second triangle is 1 2 3.
    int window[3] = {sorted[0], sorted[1], -1};
    for (int s = 2; s < n; ++s)
    {
        int* empty = std::find(window, window + 3, -1);
        // One slot must be free, no more: had two corners retired at once before the end, the next
        // one would have a single partner left.
        if (empty == window + 3 || std::count(window, window + 3, -1) != 1)
            return false;
        *empty = sorted[static_cast<std::size_t>(s)];
        // Ascending positions give the triangle the winding of the polygon, whatever order the
        // sweep met its corners in.
        std::sort(window, window + 3);
        const int w0 = window[0], w1 = window[1], w2 = window[2];
        mesh.addTriangle(polygon[static_cast<std::size_t>(w0)], polygon[static_cast<std::size_t>(w1)],
                         polygon[static_cast<std::size_t>(w2)]);
        if (w1 == w0 + 1)
            edgeIn[static_cast<std::size_t>(w1)] = edgeOut[static_cast<std::size_t>(w0)] = 1;
        if (w2 == w1 + 1)
            edgeIn[static_cast<std::size_t>(w2)] = edgeOut[static_cast<std::size_t>(w1)] = 1;
        if (w0 == 0 && w2 == n - 1)
            edgeIn[0] = edgeOut[static_cast<std::size_t>(n - 1)] = 1;
        bool retired = false;
        for (int& w : window)
            if (edgeIn[static_cast<std::size_t>(w)] && edgeOut[static_cast<std::size_t>(w)])
            {
                w = -1;
                retired = true;
            }
        if (!retired)
            return false;
    }
    return true;
}

int subdivideEdge(TriangleMesh& mesh, int i, int j, double maxEdgeLength)
{
    if (i - j <= 1 && j - i <= 1)
    {
        polygonLogger().debug(" subdivideEdge: should not be here");
        return 0;
    }
    const Point3 a = mesh.getVertex(i);
    const Point3 b = mesh.getVertex(j);
    const double d = a.distance(b);
    const int k = static_cast<int>((0.499 * maxEdgeLength + d) / maxEdgeLength);
    const Line line(a, b);
    for (int s = 1; s < k; ++s)
        mesh.addVertex(line.getPointAt(static_cast<double>(s) / k));
    return k > 1 ? k - 1 : 0;
}

bool zipChains(const std::vector<int>& chainA, const std::vector<int>& chainB, int axis, TriangleMesh& mesh,
               const Transformer* transform)
{
    std::vector<int> a = chainA, b = chainB;
    const int n = static_cast<int>(a.size()), m = static_cast<int>(b.size());
    if (n < 2 || m < 2)
        return false;
    // Both chains are turned, as copies, to start at the vertex they share; the steps below build
    // on index 0 being the same vertex in both.
    if (b[0] != a[0])
    {
        if (a[0] == b.back())
            std::reverse(b.begin(), b.end());
        else if (b[0] == a.back())
            std::reverse(a.begin(), a.end());
        else if (a.back() == b.back())
        {
            std::reverse(a.begin(), a.end());
            std::reverse(b.begin(), b.end());
        }
        else
            return false;
    }
    std::vector<double> pa(static_cast<std::size_t>(n)), pb(static_cast<std::size_t>(m));
    for (int i = 0; i < n; ++i)
        pa[static_cast<std::size_t>(i)] = coordinate(mesh, a[static_cast<std::size_t>(i)], axis, transform);
    for (int j = 0; j < m; ++j)
        pb[static_cast<std::size_t>(j)] = coordinate(mesh, b[static_cast<std::size_t>(j)], axis, transform);
    // The way chain a runs along the axis sets the corner order of the triangles here. A falling
    // chain takes the mirrored order, so that the winding does not depend on whether the shared
    // vertex is the low or the high end.
    const bool ascending = pa[0] <= pa[static_cast<std::size_t>(n - 1)];
    auto A = [&a](int i) { return a[static_cast<std::size_t>(i)]; };
    auto B = [&b](int j) { return b[static_cast<std::size_t>(j)]; };
    // The chains meet in one vertex here, so the strip begins with a single triangle over it. Each
    // later step adds one more, n + m - 3 in all: chains of 4 and 3 vertices give 4.
    if (ascending)
        mesh.addTriangle(A(1), B(1), A(0));
    else
        mesh.addTriangle(B(1), A(1), A(0));
    int i = 1, j = 1;
    for (;;)
    {
        if (i >= n - 1 && j >= m - 1)
            break;
        // Steps to whichever next vertex comes first along the axis, so the two chains advance
        // level with each other; a tie goes to chain a. A chain at its end waits while the other
        // catches up.
        bool advanceA;
        if (i == n - 1)
            advanceA = false;
        else if (j == m - 1)
            advanceA = true;
        else if (ascending)
            advanceA = pa[static_cast<std::size_t>(i + 1)] <= pb[static_cast<std::size_t>(j + 1)];
        else
            advanceA = pa[static_cast<std::size_t>(i + 1)] >= pb[static_cast<std::size_t>(j + 1)];
        if (advanceA)
        {
            if (ascending)
                mesh.addTriangle(A(i + 1), B(j), A(i));
            else
                mesh.addTriangle(B(j), A(i + 1), A(i));
            ++i;
        }
        else
        {
            if (ascending)
                mesh.addTriangle(A(i), B(j + 1), B(j));
            else
                mesh.addTriangle(B(j + 1), A(i), B(j));
            ++j;
        }
    }
    return true;
}

bool isInnerDiagonal(int i, int j, int n, const int* position, const std::vector<int>& chain)
{
    if (areNeighbours(position[i], position[j], n))
        return false;
    return !isChainEnds(i, j, chain);
}

bool tesselateMonothonePolygonSubdivide(TriangleMesh& mesh, const std::vector<int>& polygon, int sweepAxis,
                                        int zipAxis, double maxEdgeLength, std::vector<int>* newVertices,
                                        const Transformer* transform, TriangleMesh* out)
{
    TriangleMesh& target = out ? *out : mesh;
    if (newVertices)
        newVertices->clear();
    TriangleMesh coarse;
    coarse.shareVertices(&mesh.vertexList());
    if (!sweepTriangulate(coarse, polygon, sweepAxis, transform))
        return false;

    const int n = static_cast<int>(polygon.size());
    std::vector<int> position(static_cast<std::size_t>(mesh.getNumberOfVertices()), -1);
    for (int p = 0; p < n; ++p)
    {
        const int v = polygon[static_cast<std::size_t>(p)];
        if (v >= 0 && v < static_cast<int>(position.size()))
            position[static_cast<std::size_t>(v)] = p;
    }
    auto pos = [&position](int v)
    { return v >= 0 && v < static_cast<int>(position.size()) ? position[static_cast<std::size_t>(v)] : -1; };
    auto neighbours = [&](int u, int v) { return areNeighbours(pos(u), pos(v), n); };

    int a, b, c;
    coarse.getTriangle(0, a, b, c);
    // The walk starts from a polygon edge of the first coarse triangle. The sweep finishes a
    // corner with that triangle, so both polygon edges of this corner are in it.
    std::vector<int> chain;
    if (neighbours(a, b))
        chain = {a, b};
    else if (neighbours(b, c))
        chain = {b, c};
    else if (neighbours(a, c))
        chain = {a, c};
    else
    {
        polygonLogger().info("tesselateMonothonePolygonSubdivide: cannot find boundary edge");
        return false;
    }

    PlaneClearance taken(sweepAxis, zipAxis, transform);
    for (int v : polygon)
        taken.add(mesh.getVertex(v));

    // Positions of every vertex the inner-diagonal test may see.
    std::vector<int> positionTable(position);
    for (int t = 0; t < coarse.getNumberOfTriangles(); ++t)
    {
        coarse.getTriangle(t, a, b, c);
        // Looks for the edge leading on to the next coarse triangle: neither a polygon edge nor
        // the diagonal the chain lies on. In the last triangle there is none and from stays -1.
        int from = -1, to = -1;
        if (!neighbours(a, b) && !isChainEnds(a, b, chain))
        {
            from = a;
            to = b;
        }
        else if (!neighbours(b, c) && !isChainEnds(b, c, chain))
        {
            from = b;
            to = c;
        }
        else if (pos(c) >= 0 && pos(a) >= 0 && isInnerDiagonal(c, a, n, positionTable.data(), chain))
        {
            from = c;
            to = a;
        }
        // Without such an edge the triangle closes the strip, and next becomes a plain polygon
        // edge, uncut, that shares an end with the chain; zipChains needs that common end.
        std::vector<int> next;
        if (from >= 0)
        {
            const std::vector<Point3> cuts = clearCutPoints(target, from, to, maxEdgeLength, taken);
            next.push_back(from);
            for (const Point3& p : cuts)
            {
                target.addVertex(p);
                const int v = target.getNumberOfVertices() - 1;
                next.push_back(v);
                if (newVertices)
                    newVertices->push_back(v);
            }
            next.push_back(to);
        }
        else if (a == chain.front() || a == chain.back())
            next = {b, c};
        else if (b == chain.front() || b == chain.back())
            next = {c, a};
        else
            next = {a, b};
        if (!zipChains(chain, next, zipAxis, target, nullptr))
        {
            polygonLogger().info("tesselateMonothonePolygonSubdivide: cannot tesselate subdivided triangle");
            return false;
        }
        // The next strip starts from the very indices this one ended on, cut points included, so
        // no crack or loose vertex is left along the diagonal.
        chain.swap(next);
    }
    return true;
}

} // namespace KTV
