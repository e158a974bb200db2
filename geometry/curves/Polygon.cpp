/*
 * Holds the contour operations on a point list: measuring, containment, resampling, overlap and
 * triangulation. Containment and orientation look at x and z, while distances use the full points.
 * Most edge loops pair the last point with the first, so a contour works with or without a
 * repeated closing point. matchContourSampling chains orientation, extreme-point searches and
 * resampleSpan, whose edits shift indices, so extremes are searched again between steps.
 * overlapPolygons joins vertex runs found with containsXZ.
 */
#include "geometry/curves/Polygon.h"

#include "geometry/curves/Polyline.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/vocabulary/Line.h"
#include "geometry/vocabulary/LineSegment.h"
#include "geometry/vocabulary/PointListMeasures.h"
#include "geometry/vocabulary/Vector3.h"

#include <algorithm>
#include <cmath>

namespace KTV
{

namespace
{
const double tolerance = 1e-6;
const double largestFloat = 3.4028234663852886e38;

// Stepping over a contour stored with its first point repeated at the end.
int successor(int i, int n)
{
    // With n = 5, points 0 and 4 coincide, so 4 is followed by 1; going to 0 would visit the same
    // place twice.
    return (i >= n - 1) ? (n > 1 ? 1 : 0) : i + 1;
}
int predecessor(int i, int n)
{
    return (i <= 1) ? n - 1 : i - 1;
}
} // namespace

void Polygon::erase(iterator position)
{
    if (m_points.empty())
        return;
    // Erasing at end() is undefined for a vector, so that position is mapped to the last point.
    if (position == m_points.end())
        m_points.pop_back();
    else
        m_points.erase(position);
}

Point3& Polygon::getPointClamped(int i)
{
    const int last = size() - 1;
    return m_points[static_cast<std::size_t>(std::max(0, std::min(i, last)))];
}

void Polygon::appendPolyline(const Polyline& line)
{
    const std::vector<Point3> points = line.getPoints();
    m_points.insert(m_points.end(), points.begin(), points.end());
    m_closed = line.isClosed();
}

void Polygon::reverse()
{
    std::reverse(m_points.begin(), m_points.end());
}

bool Polygon::firstLastDiffer() const
{
    return m_points.size() >= 2 && m_points.front().distance(m_points.back()) > tolerance;
}

void Polygon::open()
{
    // The size test ends the loop: firstLastDiffer is also false for a single point, which would
    // otherwise be popped too.
    while (m_points.size() >= 2 && !firstLastDiffer())
        m_points.pop_back();
}

void Polygon::transform(const Transformer& t)
{
    const double* m = t.m;
    for (Point3& p : m_points)
    {
        // The old coordinates are saved because p.x is overwritten before the y and z rows need
        // it.
        const double x = p.x, y = p.y, z = p.z;
        p.x = m[0] * x + m[1] * y + m[2] * z + m[3];
        p.y = m[4] * x + m[5] * y + m[6] * z + m[7];
        p.z = m[8] * x + m[9] * y + m[10] * z + m[11];
    }
}

double Polygon::closestPoint(const Point3& p, Point3& out) const
{
    int index = 0;
    return closestPoint(p, out, index);
}

double Polygon::closestPoint(const Point3& p, Point3& out, int& index) const
{
    double best = 0.0;
    for (std::size_t i = 0; i < m_points.size(); ++i)
    {
        const double d = m_points[i].distance(p);
        if (i == 0 || d < best)
        {
            best = d;
            index = static_cast<int>(i);
        }
    }
    out = m_points[static_cast<std::size_t>(index)];
    return best;
}

double Polygon::minVertexDistance(const Polygon& other) const
{
    // Stays 0 when this polygon has no points. Edges are not considered, so contours that cross
    // between vertices still give a positive distance.
    double best = 0.0;
    Point3 unused;
    for (std::size_t i = 0; i < m_points.size(); ++i)
    {
        const double d = other.closestPoint(m_points[i], unused);
        if (i == 0 || d < best)
            best = d;
    }
    return best;
}

int Polygon::getMaxPoint(int axis, Point3& out) const
{
    int index = 0;
    for (std::size_t i = 1; i < m_points.size(); ++i)
        if (m_points[i][axis] > m_points[static_cast<std::size_t>(index)][axis])
            index = static_cast<int>(i);
    out = m_points[static_cast<std::size_t>(index)];
    return index;
}

int Polygon::getMinPoint(int axis, Point3& out) const
{
    int index = 0;
    for (std::size_t i = 1; i < m_points.size(); ++i)
        if (m_points[i][axis] < m_points[static_cast<std::size_t>(index)][axis])
            index = static_cast<int>(i);
    out = m_points[static_cast<std::size_t>(index)];
    return index;
}

bool Polygon::containsXZ(const Point3& p) const
{
    const std::size_t n = m_points.size();
    if (!m_closed || n < 3)
        return false;
    bool inside = false;
    for (std::size_t i = 0; i < n; ++i)
    {
        const Point3& a = m_points[i];
        const Point3& b = m_points[(i + 1) % n];
        // Counts edges crossed on the side of smaller x. Each edge excludes its lower z end and
        // includes its upper one, so a contour passing through a vertex at p.z counts once, and
        // edges of constant z are skipped, which keeps b.z - a.z from being 0. For the square 0..2
        // in x and z, the point (1, 1) passes just the edge at x = 0, so it is inside.
        if ((a.z < p.z && p.z <= b.z) || (b.z < p.z && p.z <= a.z))
            if (p.x > a.x + (p.z - a.z) / (b.z - a.z) * (b.x - a.x))
                inside = !inside;
    }
    return inside;
}

int Polygon::getOrientation() const
{
    if (m_points.size() < 3)
        return 0;
    std::size_t n = m_points.size();
    if (m_points.front().distance(m_points.back()) <= tolerance)
        --n;
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i)
    {
        const Point3& cur = m_points[i];
        const Point3& next = m_points[(i + 1) % n];
        // Signed trapezoid area under the edge. Turning from x towards z gives a negative sum: the
        // unit square (0, 0), (1, 0), (1, 1), (0, 1) in x and z yields -1.
        sum += (next.x - cur.x) * (next.z + cur.z) * 0.5;
    }
    return sum > 0.0 ? 1 : (sum < 0.0 ? -1 : 0);
}

