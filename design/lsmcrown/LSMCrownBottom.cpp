// The bottom that closes a statistical crown below its margin: generated columns (modes 0 and 1)
// or meridians through the bridge bottom control points (mode 2).
#include "design/lsmcrown/LSMCrown.h"

#include "design/models/Margin.h"
#include "geometry/nurbs/NurbsBasis.h"
#include "geometry/vocabulary/Line.h"
#include "geometry/vocabulary/PointMatrix.h"
#include "services/Logger.h"

#include <algorithm>
#include <cmath>

namespace KTV
{

namespace
{

// Samples along one column or meridian, both ends included, so the parameter step is 1/39.
constexpr int kBottomSamples = 40;
constexpr double kPi = 3.14159265358979323846;

Vector3 unitVector(const Vector3& v)
{
    const double length = v.length();
    // A zero vector stays zero instead of being divided by its length, so the constructions below
    // lose an offset rather than produce NaN.
    return length > 0.0 ? Vector3(v / length) : Vector3(0.0, 0.0, 0.0);
}

// Degree-2 curve over the scalar values, one coordinate of a loop.
NurbsCurve scalarCurve(const std::vector<double>& values, const std::vector<double>& knots)
{
    // The value travels in x with weight 1, so callers read evaluate(t).x. The knot vector must
    // hold three entries more than there are values.
    std::vector<Point4> control;
    control.reserve(values.size());
    for (double v : values)
        control.emplace_back(v, 0.0, 0.0, 1.0);
    return NurbsCurve(2, knots, control);
}

// Adds the triangle, reversed unless keep.
void addTriangle(CObj3D& mesh, int a, int b, int c, bool keep)
{
    if (keep)
        mesh.addFace(IndexTriple(a, b, c));
    else
        mesh.addFace(IndexTriple(a, c, b));
}

} // namespace

// Recomputes the first control point of each side from the margin and brings the last left and
// right points into line with a common apex. Entry n - 2 is read, hence the minimum of two points
// per side, and all four lists must have the same length.
void LSMCrown::fitBottomControlPoints()
{
    std::vector<Point3> lists[4] = {
        bottomParameters.getFacialControlPoints(), bottomParameters.getLingualControlPoints(),
        bottomParameters.getLeftControlPoints(), bottomParameters.getRightControlPoints()};
    const std::size_t n = lists[0].size();
    if (n < 2)
    {
        m_logger->error("Bad number of BottomControlPoints");
        return;
    }
    for (const std::vector<Point3>& list : lists)
        if (list.size() != n)
            return;
    const XForm frame = getMarginFrame();
    Point3 marginPoint[4];
    if (margin)
    {
        marginPoint[0] = frame.transformPoint(margin->getFacialPoint());
        marginPoint[1] = frame.transformPoint(margin->getLingualPoint());
        marginPoint[2] = frame.transformPoint(margin->getLeftPoint());
        marginPoint[3] = frame.transformPoint(margin->getRightPoint());
    }
    // The order matches lists: facial, lingual, left, right. Each axis points from its side
    // towards the middle, so a positive indent moves the control point inwards.
    const Vector3 axes[4] = {Vector3(0.0, 0.0, 1.0), Vector3(0.0, 0.0, -1.0), Vector3(1.0, 0.0, 0.0),
                             Vector3(-1.0, 0.0, 0.0)};
    const double indents[4] = {bottomParameters.getBridgeToothBottomIndentFacial(),
                               bottomParameters.getBridgeToothBottomIndentLingual(),
                               bottomParameters.getBridgeToothBottomIndentMd(),
                               bottomParameters.getBridgeToothBottomIndentMd()};
    for (int s = 0; s < 4; ++s)
    {
        const Point3& m = marginPoint[s];
        const Vector3 t = unitVector(Vector3(m, lists[s][n - 2]));
        // The double cross product leaves the part of the axis perpendicular to t, so depth and
        // indent are independent. With t = (0, 1, 0) and axis (0, 0, 1), p is (0, 0, 1); depth 2
        // and indent 0.5 then give m + (0, 2, 0.5). If t is parallel to the axis, p is zero and no
        // indent is applied.
        const Vector3 p = unitVector(t.cross(axes[s])).cross(t);
        lists[s][0] = Point3(m + t * bottomDepth + p * indents[s]);
    }

    // The apex on the facial-lingual line where it comes closest to the left-right line, and the
    // left-right line moved through it.
    std::vector<Point3>& facial = lists[0];
    std::vector<Point3>& lingual = lists[1];
    std::vector<Point3>& left = lists[2];
    std::vector<Point3>& right = lists[3];
    const Line fl(facial[n - 1], lingual[n - 1]);
    const Line lr(left[n - 1], right[n - 1]);
    const Vector3 d1 = fl.getDirection(), d2 = lr.getDirection();
    // A facial-lingual line shorter than 1e-9 has no usable direction, so its facial end serves as
    // the apex. The parallel test that follows is relative to both lengths; its 1e-30 term lets a
    // left-right line of length zero pass as parallel too, since 0 < 0 would fail.
    if (d1.dot(d1) < 1e-18)
        bottomApex = facial[n - 1];
    else if (d1.cross(d2).length() < 1e-9 * (d1.length() * d2.length() + 1e-30))
        // Parallel (or collapsed) lines have no closest approach: the foot of their midpoint.
        bottomApex = fl.project(Point3((left[n - 1] + right[n - 1]) * 0.5));
    else
        bottomApex = fl.project(fl.intersect(lr));
    // The offset runs from the left-right line to the apex. A collapsed line cannot be projected
    // onto, so the offset is then measured from its left end.
    const Vector3 v =
        d2.dot(d2) < 1e-18 ? Vector3(left[n - 1], bottomApex) : Vector3(lr.project(bottomApex), bottomApex);
    // Both ends move by the same vector, which keeps the line's direction and length. The points
    // before them are then lowered where needed, so that neither lies above its end point in y.
    left[n - 1] = Point3(left[n - 1] + v);
    right[n - 1] = Point3(right[n - 1] + v);
    if (left[n - 2].y > left[n - 1].y)
        left[n - 2].y = left[n - 1].y;
    if (right[n - 2].y > right[n - 1].y)
        right[n - 2].y = right[n - 1].y;

    // Stored back as a fit, not as an edit.
    const bool wasModified = bottomParameters.isModified();
    bottomParameters.setFacialControlPoints(facial);
    bottomParameters.setLingualControlPoints(lingual);
    bottomParameters.setLeftControlPoints(left);
    bottomParameters.setRightControlPoints(right);
    bottomParameters.setModified(wasModified);
}

// Each control level becomes a closed loop through its facial, right, lingual and left points,
// held as three scalar curves over the same parameter. buildBottom evaluates all three at one t to
// get a point.
void LSMCrown::buildBottomCurves(std::vector<NurbsCurve>& xCurves, std::vector<NurbsCurve>& yCurves,
                                 std::vector<NurbsCurve>& zCurves)
{
    xCurves.clear();
    yCurves.clear();
    zCurves.clear();
    // An extent of exactly 0 counts as not set and takes the default.
    auto orDefault = [](double value, double fallback) { return value == 0.0 ? fallback : value; };
    const double eF = orDefault(bottomParameters.getBridgeToothBottomExtentFacial(), 0.55);
    const double eL = orDefault(bottomParameters.getBridgeToothBottomExtentLingual(), 0.55);
    const double eM = orDefault(bottomParameters.getBridgeToothBottomExtentMd(), 0.45);
    const std::vector<Point3> facial = bottomParameters.getFacialControlPoints();
    const std::vector<Point3> lingual = bottomParameters.getLingualControlPoints();
    const std::vector<Point3> left = bottomParameters.getLeftControlPoints();
    const std::vector<Point3> right = bottomParameters.getRightControlPoints();
    const std::size_t levels = std::min({facial.size(), lingual.size(), left.size(), right.size()});
    // The doubled knots at 0.25, 0.5 and 0.75 make the quadratic curve pass through the right,
    // lingual and left points there; the clamped ends pass through the facial point at 0 and 1. 13
    // control points and degree 2 need these 16 knots.
    const std::vector<double> knots = {0.0, 0.0,   0.0,  0.125, 0.25,  0.25, 0.375, 0.5,
                                       0.5, 0.625, 0.75, 0.75,  0.875, 1.0,  1.0,   1.0};
    for (std::size_t k = 0; k < levels; ++k)
    {
        const Point3 &a = facial[k], &d = right[k], &b = lingual[k], &c = left[k];
        // The neighbours of a side point differ from it only in x (facial, lingual) or only in z
        // (left, right), so the loop runs smoothly through it. With a.x = 0, d.x = 5 and eF = 0.55
        // the first neighbour lies at x = 2.75.
        const Point3 loop[13] = {
            a, Point3(a.x + (d.x - a.x) * eF, a.y, a.z), Point3(d.x, d.y, d.z + (a.z - d.z) * eM),
            d, Point3(d.x, d.y, d.z + (b.z - d.z) * eM), Point3(b.x + (d.x - b.x) * eL, b.y, b.z),
            b, Point3(b.x + (c.x - b.x) * eL, b.y, b.z), Point3(c.x, c.y, c.z + (b.z - c.z) * eM),
            c, Point3(c.x, c.y, c.z + (a.z - c.z) * eM), Point3(a.x + (c.x - a.x) * eF, a.y, a.z),
            a};
        std::vector<double> xs, ys, zs;
        for (const Point3& p : loop)
        {
            xs.push_back(p.x);
            ys.push_back(p.y);
            zs.push_back(p.z);
        }
        xCurves.push_back(scalarCurve(xs, knots));
        yCurves.push_back(scalarCurve(ys, knots));
        zCurves.push_back(scalarCurve(zs, knots));
    }
}

void LSMCrown::buildBottom()
{
    CObj3D& source =
        morphingOn ? morphedMesh : (m_flag1 && !reducedMesh.points.empty() ? reducedMesh : placedMesh);
    std::vector<Vector3> normals;
    source.computeVertexNormals(normals);

    std::vector<std::int32_t> boundary;
    if (morphingOn)
    {
        std::vector<Point3> ring;
        getRing(ring, boundary, 0);
    }
    else
        boundary = boundaryLoop;
    // Indices outside the chosen mesh are dropped, because both points and normals are looked up
    // with them below.
    boundary.erase(std::remove_if(boundary.begin(), boundary.end(),
                                  [&](std::int32_t v)
                                  { return v < 0 || static_cast<std::size_t>(v) >= source.points.size(); }),
                   boundary.end());
    const std::size_t b = boundary.size();

    // The bottom is added after the source's own vertices, so boundary indices stay usable in
    // bottomMesh; mode 2 relies on this.
    bottomMesh = source;
    if (b == 0)
    {
        bottomBuilt = true;
        return;
    }
    std::vector<Point3> rim;
    Point3 m(0.0, 0.0, 0.0);
    for (std::int32_t v : boundary)
    {
        rim.push_back(source.points[static_cast<std::size_t>(v)]);
        m = Point3(m + rim.back());
    }
    m = Point3(m / static_cast<double>(b));
    // m is the centroid of the rim raised by 4 in y. It sets the height at which the generated
    // columns end and the centre for the angles in mode 2.
    m.y += 4.0;

    if (bottomMode != 2)
    {
        const double step = bottomMode == 1 ? 0.2 : 2.0;
        // Exit directions sampled every eighth of the boundary (at least every vertex), linear
        // between the samples.
        const std::size_t h = std::max<std::size_t>(1, b / 8);
        std::vector<Vector3> exits(b);
        for (std::size_t k = 0; k < b; k += h)
        {
            const Vector3 g = unitVector(Vector3(m, rim[k]).cross(Vector3(0.0, -1.0, 0.0)));
            exits[k] = unitVector(normals[static_cast<std::size_t>(boundary[k])].cross(g));
        }
        for (std::size_t j = 0; j < b; j += h)
        {
            const std::size_t next = std::min(j + h, b);
            for (std::size_t k = j; k < next; ++k)
            {
                const double w = static_cast<double>(k - j) / static_cast<double>(next - j);
                // Blending in place works because w = 0 leaves exits[j] unchanged and the next
                // sample has not been overwritten. The blend is not normalised again, so diverging
                // samples give a shorter step between them.
                exits[k] = Vector3(exits[j] * (1.0 - w) + exits[next % b] * w);
            }
        }
        const std::vector<double> knots = {0.0, 0.0, 0.0, 0.5, 1.0, 1.0, 1.0};
        PointMatrix grid(kBottomSamples, static_cast<unsigned>(b + 1));
        for (std::size_t i = 0; i <= b; ++i)
        {
            const Point3& p = rim[i % b];
            const Point3 q(p.x, m.y, p.z);
            const Vector3 u = unitVector(Vector3(q, m));
            const Point3 q1(q + u);
            std::vector<Point4> control = {Point4(p), Point4(Point3(p + exits[i % b] * step))};
            // Mode 0 columns all end in m and arrive horizontally, which closes the bottom. The
            // other columns end one unit inside the rim at the height of m and arrive vertically,
            // which leaves a ring open.
            if (bottomMode == 0)
            {
                control.emplace_back(Point3(m - u * 1.5));
                control.emplace_back(m);
            }
            else
            {
                control.emplace_back(Point3(q1 + Vector3(0.0, -1.0, 0.0)));
                control.emplace_back(q1);
            }
            const NurbsCurve column(2, knots, control);
            for (int s = 0; s < kBottomSamples; ++s)
                grid.getPoint(static_cast<unsigned>(s), static_cast<unsigned>(i)) =
                    column.evaluate(static_cast<double>(s) / (kBottomSamples - 1));
        }
        bottomMesh.append(CObj3D(grid, !mirrored, false));
        bottomBuilt = true;
        return;
    }

    const std::size_t n = bottomParameters.getFacialControlPoints().size();
    if (n == 0 || bottomParameters.getLingualControlPoints().size() != n ||
        bottomParameters.getLeftControlPoints().size() != n ||
        bottomParameters.getRightControlPoints().size() != n)
    {
        m_logger->error("Crown Bottom Control lPoints have different sizes");
        return;
    }
    // A starting value that remains only if fitBottomControlPoints returns early, as it does for a
    // single point per side; otherwise the fit replaces it.
    bottomApex = Point3(
        (bottomParameters.getLeftControlPoints().back() + bottomParameters.getRightControlPoints().back()) *
        0.5);
    fitBottomControlPoints();
    std::vector<NurbsCurve> xs, ys, zs;
    buildBottomCurves(xs, ys, zs);
    // A meridian has n + 2 control points (rim, n levels, apex), and degree 2 adds three more
    // knots.
    std::vector<double> knots(n + 5);
    makeClampedUniformKnots(2, knots);

    // Every meridian adds samples 1 .. 38; the apex is shared.
    const int inner = kBottomSamples - 2;
    const int apex = static_cast<int>(bottomMesh.points.size());
    bottomMesh.addPoint(bottomApex);
    // Maps a meridian and sample to a vertex: sample 0 is the existing rim vertex, sample 39 the
    // apex, the rest lie in blocks of 38 behind the apex. With apex = 1000, meridian 2 and sample
    // 1 give 1077. The points must be added in exactly this order.
    auto vertexOf = [&](std::size_t meridian, int sample)
    {
        if (sample == 0)
            return static_cast<int>(boundary[meridian]);
        if (sample == kBottomSamples - 1)
            return apex;
        return apex + 1 + static_cast<int>(meridian) * inner + (sample - 1);
    };
    for (std::size_t k = 0; k < b; ++k)
    {
        Vector3 r(m, rim[k]);
        r.y = 0.0;
        r = unitVector(r);
        // The angle starts at -z and turns towards +x, matching the loops: -z gives 0 (facial), +x
        // 0.25 (right), +z 0.5 (lingual). For -x, atan2 returns a negative angle, which the wrap
        // turns into 0.75 (left).
        double t = std::atan2(r.x, -r.z);
        if (t < 0.0)
            t += 2.0 * kPi;
        t /= 2.0 * kPi;
        std::vector<Point4> control = {Point4(rim[k])};
        for (std::size_t j = 0; j < n; ++j)
            control.emplace_back(xs[j].evaluate(t).x, ys[j].evaluate(t).x, zs[j].evaluate(t).x, 1.0);
        control.emplace_back(bottomApex);
        const NurbsCurve meridian(2, knots, control);
        for (int s = 1; s <= inner; ++s)
            bottomMesh.addPoint(meridian.evaluate(static_cast<double>(s) / (kBottomSamples - 1)));
    }
    for (std::size_t k = 0; k < b; ++k)
    {
        // For k = 0 this is the last meridian, which closes the surface around the rim.
        const std::size_t previous = (k + b - 1) % b;
        for (int s = 0; s < inner; ++s)
        {
            const int a0 = vertexOf(previous, s), a1 = vertexOf(previous, s + 1);
            const int b0 = vertexOf(k, s), b1 = vertexOf(k, s + 1);
            addTriangle(bottomMesh, a0, b0, a1, mirrored);
            addTriangle(bottomMesh, b0, b1, a1, mirrored);
        }
        // At the apex both meridians share one vertex, so the last strip is a single triangle
        // instead of two.
        addTriangle(bottomMesh, vertexOf(previous, inner), vertexOf(k, inner), apex, mirrored);
    }
    bottomBuilt = true;
}

} // namespace KTV
