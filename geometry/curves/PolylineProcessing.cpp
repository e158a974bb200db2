/*
 * Derives turning measures, angle profiles, level cuts and lofted meshes from point lists, writing
 * into vectors or a mesh the caller owns. angularProfileAroundY and parametrizeLoopByAngle run the
 * same walk, profileAroundY, and differ only in the angle test. bendingValues is
 * computeCurvatureProfile on a cleared vector. loftPolylineRows refines its rows first, then adds
 * vertices row by row and joins neighbouring rows through addQuad.
 */
#include "geometry/curves/PolylineProcessing.h"

#include "geometry/curves/Polyline.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/vocabulary/Line.h"
#include "geometry/vocabulary/Vector3.h"

#include <algorithm>
#include <cmath>

namespace KTV
{

namespace
{
const double tolerance = 1e-6;

// Mean of the normals with indices in [first, last] that exist; zero when none do.
Vector3 meanNormal(const std::vector<Vector3>& normals, int first, int last)
{
    Vector3 sum(0.0, 0.0, 0.0);
    int count = 0;
    // The window is clipped to the list, so callers may ask beyond either end: with 4 normals,
    // -2..0 gives normal 0 alone.
    for (int i = std::max(first, 0); i <= last && i < static_cast<int>(normals.size()); ++i)
    {
        sum += normals[static_cast<std::size_t>(i)];
        ++count;
    }
    return count == 0 ? sum : Vector3(sum / count);
}

std::vector<Polyline> refineAlongRows(const std::vector<Polyline>& rows, int pieces)
{
    // With pieces = 3, e is 2 and points go in at 1/3 and 2/3 of each segment, so a row of 4
    // points becomes 10. A lone point has no segment and stays alone.
    const int e = pieces - 1;
    std::vector<Polyline> out;
    out.reserve(rows.size());
    for (const Polyline& row : rows)
    {
        const std::vector<Point3> p = row.getPoints();
        Polyline refined;
        for (std::size_t k = 0; k < p.size(); ++k)
        {
            refined.append(p[k]);
            if (k + 1 == p.size())
                continue;
            for (int s = 1; s <= e; ++s)
                refined.append(p[k].interpolate(double(s) / (e + 1), p[k + 1]));
        }
        out.push_back(refined);
    }
    return out;
}

std::vector<Polyline> refineBetweenRows(const std::vector<Polyline>& rows, int pieces)
{
    const int e = pieces - 1;
    std::vector<Polyline> out;
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        out.push_back(rows[i]);
        if (i + 1 == rows.size())
            continue;
        const std::vector<Point3> a = rows[i].getPoints();
        const std::vector<Point3> b = rows[i + 1].getPoints();
        // Points are paired by position, so an inserted row stops at its shorter neighbour, while
        // the given rows are copied whole. 3 rows with pieces = 4 become 2 * 4 + 1 = 9.
        const std::size_t count = std::min(a.size(), b.size());
        for (int s = 1; s <= e; ++s)
        {
            Polyline inserted;
            for (std::size_t k = 0; k < count; ++k)
                inserted.append(a[k].interpolate(double(s) / (e + 1), b[k]));
            out.push_back(inserted);
        }
    }
    return out;
}

// a and an are neighbours on one row, b and bn the points facing them on the next. Both windings
// split the quad along a-bn, so flip changes the facing but not the surface.
void addQuad(TriangleMesh& mesh, int a, int an, int bn, int b, bool flip)
{
    if (flip)
    {
        mesh.addTriangle(a, bn, an);
        mesh.addTriangle(a, b, bn);
    }
    else
    {
        mesh.addTriangle(a, an, bn);
        mesh.addTriangle(a, bn, b);
    }
}
// How a point's angle is tested while walking a loop from its smallest angle.
enum class AngleTest
{
    AgainstPositionBefore, // greater than the angle at the position before (taken or not)
    AgainstLastTaken       // greater than the angle of the point taken last; the first is taken
};

// Shared walk of angularProfileAroundY and parametrizeLoopByAngle: drops a closing copy of the
// first point, maps each point through m12 (when given) to its angle atan2(z, x) and height y,
// reverses a loop that winds clockwise seen from +y and walks once around from the smallest
// angle, taking the points that pass the test.
void profileAroundY(const std::vector<Point3>& points, const double* m12, AngleTest test,
                    std::vector<int>& indices, std::vector<Point3>& kept, std::vector<double>& angles,
                    std::vector<double>& heights)
{
    indices.clear();
    kept.clear();
    angles.clear();
    heights.clear();
    if (points.empty())
        return;
    std::size_t n = points.size();
    // A single point counts as its own closing copy: n drops to 0 and the outputs stay empty.
    if (points.back().distance(points.front()) < tolerance)
        --n;
    if (n == 0)
        return;

    std::vector<Point3> list(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(n));
    std::vector<double> angle(n);
    std::vector<double> height(n);
    Vector3 sum(0.0, 0.0, 0.0);
    Vector3 previous(0.0, 0.0, 0.0);
    for (std::size_t i = 0; i < n; ++i)
    {
        const Point3 g = m12 ? transformPoint(m12, list[i]) : list[i];
        angle[i] = std::atan2(g.z, g.x);
        height[i] = g.y;
        const Vector3 projected(g.x, 0.0, g.z);
        // The y part is z * previous.x - x * previous.z, positive where atan2(z, x) rises: going
        // from (x, z) = (1, 0) to (0, 1) gives +1. The first pass adds zero because previous is
        // still zero.
        sum = Vector3(sum + projected.cross(previous));
        previous = projected;
    }
    if (sum.y < 0.0)
    {
        // The three lists are reversed together so that one index still names the same point in
        // each. The indices returned refer to this order: of 4 points, position 0 is then the
        // input's point 3.
        std::reverse(list.begin(), list.end());
        std::reverse(angle.begin(), angle.end());
        std::reverse(height.begin(), height.end());
    }

    const std::size_t start =
        static_cast<std::size_t>(std::min_element(angle.begin(), angle.end()) - angle.begin());
    bool first = true;
    // Starts from the angle just before the start, going round the end of the list. No angle is
    // below the smallest, so the start point fails the plain comparison and is taken only through
    // the first flag.
    double reference = angle[(start + n - 1) % n];
    for (std::size_t i = 0; i < n; ++i)
    {
        const std::size_t j = (start + i) % n;
        const bool taken = angle[j] > reference || (test == AngleTest::AgainstLastTaken && first);
        if (taken)
        {
            indices.push_back(static_cast<int>(j));
            kept.push_back(list[j]);
            angles.push_back(angle[j]);
            heights.push_back(height[j]);
            first = false;
        }
        // This is where the two tests part. For angles -3, -1, -2, -1.5, 2, AgainstPositionBefore
        // moves the reference on at skipped points too and takes -1, -1.5 and 2; AgainstLastTaken
        // holds it at -1 through the dip and takes -3, -1 and 2.
        if (taken || test == AngleTest::AgainstPositionBefore)
            reference = angle[j];
    }
}
} // namespace