void Polygon::intersectSegment(const LineSegment& seg, std::vector<Point3>& hits) const
{
    const std::size_t n = m_points.size();
    for (std::size_t i = 0; i < n; ++i)
    {
        const LineSegment edge(m_points[i], m_points[(i + 1) % n]);
        Point3 point;
        if (seg.intersect(edge, point))
            hits.push_back(point);
    }
}

double distanceToPolygon(Point3 p, Polygon poly)
{
    const std::vector<Point3>& points = poly.getPoints();
    const std::size_t n = points.size();
    double best = largestFloat;
    for (std::size_t i = 0; i < n; ++i)
    {
        const Point3& a = points[i];
        const Point3& b = points[(i + 1) % n];
        double d;
        // Covers a repeated closing point and a one-point polygon, whose single edge joins the
        // point to itself.
        if (a.distance(b) == 0.0)
            d = a.distance(p); // a zero-length edge has no line
        else
        {
            const Line line(a, b);
            const double u = line.getParameter(p);
            // A parameter outside 0..1 means the nearest spot on the line lies beyond an end, so
            // the distance to that end counts instead.
            d = u < 0.0 ? a.distance(p) : (u > 1.0 ? b.distance(p) : line.distance(p));
        }
        if (d < best)
            best = d;
    }
    return best;
}

double minDistanceToContour(const std::vector<Point3>& points, const Polygon& contour)
{
    double best = largestFloat;
    for (const Point3& p : points)
        best = std::min(best, distanceToPolygon(p, contour));
    return best;
}

int Polygon::resampleSpan(int first, int last, int segments)
{
    const int s = std::max(first, 0);
    const int e = std::min(last, size() - 1);
    // An empty or backward span, or fewer than two segments, leaves the points alone;
    // matchContourSampling relies on this to skip spans.
    if (e - s < 1 || segments < 2)
        return 0;
    // Steps are even in index, not in length. For a span from 2 to 5 in 2 segments the step is
    // 1.5, so the one new point lies midway between points 3 and 4.
    const double step = static_cast<double>(e - s) / segments;
    std::vector<Point3> result(m_points.begin(), m_points.begin() + s + 1);
    for (int k = 1; k < segments; ++k)
    {
        const double w = k * step;
        const double whole = std::floor(w);
        const int i = s + static_cast<int>(whole);
        const double f = w - whole;
        const Point3& a = m_points[static_cast<std::size_t>(i)];
        // Index i + 1 stays within the span because k < segments keeps w below e - s.
        const Point3& b = m_points[static_cast<std::size_t>(i + 1)];
        result.emplace_back(a * (1.0 - f) + b * f);
    }
    result.insert(result.end(), m_points.begin() + e, m_points.end());
    m_points.swap(result);
    return size();
}

