// The statistical crown seated on its margin: the boundary loop and its skirt, the margin in the
// crown frame, the radial-basis snap of the lower edge and the shoulder variant.
#include "design/lsmcrown/LSMCrown.h"

#include "design/lsmcrown/EmergenceLimit.h"

#include "data/production/MarginPointAngleBins.h"
#include "design/features/CObj3DWarpThread.h"
#include "design/models/Margin.h"
#include "geometry/curves/CubicSpline.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>

namespace KTV
{

namespace
{

const char* const kEdgeMoveRefused = "Cannot move edge, vectors are different sizes";

double millisecondsSince(std::clock_t start)
{
    return static_cast<double>(std::clock() - start) / 1000.0;
}

// A zero vector comes back as zero instead of NaN, so a caller that adds a scaled unit vector then
// moves nothing.
Vector3 unitOf(const Vector3& v)
{
    const double length = v.length();
    return length > 0.0 ? Vector3(v / length) : Vector3(0.0, 0.0, 0.0);
}

// The index of the entry of points nearest to anchor; in the x-z plane when flat.
std::size_t nearestIndex(const std::vector<Point3>& points, const Point3& anchor, bool flat)
{
    std::size_t best = 0;
    double bestDistance = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        const double dx = points[i].x - anchor.x, dz = points[i].z - anchor.z;
        const double dy = flat ? 0.0 : points[i].y - anchor.y;
        const double d = dx * dx + dy * dy + dz * dz;
        if (d < bestDistance)
        {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

// Turns a closed loop so that it starts at first: a, b, c, d with first 2 becomes c, d, a, b.
// Parallel lists have to be turned by the same amount. An index past the end, or an empty list,
// changes nothing.
template <class T> void rotateToFront(std::vector<T>& values, std::size_t first)
{
    if (first < values.size())
        std::rotate(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(first), values.end());
}

// Point of the mesh at the control point's vertex; the origin when the vertex is not in the mesh.
Point3 vertexOf(const CObj3D& mesh, std::int32_t vertex)
{
    if (vertex < 0 || static_cast<std::size_t>(vertex) >= mesh.points.size())
        return Point3(0.0, 0.0, 0.0);
    return mesh.points[static_cast<std::size_t>(vertex)];
}

// Morph points that hold the shape while its edge moves: every one except the lower contact
// points and the margin-side points (13, 14, 16, 18, and 17 on anterior teeth).
bool holdsShape(std::size_t number, bool anterior)
{
    return number != 13 && number != 14 && number != 16 && number != 18 && !(anterior && number == 17);
}

} // namespace

void LSMCrown::getMarginTransform(XForm& out, Margin* model)
{
    // The null test comes first because secondMargin may be null too, and two nulls would compare
    // equal. The second margin combines its own transform with the crown's; any other model uses
    // getMarginFrame().
    if (model && model == secondMargin)
        out = XForm(XForm(!static_cast<const Matrix<double>&>(getTransform())), model->getTransform());
    else
        out = getMarginFrame();
}

void LSMCrown::getMarginInCrownFrame(std::vector<Point3>& points, std::vector<double>& parameters,
                                     Margin* model)
{
    points.clear();
    parameters.clear();
    if (!model)
        return;
    XForm toCrown;
    getMarginTransform(toCrown, model);
    model->getMarginPoints(points, toCrown);
    Margin::resamplePoints(points, 1.0);
    model->update();
    parameters = model->pointAngles;
    if (mirrored)
    {
        // Reversing all but the first entry changes the direction and keeps the starting point:
        // p0, p1, p2, p3 becomes p0, p3, p2, p1. The parameters are reversed alike so that they
        // still match the points.
        if (points.size() > 1)
            std::reverse(points.begin() + 1, points.end());
        if (parameters.size() > 1)
            std::reverse(parameters.begin() + 1, parameters.end());
    }
}

// Both lists skip the same out-of-range vertices and are turned by the same amount, so indices[i]
// stays the vertex of points[i]. The loop starts at the boundary vertex nearest to morph point 16
// in the placed mesh.
void LSMCrown::getBoundaryLoop(std::vector<Point3>& points, std::vector<std::int32_t>& indices)
{
    points.clear();
    indices.clear();
    for (std::int32_t v : boundaryLoop)
        if (v >= 0 && static_cast<std::size_t>(v) < placedMesh.points.size())
        {
            indices.push_back(v);
            points.push_back(placedMesh.points[static_cast<std::size_t>(v)]);
        }
    const std::size_t first = nearestIndex(points, vertexOf(placedMesh, getMorphPointId(16)), false);
    rotateToFront(points, first);
    rotateToFront(indices, first);
}

void LSMCrown::getBoundaryPointsFromAnchor(std::vector<Point3>& out)
{
    std::vector<std::int32_t> indices;
    getBoundaryLoop(out, indices);
}

// Relies on extendSkirt having appended its rings last, each with one point per boundary vertex.
// Ring 0 is the outermost and higher numbers lie further back: with 1000 points and a loop of 60,
// ring 0 starts at 940 and ring 5 at 640.
void LSMCrown::getRing(std::vector<Point3>& points, std::vector<std::int32_t>& indices, std::int32_t ring)
{
    points.clear();
    indices.clear();
    const long long b = static_cast<long long>(boundaryLoop.size());
    // Signed 64-bit arithmetic lets a ring the mesh is too small for show up as a negative start,
    // which gives empty lists.
    const long long start = static_cast<long long>(morphedMesh.points.size()) - (ring + 1LL) * b;
    if (b == 0 || ring < 0 || start < 0)
        return;
    for (long long k = 0; k < b; ++k)
    {
        indices.push_back(static_cast<std::int32_t>(start + k));
        points.push_back(morphedMesh.points[static_cast<std::size_t>(start + k)]);
    }
    const std::size_t first = nearestIndex(points, vertexOf(morphedMesh, getMorphPointId(16)), true);
    rotateToFront(points, first);
    rotateToFront(indices, first);
}

// Lengthens the mesh beyond its boundary loop by skirtRings closed rings. columns[i] receives the
// new vertex indices of column i, from the boundary outwards. An empty loop leaves the mesh
// unchanged.
void LSMCrown::extendSkirt(CObj3D& mesh, double step, std::vector<std::vector<std::int32_t>>& columns)
{
    columns.clear();
    const std::size_t b = boundaryLoop.size();
    if (b == 0)
        return;
    columns.resize(b);
    mesh.buildVertexFaceLists();
    // +y projected onto the tangent plane at each boundary vertex, once for every ring.
    std::vector<Vector3> directions;
    const Vector3 down(0.0, -1.0, 0.0);
    for (std::int32_t v : boundaryLoop)
    {
        const Vector3 n = mesh.getVertexNormal(v);
        // For a unit normal n, n x (n x down) is the tangential part of down with its sign turned,
        // hence +y. A wall normal of (1, 0, 0) gives (0, 1, 0). A normal along y leaves a zero
        // direction, which adds points without moving them.
        directions.push_back(unitOf(n.cross(n.cross(down))));
    }
    for (std::int32_t r = 0; r < skirtRings; ++r)
    {
        // Fixed before the ring is added: previous() finds the ring above by counting b points
        // back from here, or takes the boundary loop itself for the first ring.
        const int first = static_cast<int>(mesh.points.size());
        auto previous = [&](std::size_t position) {
            return r == 0 ? boundaryLoop[position] : first - static_cast<int>(b) + static_cast<int>(position);
        };
        for (std::size_t position = 0; position < b; ++position)
        {
            const Vector3& d = directions[position == 0 ? 0 : position - 1];
            mesh.points.push_back(mesh.points[static_cast<std::size_t>(previous(position))] + d * step);
            columns[position].push_back(first + static_cast<int>(position));
        }
        // Two triangles per quad, and the last position joins back to 0, so a loop of 60 gives 120
        // triangles per ring.
        for (std::size_t position = 0; position < b; ++position)
        {
            const std::size_t next = (position + 1) % b;
            const int p = previous(position), q = previous(next);
            const int a = first + static_cast<int>(position), c = first + static_cast<int>(next);
            // A mirrored crown gets the same two triangles with opposite winding.
            if (mirrored)
            {
                mesh.faces.push_back(IndexTriple{q, a, p});
                mesh.faces.push_back(IndexTriple{c, a, q});
            }
            else
            {
                mesh.faces.push_back(IndexTriple{p, a, q});
                mesh.faces.push_back(IndexTriple{q, a, c});
            }
        }
    }
    mesh.octreeValid = false;
}

// Starts from each point's distance to the old edge when recompute is set, otherwise from a copy
// of proximityWeights. A second pass raises the weight where the new edge runs closer to the
// centre than the point does.
void LSMCrown::computeEdgeWeights(const CObj3D& mesh, const std::vector<Point3>& oldEdge,
                                  const std::vector<Point3>& newEdge, bool recompute)
{
    const MarginPointAngleBins oldBins(oldEdge);
    const MarginPointAngleBins newBins(newEdge);
    Point3 centre(0.0, 0.0, 0.0);
    for (const Point3& p : oldEdge)
        centre = centre + p;
    if (!oldEdge.empty())
        centre = Point3(centre / static_cast<double>(oldEdge.size()));
    centre.y = 0.0;

    if (recompute)
    {
        edgeWeights.clear();
        for (const Point3& v : mesh.points)
            edgeWeights.push_back(distance(v, oldBins.getClosestPoint(v)) / 25.4);
    }
    else
    {
        edgeWeights = proximityWeights;
    }
    auto flat = [&centre](const Point3& p) { return std::hypot(p.x - centre.x, p.z - centre.z); };
    // A copied proximity list can differ in length from the mesh; the adjustment stops at the
    // shorter of the two.
    const std::size_t n = std::min(edgeWeights.size(), mesh.points.size());
    for (std::size_t i = 0; i < n; ++i)
    {
        const Point3& v = mesh.points[i];
        const double f = flat(v);
        const double g = flat(newBins.getClosestPoint(v));
        // f and g are horizontal distances from the centre. A point at 5 with the new edge at 4.6
        // has its weight multiplied by 0.4 * 1.5 + 1 = 1.6; a point at or inside the new edge
        // keeps its weight.
        if (edgeWeights[i] > 0.0 && g < f)
            edgeWeights[i] *= (f - g) * 1.5 + 1.0;
    }
}

// Gives each target point the curve point that lies at the same fraction of the closed loop's
// length. Fraction 0 pairs curve[0] with target[0], so both loops have to start at matching places
// and run the same way round. The four outputs are parallel, one entry per target point, and all
// empty if either loop is empty.
void LSMCrown::resampleByArcLength(const std::vector<Point3>& curve, const std::vector<double>& values,
                                   const std::vector<Point3>& target,
                                   const std::vector<std::int32_t>& targetIndices,
                                   std::vector<Point3>& points, std::vector<double>& pointValues,
                                   std::vector<Point3>& targetPoints, std::vector<std::int32_t>& indices)
{
    points.clear();
    pointValues.clear();
    targetPoints.clear();
    indices.clear();
    const std::size_t n = curve.size(), m = target.size();
    if (n == 0 || m == 0)
        return;
    const std::size_t s = 0;
    std::vector<double> t(n, 0.0);
    for (std::size_t j = 1; j < n; ++j)
        t[j] = t[j - 1] + distance(curve[(s + j - 1) % n], curve[(s + j) % n]);
    const double u = t[n - 1] + distance(curve[n - 1], curve[0]);
    std::vector<double> a(m, 0.0);
    for (std::size_t i = 1; i < m; ++i)
        a[i] = a[i - 1] + distance(target[i - 1], target[i]);
    const double total = a[m - 1] + distance(target[m - 1], target[0]);
    // A curve of zero length gives fractions 0 rather than a division by zero.
    auto fraction = [](double part, double whole) { return whole > 0.0 ? part / whole : 0.0; };
    // A curve point without a value counts as 0; likewise a target without an index is passed on
    // as -1.
    auto value = [&](std::size_t k) { return k < values.size() ? values[k] : 0.0; };

    for (std::size_t i = 0; i < m; ++i)
    {
        const double r = fraction(a[i], total);
        std::size_t d = s % n, e = (s + n - 1) % n;
        double w = 0.0;
        bool found = false;
        // Finds the first curve point past r. On a unit square (t = 0, 1, 2, 3 and u = 4), r =
        // 0.375 stops at j = 2 with w = 0.5, the middle between curve[1] and curve[2].
        for (std::size_t j = 1; j < n && !found; ++j)
            if (r < fraction(t[j], u))
            {
                d = (j + s) % n;
                e = (j + s - 1) % n;
                const double lo = fraction(t[j - 1], u), hi = fraction(t[j], u);
                w = hi > lo ? (r - lo) / (hi - lo) : 0.0;
                found = true;
            }
        // r lies on the closing segment, for which d and e still hold the first and last curve
        // points. On the same square r = 0.9 gives w = (0.9 - 0.75) / 0.25 = 0.6, that far along
        // the way back to curve[0].
        if (!found)
        {
            const double lo = fraction(t[n - 1], u);
            w = lo < 1.0 ? (r - lo) / (1.0 - lo) : 0.0;
        }
        points.push_back(Point3(curve[d] * w + curve[e] * (1.0 - w)));
        const double ve = value(e), vd = value(d);
        // Across the seam of the margin parameter (1 to -1) no value is interpolated.
        const bool seam = (ve > 0.9 && vd < -0.9) || (vd > 0.9 && ve < -0.9);
        pointValues.push_back(seam ? -1.0 : (1.0 - w) * ve + w * vd);
        targetPoints.push_back(target[i]);
        indices.push_back(i < targetIndices.size() ? targetIndices[i] : -1);
    }
}

// Builds three pairs for each chosen margin point: the point itself, fixed in place, and two
// points off the margin for the warp to move. marginPoints, marginParameters and morphedMesh have
// to come from the same snap.
void LSMCrown::buildShoulderTargets(std::vector<Point3>& sources, std::vector<Point3>& targets,
                                    std::int32_t stride)
{
    sources.clear();
    targets.clear();
    // A stride of 0 would keep the loop from advancing, and an empty boundary loop would make
    // count - 1 wrap.
    if (!margin || stride < 1 || boundaryLoop.empty())
        return;
    const double a = margin->parameters.getLeftPapilla().getLoc();
    const double b = margin->parameters.getRightPapilla().getLoc();
    const CrownOffsetParameters& o = m_crownOffsets;
    // The parameter runs from -1 to 1 around the margin, with the papillae at -a and b and facial
    // at 0. Each spline has the same value at both ends, so it meets itself at the seam.
    const std::vector<double> knots = {-1.0, -a, 0.0, b, 1.0};
    CubicSpline widths(knots,
                       {0.5 * o.getShoulderLingual(), 0.5 * o.getShoulderLeft(), 0.5 * o.getShoulderFacial(),
                        0.5 * o.getShoulderRight(), 0.5 * o.getShoulderLingual()},
                       1);
    CubicSpline depths(
        knots, {o.getAuxValue2(), o.getAuxValue3(), o.getAuxValue1(), o.getAuxValue4(), o.getAuxValue2()}, 1);
    widths.computeCoefficients();
    depths.computeCoefficients();

    XForm frame;
    if (secondMargin)
        getMarginTransform(frame, secondMargin);
    else
        frame = getMarginFrame();
    const Vector3 occlusal = unitOf(frame.rotate(Vector3(0.0, -1.0, 0.0)));
    const std::size_t count = boundaryLoop.size();
    // Keeps the distance between the two points but turns the direction halfway towards occlusal.
    // With occlusal (0, -1, 0), an arm of (2, 0, 0) becomes about (1.41, -1.41, 0).
    auto halfwayTo = [&occlusal](const Point3& from, const Point3& p)
    {
        const Vector3 arm(from, p);
        return Point3(from + unitOf(Vector3((occlusal + unitOf(arm)) / 2.0)) * arm.length());
    };
    for (std::size_t k = 0; k < marginPoints.size() && k < marginParameters.size();
         k += static_cast<std::size_t>(stride))
    {
        const Point3& e = marginPoints[k];
        const double u = marginParameters[k];
        const Point3 q = vertexOf(morphedMesh, boundaryLoop[std::min(k, count - 1)]);
        const Vector3 m = unitOf(Vector3(e, q));
        // l halves the angle between occlusal and the direction to the wall. p2 and p lie along
        // it, p2 at a fixed height and p at the value of the depth spline for u.
        const Vector3 l = unitOf(Vector3((occlusal + m) / 2.0));
        const Point3 p2 = e + l * shoulderBaseHeight;
        const Point3 p = e + l * depths.getValue(u);
        const Vector3 f = unitOf(Vector3(occlusal * std::fabs(e.y) - Vector3(e)));
        // The double cross product keeps the part of f at right angles to l, so a width laid along
        // it does not change the height along l.
        const Vector3 across = unitOf(l.cross(f).cross(l));
        const Point3 t = halfwayTo(e, p2 + across * shoulderBaseWidth);
        const Point3 v = halfwayTo(e, p + across * widths.getValue(u));
        sources.push_back(e);
        sources.push_back(p2);
        sources.push_back(p);
        targets.push_back(e);
        // The target lies as far from p2 as t does, on the opposite side: with t 0.3 one way, it
        // is 0.3 the other way. The third target adds three times that opposite step to v.
        targets.push_back(Point3(p2 * 2.0 - t));
        targets.push_back(Point3(v - Vector3(p2, t) * 3.0));
    }
}

// Builds the shoulder variant from state snapMargin leaves behind: morphedMesh, the margin points
// with their parameters, and edgeWeights, which must have been computed for that same mesh.
void LSMCrown::warpShoulder()
{
    if (!m_flag2 || !m_offsetsOrShouldersChanged)
        return;
    // A new copy each time keeps shoulder changes from adding up over repeated calls.
    morphedMeshVariant = morphedMesh;
    std::vector<Point3> sources, targets;
    buildShoulderTargets(sources, targets, 2);
    if (!sources.empty())
    {
        const std::vector<double> widths(sources.size(), 128.0);
        std::vector<Point3> coefficients;
        computeWarpCoefficients(sources, targets, coefficients, widths, true, false);
        m_logger->debug("Size of interpolation coefficients: " + std::to_string(coefficients.size()));
        morphedMeshVariant.warp(coefficients, sources, edgeWeights, widths, 0.05, true, false);
        morphedMeshVariant.octreeValid = false;
    }
    // Cleared even when there were no sources, so the work is not repeated until the flag is set
    // again.
    m_offsetsOrShouldersChanged = false;
    m_flag3 = true;
}

// Warps the lower edge of a skirted mesh towards newEdge and then snaps its rings. The rings are
// read from morphedMesh, so mesh has to share its vertex layout.
void LSMCrown::moveControlEdge(CObj3D& mesh, const std::vector<Point3>& newEdge,
                               const std::vector<double>& newParameters, const std::vector<Point3>&,
                               std::int32_t stride)
{
    std::vector<Point3> ring0, ring5;
    std::vector<std::int32_t> ring0Indices, ring5Indices;
    getRing(ring0, ring0Indices, 0);
    getRing(ring5, ring5Indices, 5);
    std::vector<Point3> targets, ringPoints;
    std::vector<double> values;
    std::vector<std::int32_t> indices;
    resampleByArcLength(newEdge, newParameters, ring0, ring0Indices, targets, values, ringPoints, indices);
    std::vector<Point3> sources, goals;
    const std::size_t step = static_cast<std::size_t>(std::max(1, stride));
    for (std::size_t i = 0; i < ringPoints.size() && i < targets.size(); i += step)
    {
        sources.push_back(ringPoints[i]);
        goals.push_back(targets[i]);
    }
    {
        // targets and values are replaced by the pairing with ring 5. The warp pairs were copied
        // earlier and still come from ring 0, so this block must not move above that loop. The
        // lengths still agree with indices, as each ring has one point per boundary vertex.
        std::vector<Point3> unusedRing;
        std::vector<std::int32_t> unusedIndices;
        resampleByArcLength(newEdge, newParameters, ring5, ring5Indices, targets, values, unusedRing,
                            unusedIndices);
    }
    refreshMorphAnchors();
    for (std::size_t number = 0; number < morphPoints.size(); ++number)
        if (holdsShape(number, anterior))
        {
            // Equal source and goal pin the shape at this morph point while the edge moves.
            sources.push_back(morphPoints[number].position);
            goals.push_back(morphPoints[number].position);
        }
    const std::vector<double> widths(sources.size(), 128.0);
    std::vector<Point3> coefficients;
    computeWarpCoefficients(sources, goals, coefficients, widths, true, false);
    computeEdgeWeights(mesh, ringPoints, targets, true);
    mesh.warp(coefficients, sources, edgeWeights, widths, 0.2, true, false);
    if (!mesh.snapRingsToPoints(indices, targets, static_cast<unsigned>(std::max(0, skirtRings))))
        m_logger->warn(kEdgeMoveRefused);
    mesh.octreeValid = false;
}

// Rebuilds morphedMesh from placedMesh, so snapping again does not build on an earlier snap. The
// skirt is added first because getRing reads it; the warp then carries the wall along, the ring
// snap places the edge, and the shoulder variant is derived from the result. With a second margin
// the edge is drawn to that one, while the first margin still supplies marginPoints and the base.
void LSMCrown::snapMargin()
{
    if (!margin)
        return;
    const std::clock_t start = std::clock();
    std::vector<Point3> mg, second, third;
    std::vector<double> mgValues, secondValues, thirdValues;
    getMarginInCrownFrame(mg, mgValues, margin);
    if (secondMargin)
    {
        getMarginInCrownFrame(second, secondValues, secondMargin);
        if (useThirdMargin && thirdMargin)
            getMarginInCrownFrame(third, thirdValues, thirdMargin);
    }
    m_logger->debug("snapping margin... margin points: " + std::to_string(mg.size()));

    morphedMesh = placedMesh;
    // Counted before the skirt is added, so skirt vertices have indices from this number upwards.
    morphedVertexCount = static_cast<std::int32_t>(morphedMesh.points.size());
    std::vector<std::vector<std::int32_t>> columns;
    extendSkirt(morphedMesh, 0.0125, columns);
    std::vector<Point3> ring0, ring5;
    std::vector<std::int32_t> ring0Indices, ring5Indices;
    getRing(ring0, ring0Indices, 0);
    getRing(ring5, ring5Indices, 5);

    // The margin resampled to the outermost ring: one target per ring vertex.
    std::vector<Point3> snapped, sources;
    std::vector<double> snappedValues;
    std::vector<std::int32_t> indices;
    resampleByArcLength(mg, mgValues, ring0, ring0Indices, snapped, snappedValues, sources, indices);
    std::vector<Point3> targets = snapped;
    std::vector<double> targetValues = snappedValues;
    std::vector<Point3> secondOnRing, thirdOnRing, shifted;
    if (secondMargin)
    {
        std::vector<double> unusedValues;
        std::vector<Point3> unusedRing;
        std::vector<std::int32_t> secondIndices;
        resampleByArcLength(second, secondValues, ring0, ring0Indices, secondOnRing, targetValues, sources,
                            secondIndices);
        if (!third.empty())
        {
            std::vector<std::int32_t> unusedIndices;
            resampleByArcLength(third, thirdValues, ring0, ring0Indices, thirdOnRing, unusedValues,
                                unusedRing, unusedIndices);
        }
        std::vector<Point3> onRing5;
        std::vector<std::int32_t> unusedIndices;
        resampleByArcLength(second, secondValues, ring5, ring5Indices, onRing5, unusedValues, unusedRing,
                            unusedIndices);
        // Each target is the second margin's point moved 0.1 towards the first margin's point for
        // the same ring vertex. Coinciding points stay where they are.
        for (std::size_t i = 0; i < secondOnRing.size() && i < snapped.size(); ++i)
            shifted.push_back(secondOnRing[i] + unitOf(Vector3(secondOnRing[i], snapped[i])) * 0.1);
        targets = shifted;
        indices = secondIndices;
    }

    // With coarseSnapping set every ring sample becomes a warp pair, otherwise every second one;
    // the shoulder pass below then treats the odd samples left out.
    const std::size_t k = coarseSnapping ? 1 : 2;
    std::vector<Point3> warpSources, warpTargets;
    for (std::size_t i = 0; i < sources.size() && i < targets.size(); i += k)
    {
        warpSources.push_back(sources[i]);
        warpTargets.push_back(targets[i]);
    }
    marginPoints.clear();
    marginParameters.clear();
    for (std::size_t i = 0; i < snapped.size(); i += k)
    {
        marginPoints.push_back(snapped[i]);
        marginParameters.push_back(i < targetValues.size() ? targetValues[i] : 0.0);
    }

    {
        // The anchors come from the snapped copy itself, not from an offset mesh or variant.
        const bool savedOffsetValid = offsetMeshValid, savedUnmodified = showUnmodified;
        offsetMeshValid = false;
        showUnmodified = true;
        refreshMorphAnchors();
        offsetMeshValid = savedOffsetValid;
        showUnmodified = savedUnmodified;
    }
    for (std::size_t number = 0; number < morphPoints.size(); ++number)
        if (holdsShape(number, anterior))
        {
            // Pinned points hold the wall while the ring samples pull the edge; those holdsShape
            // leaves out are free to follow the margin.
            warpSources.push_back(morphPoints[number].position);
            warpTargets.push_back(morphPoints[number].position);
        }

    const std::vector<double> widths(warpSources.size(), 16.0);
    std::vector<Point3> coefficients;
    computeWarpCoefficients(warpSources, warpTargets, coefficients, widths, true, false);
    m_logger->debug("Size of interpolation coefficients: " + std::to_string(coefficients.size()));
    m_logger->debug("Interpolation time (1): " + toString(millisecondsSince(start)) + " sec.");
    // Recomputed for the skirted mesh: the model's proximity weights have no entry for the skirt,
    // and a weight list of another length leaves the warp undamped everywhere.
    computeEdgeWeights(morphedMesh, sources, targets, true);
    m_logger->debug("Proximity adjustment time: " + toString(millisecondsSince(start)) + " sec.");
    morphedMesh.warp(coefficients, warpSources, edgeWeights, widths, 0.2, true, false);
    if (!morphedMesh.snapRingsToPoints(indices, targets, static_cast<unsigned>(std::max(0, skirtRings))))
        m_logger->warn(kEdgeMoveRefused);
    // The snap moves the lower edge onto the margin but keeps the wall: where the margin rose between
    // the teeth the wall would meet it in a ledge, so the crown emerges from the margin instead.
    if (!secondMargin)
        limitEmergence(morphedMesh.points, snapped, kEmergenceTangent);
    m_logger->debug("Warp time (1): " + toString(millisecondsSince(start)) + " sec.");

    // Has to follow the warp and the snap, because it copies the finished morphedMesh and uses the
    // weights just computed for it.
    warpShoulder();

    const std::size_t n = targets.size();
    // The variant needs as many points as the new mesh, or the column indices would name other
    // vertices. Three targets are the least that give a sample two different neighbours.
    if (!coarseSnapping && morphedMeshVariant.points.size() == morphedMesh.points.size() && n > 2)
    {
        m_logger->debug("adjusting crown shoulder...");
        // First vertex of ring 0. With ringStart 940, a sample with index 943 belongs to column 3;
        // an index of -1 gives no column.
        const std::size_t ringStart = morphedMesh.points.size() - boundaryLoop.size();
        auto columnOf = [&](std::size_t sample) -> const std::vector<std::int32_t>*
        {
            if (sample >= indices.size() || indices[sample] < static_cast<std::int32_t>(ringStart))
                return nullptr;
            const std::size_t position = static_cast<std::size_t>(indices[sample]) - ringStart;
            return position < columns.size() ? &columns[position] : nullptr;
        };
        std::vector<Point3>& v = morphedMeshVariant.points;
        // k is 2 here, so the loop visits the odd samples, which had no warp pair of their own,
        // and fits each between its neighbours. The neighbour after the last sample is sample 0.
        for (std::size_t j = 1; j < n; j += k)
        {
            const Point3& before = targets[j - 1];
            const Point3& after = targets[(j + 1) % n];
            const double chord = distance(before, after);
            // Places a on the chord in proportion to the target's distance from before: with a
            // chord of 2 and a distance of 0.5, a quarter of the way along. deviation is how far
            // the target stands off that point.
            const double f = chord > 0.0 ? distance(before, targets[j]) / chord : 0.0;
            const Point3 a(before * (1.0 - f) + after * f);
            const Vector3 deviation(a, targets[j]);
            const auto* previous = columnOf(j - 1);
            const auto* current = columnOf(j);
            const auto* next = columnOf((j + 1) % n);
            if (!previous || !current || !next)
                continue;
            const std::size_t length = current->size();
            for (std::size_t i = 0; i < length && i < previous->size() && i < next->size(); ++i)
            {
                const Point3 va = v[static_cast<std::size_t>((*previous)[i])];
                const Point3 vn = v[static_cast<std::size_t>((*next)[i])];
                Point3& vb = v[static_cast<std::size_t>((*current)[i])];
                const double span = distance(va, vn);
                const double g = span > 0.0 ? distance(va, vb) / span : 0.0;
                const Point3 q(va * (1.0 - g) + vn * g);
                // t grows from 0 at the first skirt ring to 1 at the last, so the change fades out
                // towards the wall. With 11 rings the sixth has t = 0.5; the last lands between
                // its neighbours plus the whole deviation, which keeps the margin's shape. A
                // single ring gets 0 and stays.
                const double t = length > 1 ? static_cast<double>(i) / static_cast<double>(length - 1) : 0.0;
                vb = Point3(vb * (1.0 - t) + q * t + deviation * t);
            }
        }
        morphedMeshVariant.octreeValid = false;
    }
    m_logger->debug("Update shoulder time: " + toString(millisecondsSince(start)) + " sec.");

    if (secondMargin && useThirdMargin)
    {
        if (m_flag2)
            morphedMesh = morphedMeshVariant;
        moveControlEdge(morphedMesh, second, secondValues, shifted, static_cast<std::int32_t>(k));
        m_logger->debug("Create CEJ margin transition time: " + toString(millisecondsSince(start)) + " sec.");
        const std::size_t count = secondOnRing.size();
        // The last vertices of the mesh are ring 0, so the base is built from the edge as it now
        // lies instead of from the resampled points.
        if (count <= morphedMesh.points.size())
            secondOnRing.assign(morphedMesh.points.end() - static_cast<std::ptrdiff_t>(count),
                                morphedMesh.points.end());
        buildBaseTransition(morphedMesh, 10, secondOnRing, snapped, thirdOnRing);
        morphedMeshVariant = morphedMesh;
        m_logger->debug("Create base surface time: " + toString(millisecondsSince(start)) + " sec.");
    }
    m_logger->debug("snapping margin took " + toString(millisecondsSince(start)) + " sec.");

    morphedMesh.octreeValid = false;
    // Taken after the last change of points and faces; lists built earlier would miss the skirt
    // and the base.
    morphedMesh.buildVertexFaceLists();
    neighbourLists = morphedMesh.vertexNeighbours;
    // The request stays pending while nothing was loaded, so the next snap tries again.
    if (loadDisplacementSetsPending)
    {
        loadDisplacementSets();
        if (!displacementSets.empty())
            loadDisplacementSetsPending = false;
    }
}

// Warps a copy of shapeMesh, so displacements count from the unmorphed shape each time and do not
// add up. With no displacement and nothing flattened, no placement takes place.
void LSMCrown::applyMorphPoints()
{
    if (closedBottom && !morphingOn)
        buildBottom();
    refreshMorphAnchors();
    std::vector<Point3> sources, targets;
    std::vector<double> widths;
    for (const MorphPoint& p : morphPoints)
        if (p.displacement != Point3(0.0, 0.0, 0.0))
        {
            sources.push_back(p.anchor);
            targets.push_back(Point3(p.anchor + p.displacement));
            // Half the square of the size: a morph point of size 4 gets a width of 8.
            widths.push_back(p.size * p.size * 2.0 * 0.25);
        }
    CObj3D copy = shapeMesh;
    if (!sources.empty())
    {
        std::vector<Point3> coefficients;
        computeWarpCoefficients(sources, targets, coefficients, widths, false, true);
        copy.warp(coefficients, sources, std::vector<double>(), widths, 0.1, false, true);
    }
    // flattenContacts has to stand on the left: with the operands exchanged, || would skip it
    // whenever a morph point was displaced.
    if (flattenContacts(copy) || !sources.empty())
    {
        applyPlacement(copy);
        refreshMorphAnchors();
    }
}

// Reads position and anchor from the same vertex, differing in the last argument of getVertex.
// snapMargin pins the positions, while applyMorphPoints adds the displacements to the anchors, so
// both call this before using them.
void LSMCrown::refreshMorphAnchors()
{
    // Each entry at its own vertex: on a mirrored crown control point i is entry mirror(i), and an
    // entry placed at its partner's vertex moved the partner when it was dragged.
    for (MorphPoint& point : morphPoints)
    {
        getVertex(point.position, point.vertexId, false);
        getVertex(point.anchor, point.vertexId, true);
    }
}

} // namespace KTV