void computeCurvatureProfile(const std::vector<Point3>& points, std::vector<double>& values,
                             const Triplet& axis)
{
    const Vector3 a = normalize(axis);
    // An empty list gives -1 here, so both loops are skipped.
    const int segments = static_cast<int>(points.size()) - 1;
    std::vector<Vector3> u;
    std::vector<Vector3> w;
    for (int j = 0; j < segments; ++j)
    {
        const std::size_t k = static_cast<std::size_t>(j);
        u.push_back(Vector3(points[k], points[k + 1]).getNormalized());
        w.push_back(u.back().cross(a));
    }
    for (int k = 0; k < segments; ++k)
    {
        // The tangent at point k is the normalised sum of the directions of the segments meeting
        // there; point 0 has only segment 0.
        Vector3 t = u[static_cast<std::size_t>(k)];
        if (k > 0)
            t = Vector3(t + u[static_cast<std::size_t>(k - 1)]);
        t.normalize();
        // Segment k's own normal is in neither mean, and a side with no segments counts as zero.
        // For (0,0,0), (1,0,0), (1,1,0) about +z the normals are (0,-1,0) and (1,0,0): k = 0 gives
        // 1 - 0 = 1, k = 1 gives 0 - (-0.707) = 0.707, and the last value is then repeated for the
        // third point.
        const Vector3 before = meanNormal(w, k - 3, k - 1);
        const Vector3 after = meanNormal(w, k + 1, k + 3);
        values.push_back(t.dot(after) - t.dot(before));
    }
    if (values.size() == 1)
        values.push_back(0.0);
    else if (values.size() >= 2)
        values.push_back(values.back());
}