void matchContourSampling(std::vector<Point3> reference, std::vector<Point3>* target)
{
    if (!target || target->empty() || reference.empty())
        return;
    Polygon r(reference, true);
    Polygon t(*target, true);
    if (!t.firstLastDiffer())
        t.open();
    if (!r.firstLastDiffer())
        r.open();
    // Both contours are brought to orientation -1, turning from x towards z, so that the largest
    // x, largest z and smallest x follow one another in the order the spans below expect.
    if (t.getOrientation() == 1)
        t.reverse();
    if (r.getOrientation() == 1)
        r.reverse();
    Point3 unused;
    auto nextIndex = [&t](int i) { return i + 1 > t.size() - 1 ? 0 : i + 1; };

    const int b = r.getMaxPoint(0, unused);
    int c = t.getMaxPoint(0, unused);
    // A span from 0 to 0 has no segment to divide, so the end moves on one point; the later steps
    // do the same when two extremes coincide.
    if (c == 0)
        c = t.size() > 1 ? 1 : 0;
    // Using b segments puts the target's largest x at index b, as in the reference.
    t.resampleSpan(0, c, b);

    const int d = r.getMaxPoint(2, unused);
    const int e = t.getMaxPoint(0, unused);
    int f = t.getMaxPoint(2, unused);
    if (e == f)
        f = nextIndex(f);
    t.resampleSpan(e, f, d < b ? 0 : d - b);

    const int g = r.getMinPoint(0, unused);
    const int l = t.getMaxPoint(2, unused);
    int m = t.getMinPoint(0, unused);
    if (l == m)
        m = nextIndex(m);
    t.resampleSpan(l, m, g < d ? 0 : g - d);

    const int rIndex = t.getMinPoint(0, unused);
    int last = t.size() - 1;
    if (rIndex == last)
        last = 0;
    t.resampleSpan(rIndex, last, std::max(0, (r.size() - 1) - g));

    // Brings the count to that of the reference even if a span was skipped. When each span was
    // resampled the step is 1 and the points stay put: reference extremes at 2, 5 and 9 of 12
    // points give 2 + 3 + 4 + 2 = 11 segments.
    t.resampleSpan(0, t.size() - 1, r.size() - 1);
    // The result ends with its first point repeated, so it holds one point more than the opened
    // reference.
    if (t.firstLastDiffer())
        t.addPoint(t.getFirstPoint());
    *target = t.getPoints();
}

void overlapPolygons(Polygon& a, Polygon& b, Polygon& out)
{
    if (a.size() == 0 || b.size() == 0)
    {
        out.clear();
        return;
    }
    // Equal turning directions let the run of b continue where the run of a leaves b; opposite
    // ones would join the two runs the wrong way round.
    if (a.getOrientation() < 0)
        a.reverse();
    if (b.getOrientation() < 0)
        b.reverse();
    const int n = a.size();
    const int m = b.size();
    auto inB = [&](int i) { return b.containsXZ(a.getPoint(i)); };
    auto inA = [&](int j) { return a.containsXZ(b.getPoint(j)); };
    auto removeLast = [&out]()
    {
        if (out.size() > 0)
            out.erase(out.end());
    };
    auto copyWhole = [&out](const Polygon& from)
    {
        for (const Point3& p : from.getPoints())
            out.addPoint(p);
        out.setClosed(from.isClosed());
    };

    int start = 0;
    if (inB(0))
    {
        // Point 0 may lie in the middle of an inside run, so the walk starts at the first outside
        // point to meet that run from its beginning.
        while (start < n && inB(start))
            ++start;
        if (start == n)
        {
            copyWhole(a);
            return;
        }
    }

    // Walk a for its first run inside b.
    const int stop = predecessor(start, n);
    bool foundRun = false;
    for (int cur = start;;)
    {
        if (cur == stop)
            break;
        if (!inB(cur))
        {
            cur = successor(cur, n);
            continue;
        }
        // The run is trimmed at both ends: if points 3 to 7 are inside, 4 to 7 are added and
        // removeLast then drops 7.
        cur = successor(cur, n);
        while (inB(cur) && cur != stop)
        {
            out.addPoint(a.getPoint(cur));
            cur = successor(cur, n);
        }
        removeLast();
        foundRun = true;
        break;
    }
    if (!foundRun)
    {
        // No usable run of a was found, so b is either taken whole or not at all, judged by its
        // first point alone.
        if (inA(0))
            copyWhole(b);
        return;
    }

    // The run of b inside a.
    int c = 0;
    if (inA(0))
    {
        while (c < m && inA(c))
            ++c;
        // With b wholly inside a there is no entry point to start from, so out keeps just the run
        // of a.
        if (c == m)
            return;
    }
    const int p = predecessor(c, m);
    while (!inA(c) && c != p)
        c = successor(c, m);
    c = successor(c, m);
    if (c == p)
        return;
    while (inA(c) && c != p)
    {
        out.addPoint(b.getPoint(c));
        c = successor(c, m);
    }
    removeLast();
}

int Polygon::tesselate(TriangleMesh& mesh, const Vector3* normal, int levels) const
{
    int k = size();
    const bool repeated = k >= 2 && m_points.front().distance(m_points.back()) <= tolerance;
    if (repeated)
        --k;
    // Returns before the mesh is touched.
    if (k < 3)
        return -1;
    const Point3 c = getBoundingBoxCenter(m_points);
    bool reversed = false;
    if (normal)
    {
        const Vector3 e1(m_points[0], m_points[1]);
        const Vector3 e2(m_points[0], c);
        // Compares the given normal with the winding seen from the first edge and the centre; the
        // small margin keeps the stored winding when the two are nearly perpendicular.
        reversed = normal->dot(e1.cross(e2)) < -1e-6;
    }
    mesh.setVertices(std::vector<Point3>(m_points.begin(), m_points.begin() + k));
    for (int i = 1; i < levels; ++i)
        for (int j = 0; j < k; ++j)
        {
            const Point3& p = m_points[static_cast<std::size_t>(j)];
            const Vector3 towards(p, c);
            const double length = towards.length();
            // Ring i lies i / levels of the way to the centre, so with 3 levels the rings sit at
            // one and two thirds.
            mesh.addVertex(Point3(p + towards.getNormalized() * (length / levels * i)));
        }
    // Ring i occupies indices i * k to i * k + k - 1 and the centre takes index h. With k = 4 and
    // 3 levels the rings are 0..3, 4..7 and 8..11, and the centre is 12. The triangles depend on
    // this order of insertion.
    const int h = levels >= 2 ? levels * k : k;
    mesh.addVertex(c);
    for (int t = 0; t + 2 <= levels; ++t)
    {
        const int o = t * k;
        for (int j = 0; j + 2 <= k; ++j)
        {
            const int v = o + j;
            if (reversed)
            {
                mesh.addTriangle(v, v + k + 1, v + 1);
                mesh.addTriangle(v, v + k, v + k + 1);
            }
            else
            {
                mesh.addTriangle(v, v + 1, v + k + 1);
                mesh.addTriangle(v, v + k + 1, v + k);
            }
        }
        // Closes the band between its last and first points. For k = 4 in the outer band, last is
        // 3, last + 1 = 4 starts the next ring and last + k = 7 ends it, giving (3, 0, 4) and (3,
        // 4, 7).
        const int last = o + k - 1;
        if (reversed)
        {
            mesh.addTriangle(last, last + 1, o);
            mesh.addTriangle(last, last + k, last + 1);
        }
        else
        {
            mesh.addTriangle(last, o, last + 1);
            mesh.addTriangle(last, last + 1, last + k);
        }
    }
    // The innermost ring is joined to the centre by k triangles, the last of which wraps round to
    // l0. With one level or fewer this ring is the contour itself.
    const int l0 = h - k;
    for (int i = l0; i + 2 <= h; ++i)
    {
        if (reversed)
            mesh.addTriangle(i, h, i + 1);
        else
            mesh.addTriangle(i, i + 1, h);
    }
    if (reversed)
        mesh.addTriangle(h - 1, h, l0);
    else
        mesh.addTriangle(h - 1, l0, h);
    return 0;
}

} // namespace KTV