int loftPolylineRows(const std::vector<Polyline>& rows, TriangleMesh& mesh, const int refine[2], bool flip,
                     bool closeBack)
{
    if (rows.empty())
        return -1;
    // Splitting along the rows comes first, so the rows inserted afterwards are built from the
    // refined points.
    std::vector<Polyline> stack = refine[0] > 1 ? refineAlongRows(rows, refine[0]) : rows;
    if (refine[1] > 1)
        stack = refineBetweenRows(stack, refine[1]);

    int m = stack.front().size();
    for (const Polyline& row : stack)
        m = std::min(m, row.size());
    // Both failure returns come before the first addVertex, which is what keeps the mesh unchanged
    // on -1.
    if (m < 2)
        return -1;

    const int offset = mesh.getNumberOfVertices();
    std::vector<int> bases;
    std::vector<bool> closed;
    for (const Polyline& row : stack)
    {
        // Closure is judged on the first m points, not on the row's own last point or its closed
        // flag: a longer row that is cut at m may count as open.
        const bool isClosed = row.getPoint(0).distance(row.getPoint(m - 1)) < tolerance;
        bases.push_back(mesh.getNumberOfVertices());
        closed.push_back(isClosed);
        // A closed row leaves out its repeated point and so holds m - 1 vertices. Rows can
        // therefore differ in vertex count, and bases records where each one starts.
        const int count = isClosed ? m - 1 : m;
        for (int k = 0; k < count; ++k)
            mesh.addVertex(row.getPoint(k));
    }

    const std::size_t rowCount = stack.size();
    for (std::size_t r = 0; r + 1 < rowCount; ++r)
    {
        const int p0 = bases[r];
        const int b0 = bases[r + 1];
        for (int i = 0; i <= m - 2; ++i)
        {
            const int a = p0 + i;
            const bool wrap = i == m - 2;
            // Each row wraps by its own closure, so an open row can face a closed one. With m = 5
            // and a closed row based at 10, the vertices are 10 to 13, and the last quad has a =
            // 13 and an = 10.
            const int an = wrap && closed[r] ? p0 : a + 1;
            const int bn = wrap && closed[r + 1] ? b0 : b0 + i + 1;
            addQuad(mesh, a, an, bn, b0 + i, flip);
        }
    }
    // The same stitching once more, with the last row in the role of the earlier row and the first
    // row as the next, so the winding carries on round.
    if (closeBack)
    {
        const int l0 = bases.back();
        const int f0 = offset;
        for (int i = 0; i <= m - 2; ++i)
        {
            const int a = l0 + i;
            const bool wrap = i == m - 2;
            const int ln = wrap && closed.back() ? l0 : a + 1;
            const int fn = wrap && closed.front() ? f0 : f0 + i + 1;
            addQuad(mesh, a, ln, fn, f0 + i, flip);
        }
    }
    return 0;
}

void angularProfileAroundY(const std::vector<Point3>& points, const double* m12, std::vector<int>& indices,
                           std::vector<Point3>& kept, std::vector<double>& angles,
                           std::vector<double>& heights)
{
    profileAroundY(points, m12, AngleTest::AgainstPositionBefore, indices, kept, angles, heights);
}

void bendingValues(const std::vector<Point3>& points, const Triplet& reference, std::vector<double>& values)
{
    // computeCurvatureProfile appends and picks its final entry by the total number of values, so
    // leftovers would change the result as well as its length.
    values.clear();
    computeCurvatureProfile(points, values, reference);
}

void parametrizeLoopByAngle(const std::vector<Point3>& loop, const Transformer* transform,
                            std::vector<int>& indices, std::vector<Point3>& points,
                            std::vector<double>& angles, std::vector<double>& heights)
{
    profileAroundY(loop, transform ? transform->m : nullptr, AngleTest::AgainstLastTaken, indices, points,
                   angles, heights);
}

bool cutSegmentsAtLevel(const std::vector<Point3>& from, const std::vector<Point3>& to, int axis,
                        double level, std::vector<Point3>& out)
{
    out.clear();
    if (from.size() != to.size())
        return false;
    for (std::size_t i = 0; i < from.size(); ++i)
    {
        const Point3& a = from[i];
        const Point3& b = to[i];
        // Solves a + t * (b - a) = -level on the chosen axis. For a = 2, b = 6, level = -3, t =
        // (-3 + 2) / (2 - 6) = 0.25, which gives 3. t is not limited to 0..1, so the cut may lie
        // beyond either point; equal coordinates take t = 0 to avoid dividing by zero.
        const double t = a[axis] != b[axis] ? (level + a[axis]) / (a[axis] - b[axis]) : 0.0;
        out.push_back(a.interpolate(t, b));
    }
    return true;
}

bool areCollinearInOrder(const Point3& p, const Point3& q, const Point3& r)
{
    // Order matters: with r back between p and q the directions oppose, and lengths 2 and 1 give
    // |-2 - 2| = 4, so the result is false.
    return Line(p, q).isParallel(Line(q, r));
}

} // namespace KTV
