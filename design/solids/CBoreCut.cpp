/*
 * Cuts a counterbore opening into a core mesh and builds the wall, and on request the floor, that
 * closes it. computeCut drives the work: signed distances to the bore cylinder and to one a wall
 * thickness further out give two loops, applyCuts clips the core and returns the rim,
 * buildBlendWall builds vertex columns from that rim, and buildFloor continues from the column
 * ends. The steps share members, so order matters: the counterbore angles and heights must exist
 * before the tool cuts and the wall, and rimOnChannel runs parallel to the rim.
 */
#include "design/solids/CBoreCut.h"

#include "design/solids/AbutmentSolidResolutionParameters.h"

#include "design/models/ProngDetector.h"
#include "design/solids/ASA.h"
#include "design/solids/ColumnCurve.h"
#include "design/solids/CounterBore.h"
#include "geometry/curves/CubicSpline.h"
#include "geometry/curves/PolylineProcessing.h"
#include "geometry/mesh/MeshClosure.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/nurbs/NurbsBasis.h"
#include "geometry/nurbs/NurbsCurve.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/vocabulary/Line.h"
#include "geometry/vocabulary/Plane4.h"
#include "geometry/vocabulary/Point4.h"
#include "geometry/vtk/MeshFilters.h"
#include "services/Logger.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace KTV
{

namespace
{

const double kPi = 3.14159265358979323846;
const double kTwoPi = 2.0 * kPi;

// The counterbore frame: the POI transform of the record, without the hex rotation.
Transformer counterboreFrame(const ModelBase& model)
{
    // The shared transform source wins over the model's own copy whenever one is set.
    const TransformParameters& t =
        model.getTransformSource() ? *model.getTransformSource() : model.getTransformCopy();
    Transformer frame;
    // In this frame the bore axis is the y axis: radial distances come from x and z, heights are
    // y, and the floor lies at y = -height.
    makePoiTransform(t.getCenterFl(), t.getCenterMd(), t.getAngleFl(), t.getAngleMd(), frame);
    return frame;
}

Transformer inverseOf(const Transformer& frame)
{
    // Inverts a copy, so the caller can go on using the forward frame beside the inverse.
    Transformer inverse = frame;
    inverse.invert();
    return inverse;
}

Point3 mapPoint(const Transformer& t, const Point3& p)
{
    return transformPoint(t.m, p);
}

// Height of the counterbore loop over the angle, extended by one period on both sides.
CubicSpline heightSpline(const std::vector<double>& angles, const std::vector<double>& heights)
{
    std::vector<double> x;
    std::vector<double> y;
    if (!angles.empty())
    {
        // The last sample one period back. For angles from -3.1 to 3.1 this knot is at about
        // -3.183186, so angles between it and -3.1 are interpolated over the seam instead of
        // extrapolated. The extra 1e-6 keeps the knots strictly increasing even if the first and
        // last samples are exactly one period apart.
        x.push_back(angles.back() - kTwoPi - 1e-6);
        y.push_back(heights.back());
        x.insert(x.end(), angles.begin(), angles.end());
        y.insert(y.end(), heights.begin(), heights.end());
        // The mirror of the first knot: the first sample one period on, at about 3.183186 in the
        // same example.
        x.push_back(angles.front() + kTwoPi + 1e-6);
        y.push_back(heights.front());
    }
    CubicSpline spline(x, y, 0);
    spline.computeCoefficients();
    return spline;
}

// A copy of the mesh carrying the given components in this order.
TriangleMesh withComponents(const TriangleMesh& mesh, const std::vector<std::vector<double>>& components)
{
    // The order given becomes the component number. Callers put the values that the next clip has
    // to follow first and carry the older ones behind them.
    TriangleMesh copy(mesh);
    for (const std::vector<double>& c : components)
        copy.addVertexData(c);
    return copy;
}

std::vector<double> component(const TriangleMesh& mesh, int k)
{
    // A component the mesh does not have comes back as an empty list, not as an error.
    std::vector<double> values;
    if (k < mesh.getNumberOfVertexData())
        mesh.getVertexData(k, values);
    return values;
}

void replaceMesh(TriangleMesh& target, const TriangleMesh& source)
{
    // The target is emptied before the source is read, so the two must be different meshes. The
    // components are added in ascending order and so keep their numbers.
    target.clear();
    target.clearVertexData();
    target = source;
    for (int k = 0; k < source.getNumberOfVertexData(); ++k)
        target.addVertexData(component(source, k));
}

// The triangles whose values straddle 0 (some at or above it, some below), in mesh order, with the
// values as data component 0: all the iso-line at 0 passes through, so its contour comes out the
// same at a fraction of the cost.
TriangleMesh straddlingPart(const TriangleMesh& mesh, const std::vector<double>& values)
{
    TriangleMesh part;
    // Old vertex index to new one, -1 until a kept triangle first uses the vertex. Vertices shared
    // by kept triangles are thus added once and the part stays connected.
    std::vector<int> index(static_cast<std::size_t>(mesh.getNumberOfVertices()), -1);
    std::vector<double> partValues;
    for (int t = 0; t < mesh.getNumberOfTriangles(); ++t)
    {
        int v[3];
        mesh.getTriangle(t, v[0], v[1], v[2]);
        int above = 0;
        // A value of exactly 0 counts as above: (0, 0.1, 0.2) gives 3 and is skipped, (0, -0.1,
        // -0.2) gives 1 and is kept. The values need one entry per mesh vertex.
        for (int k : v)
            above += values[static_cast<std::size_t>(k)] >= 0.0 ? 1 : 0;
        if (above == 0 || above == 3)
            continue;
        for (int& k : v)
        {
            // A reference into the table, so assigning the new index below also records it for the
            // triangles that follow.
            int& mapped = index[static_cast<std::size_t>(k)];
            if (mapped < 0)
            {
                mapped = part.getNumberOfVertices();
                part.addVertex(mesh.getVertex(k));
                partValues.push_back(values[static_cast<std::size_t>(k)]);
            }
            k = mapped;
        }
        part.addTriangle(v[0], v[1], v[2]);
    }
    part.addVertexData(partValues);
    return part;
}

// Share of the wall thickness at which the core's contact with the thin-wall cylinder is
// resolved: 10 um for the abutments' 0.2 mm wall. A core held at the core rule's limit touches
// that cylinder, its vertices a few micrometres either side of it (the export samples the profiles
// apart from the rule), and an iso-line through such a band wanders: pockets, loops turning back,
// rim points next to each other.
constexpr double kThinWallTolerance = 0.05;

// Rim edges shorter than this are collapsed: a file reader welding corners 1e-4 mm apart on each
// axis would otherwise join their ends and fold the triangles between.
constexpr double kShortRimEdge = 2.5e-4;

// Edges shorter than kShortRimEdge at the rim (a clip passing next to a vertex) are collapsed: their ends
// become one vertex, triangles left with a repeated vertex are dropped, the vertex list is
// compacted and the rim (with its parallel flags) keeps one entry per merged vertex. Neither the
// cut core nor the wall columns built on the rim then get zero-area triangles.
void collapseShortRimEdges(TriangleMesh& mesh, std::vector<int>& rim, std::vector<int>& rimFlags)
{
    const std::size_t n = static_cast<std::size_t>(mesh.getNumberOfVertices());
    std::vector<char> onRim(n, 0);
    for (int id : rim)
        onRim[static_cast<std::size_t>(id)] = 1;
    // Disjoint sets over the vertices: each entry points towards the vertex it is merged into, and
    // a vertex that points to itself survives.
    std::vector<int> root(n);
    for (std::size_t i = 0; i < n; ++i)
        root[i] = static_cast<int>(i);
    // Follows the links to the surviving vertex and shortens the path on the way, which keeps long
    // chains of merges cheap.
    auto find = [&root](int v)
    {
        while (root[static_cast<std::size_t>(v)] != v)
            v = root[static_cast<std::size_t>(v)] =
                root[static_cast<std::size_t>(root[static_cast<std::size_t>(v)])];
        return v;
    };
    bool merged = false;
    for (int t = 0; t < mesh.getNumberOfTriangles(); ++t)
    {
        int v[3];
        mesh.getTriangle(t, v[0], v[1], v[2]);
        for (int k = 0; k < 3; ++k)
        {
            const int a = v[k];
            const int b = v[(k + 1) % 3];
            // One end on the rim is enough, so short edges leading from the rim into the core go
            // too. Lengths are taken at the original positions, not the merged ones: vertices 5, 8
            // and 12 joined by two edges of 2e-4 all become vertex 5, and 12 then moves by up to
            // 4e-4.
            if (a == b || !(onRim[static_cast<std::size_t>(a)] || onRim[static_cast<std::size_t>(b)]) ||
                mesh.getVertex(a).distance(mesh.getVertex(b)) >= kShortRimEdge)
                continue;
            const int ra = find(a);
            const int rb = find(b);
            if (ra != rb)
            {
                // The lower index survives, so a merged group ends up at the position of its
                // lowest vertex, whatever the order in which the triangles are visited.
                root[static_cast<std::size_t>(std::max(ra, rb))] = std::min(ra, rb);
                merged = true;
            }
        }
    }
    // Without a merge the mesh, the rim and the flags stay exactly as they came in. After a merge
    // the mesh is replaced by one without vertex data.
    if (!merged)
        return;

    std::vector<int> triangles;
    // Holds -1 for a vertex that is dropped and 0 as a mark for one that is kept; the compaction
    // below turns the marks into the new indices.
    std::vector<int> newIndex(n, -1);
    for (int t = 0; t < mesh.getNumberOfTriangles(); ++t)
    {
        int v[3];
        mesh.getTriangle(t, v[0], v[1], v[2]);
        for (int& k : v)
            k = find(k);
        if (v[0] == v[1] || v[1] == v[2] || v[0] == v[2])
            continue;
        for (int k : v)
        {
            triangles.push_back(k);
            newIndex[static_cast<std::size_t>(k)] = 0;
        }
    }
    std::vector<int> kept;
    std::vector<int> keptFlags;
    // The flags are filled only when there is a channel. When they do not run parallel to the rim
    // they are left alone.
    const bool flagged = rimFlags.size() == rim.size();
    for (std::size_t r = 0; r < rim.size(); ++r)
    {
        const int id = find(rim[r]);
        // Only neighbours along the rim are compared, so a run of merged vertices leaves one
        // entry, and that entry has the flag of the first of the run.
        if (!kept.empty() && kept.back() == id)
            continue;
        kept.push_back(id);
        if (flagged)
            keptFlags.push_back(rimFlags[r]);
    }
    // The rim is a closed loop, so a merge across its seam shows up as equal first and last
    // entries. The last ones go, and at least one entry remains.
    while (kept.size() > 1 && kept.back() == kept.front())
    {
        kept.pop_back();
        if (flagged)
            keptFlags.pop_back();
    }
    // Rim vertices are kept even when every triangle around them was dropped, otherwise the
    // renumbered rim would contain -1.
    for (int k : kept)
        newIndex[static_cast<std::size_t>(k)] = 0;

    TriangleMesh compact;
    for (std::size_t i = 0; i < n; ++i)
        if (newIndex[i] == 0)
        {
            // Vertices are visited in ascending order, so the kept ones retain their relative
            // order and each mark is read just once, before it is overwritten.
            newIndex[i] = compact.getNumberOfVertices();
            compact.addVertex(mesh.getVertex(static_cast<int>(i)));
        }
    for (std::size_t k = 0; k + 2 < triangles.size(); k += 3)
        compact.addTriangle(newIndex[static_cast<std::size_t>(triangles[k])],
                            newIndex[static_cast<std::size_t>(triangles[k + 1])],
                            newIndex[static_cast<std::size_t>(triangles[k + 2])]);
    rim.clear();
    for (int k : kept)
        rim.push_back(newIndex[static_cast<std::size_t>(k)]);
    if (flagged)
        rimFlags = keptFlags;
    replaceMesh(mesh, compact);
}

} // namespace

CBoreCut::CBoreCut()
    : cutMesh(std::make_unique<TriangleMesh>()), m_logger(std::make_shared<Logger>("morvane.models.cborecut"))
{
}

CBoreCut::~CBoreCut() = default;

int CBoreCut::update()
{
    // Updating does no work here and needsUpdate never asks for any: the cut is made when
    // computeCut is called.
    return 0;
}

bool CBoreCut::needsUpdate()
{
    return false;
}

void CBoreCut::setCutParameters(const AbutmentSolidResolutionParameters& resolution)
{
    // The tool radius is passed twice, the second time as topCutRadius, and the radius factor goes
    // in as topCutMaxDepth. computeTopCut multiplies both by the flank distance of a prong, so
    // there they act as factors and not as lengths.
    setCutParameters(resolution.ToolCut, resolution.toolRadius, resolution.TopCut, resolution.toolRadius,
                     resolution.topCutRadiusFactor, resolution.TopCutWidth, resolution.TopCutHeight,
                     resolution.wallRowCount, resolution.counterboreFairing);
}

bool CBoreCut::takePoiDirection(double (&direction)[3], double x, double y, double z)
{
    // Returns whether the direction changed. The stored value is replaced only on a change, so a
    // series of tiny steps is still noticed once their sum in one component exceeds 1e-6.
    if (std::fabs(x - direction[0]) <= 1e-6 && std::fabs(y - direction[1]) <= 1e-6 &&
        std::fabs(z - direction[2]) <= 1e-6)
        return false;
    direction[0] = x;
    direction[1] = y;
    direction[2] = z;
    return true;
}

void CBoreCut::setCutParameters(bool toolCut_, double toolRadius_, bool topCut_, double topCutRadius_,
                                double topCutMaxDepth_, double topCutWidth_, double topCutHeight_,
                                int blendSamples_, bool fairWall_)
{
    // Only stores the values. A cut made earlier stays as it is until computeCut runs again.
    toolCut = toolCut_;
    toolRadius = toolRadius_;
    topCut = topCut_;
    topCutRadius = topCutRadius_;
    topCutMaxDepth = topCutMaxDepth_;
    topCutWidth = topCutWidth_;
    topCutHeight = topCutHeight_;
    blendSamples = blendSamples_;
    fairWall = fairWall_;
}

void CBoreCut::copyResults(const CBoreCut& other)
{
    // The mesh is copied in depth, so both objects can go on independently. Only results are taken
    // over: the core, the counterbore, the channel and the cut parameters of this object stay. A
    // new result member has to be handled here, in swapResults and in the reset at the start of
    // computeCutAt.
    cutMesh = std::make_unique<TriangleMesh>(*other.cutMesh);
    columnVertexIndices = other.columnVertexIndices;
    columnChannelFlags = other.columnChannelFlags;
    counterboreAngles = other.counterboreAngles;
    counterboreHeights = other.counterboreHeights;
    floorRingIndices = other.floorRingIndices;
    counterborePoints = other.counterborePoints;
    rimPoints = other.rimPoints;
    blendMidPoints = other.blendMidPoints;
    blendMidIndices = other.blendMidIndices;
    wallRimPoints = other.wallRimPoints;
    cutValues = other.cutValues;
    rimOnChannel = other.rimOnChannel;
    m_rimFrame = other.m_rimFrame;
    m_cylinderHeights = other.m_cylinderHeights;
    m_columnCount = other.m_columnCount;
    valid = other.valid;
    setViolationPoint(other.getViolationPoint());
    setViolationText(other.getViolationText());
}

void CBoreCut::swapResults(CBoreCut& other)
{
    // Exchanges the same results as copyResults copies, but without duplicating the mesh or the
    // lists.
    std::swap(cutMesh, other.cutMesh);
    columnVertexIndices.swap(other.columnVertexIndices);
    columnChannelFlags.swap(other.columnChannelFlags);
    counterboreAngles.swap(other.counterboreAngles);
    counterboreHeights.swap(other.counterboreHeights);
    floorRingIndices.swap(other.floorRingIndices);
    counterborePoints.swap(other.counterborePoints);
    rimPoints.swap(other.rimPoints);
    blendMidPoints.swap(other.blendMidPoints);
    blendMidIndices.swap(other.blendMidIndices);
    wallRimPoints.swap(other.wallRimPoints);
    cutValues.swap(other.cutValues);
    rimOnChannel.swap(other.rimOnChannel);
    m_rimFrame.swap(other.m_rimFrame);
    m_cylinderHeights.swap(other.m_cylinderHeights);
    std::swap(m_columnCount, other.m_columnCount);
    std::swap(valid, other.valid);
    // The violation is reached through accessors and cannot be swapped directly, so this object's
    // point and text are saved before they are overwritten.
    const Point3 point = getViolationPoint();
    setViolationPoint(other.getViolationPoint());
    other.setViolationPoint(point);
    const std::string text = getViolationText();
    setViolationText(other.getViolationText());
    other.setViolationText(text);
}

namespace
{
// How whole a cut is, against the core it was cut from, at a mill's weld (1e-4 mm) and nearly
// without one: 0 failed, or a non-manifold edge, or (with its floor) a boundary edge the core had
// not; 1 whole but with degenerate triangles the core had not; 2 whole.
int cutWholeness(bool valid, const TriangleMesh& core, const TriangleMesh& cut, bool closeFloor)
{
    if (!valid)
        return 0;
    // Starts at the best grade and is only lowered. Both weld distances must pass, because corners
    // that are distinct at 1e-6 may fall together at 1e-4.
    int wholeness = 2;
    for (double weld : {1e-6, 1e-4})
    {
        const MeshClosure after = checkClosure(cut, weld);
        // Non-manifold edges fail the cut without a look at the core, whereas openings and
        // degenerate triangles count only beyond what the core already had.
        if (after.nonManifoldEdges != 0)
            return 0;
        // The core is walked only when the cut has something the core may have had too.
        const bool openings = closeFloor && after.boundaryEdges > 0;
        if (!openings && after.degenerateTriangles == 0)
            continue;
        const MeshClosure before = checkClosure(core, weld);
        // With 12 boundary edges in the core, 12 in the cut pass and 13 fail. Without a closed
        // floor the cut is open by design and this test does not apply.
        if (openings && after.boundaryEdges > before.boundaryEdges)
            return 0;
        // No early return here: the coarser weld may still find a reason for 0.
        if (after.degenerateTriangles > before.degenerateTriangles)
            wholeness = 1;
    }
    return wholeness;
}
} // namespace

TriangleMesh* CBoreCut::computeCut()
{
    // The clip as the core is measured first; where that cut fails, folds, opens or leaves slivers
    // (a core touching the thin-wall cylinder, vertices micrometres either side of it), again with
    // the contact resolved, which is kept unless it does worse. Resolved always, a core with a wide
    // band within the tolerance (over 1,600 vertices of the titanium fixture's core), all of it
    // set just outside, gets a folded rim instead.
    computeCutAt(0.0);
    if (!coreMesh || !counterbore)
        return cutMesh.get(); // failed as it is: nothing to cut
    const int measured = cutWholeness(valid, *coreMesh, *cutMesh, closeFloor);
    if (measured == 2)
        return cutMesh.get();
    // Saved now because the next run overwrites valid along with all other results.
    const bool measuredFailed = !valid;
    computeCutAt(kThinWallTolerance);
    const int resolved = cutWholeness(valid, *coreMesh, *cutMesh, closeFloor);
    // A resolved cut that is no whole solid either does not hide the failure of the cut as measured
    // (a second wall loop the resolution joined to the first, its wall folded through the core).
    const bool hidesFailure = resolved == 0 && measuredFailed && valid;
    // A tie goes to the resolved cut: measured 1 and resolved 1 keeps the resolved one, measured 1
    // and resolved 0 does not.
    if (resolved >= measured && !hidesFailure)
        return cutMesh.get();
    // The second run has replaced the results of the first, so the measured cut is computed again
    // rather than restored.
    return computeCutAt(0.0);
}

TriangleMesh* CBoreCut::computeCutAt(double contactTolerance)
{
    // computeCut may run this up to three times on one object. Most of the lists below are
    // appended to later, so anything left from an earlier run would mix with the new columns and
    // rim.
    valid = true;
    setViolationText("");
    columnVertexIndices.clear();
    columnChannelFlags.clear();
    counterboreAngles.clear();
    counterboreHeights.clear();
    floorRingIndices.clear();
    counterborePoints.clear();
    rimPoints.clear();
    blendMidPoints.clear();
    blendMidIndices.clear();
    wallRimPoints.clear();
    cutValues.clear();
    rimOnChannel.clear();
    cutMesh = std::make_unique<TriangleMesh>();
    if (!coreMesh || !counterbore)
    {
        valid = false;
        return cutMesh.get();
    }

    const Transformer frame = counterboreFrame(*this);
    TriangleMesh work(*coreMesh);
    const double radiusR = counterbore->radius;
    // A relative thickness is given in hundredths: a setting of 20 becomes 0.2 here.
    const double thickness =
        wallThicknessAbsolute ? counterbore->minimumWallThickness : counterbore->minimumWallThickness * 0.01;

    std::vector<double> a;
    std::vector<double> b;
    for (int i = 0; i < work.getNumberOfVertices(); ++i)
    {
        const Point3 x = mapPoint(frame, work.getVertex(i));
        // Signed distance to the bore cylinder, negative inside. With radius 2.0 and thickness
        // 0.2, a vertex 2.15 from the axis gets 0.15 here and -0.05 below: outside the bore but
        // within the wall zone that is cut away.
        const double radial = std::sqrt(x.x * x.x + x.z * x.z) - radiusR;
        a.push_back(radial);
        b.push_back(radial - thickness);
    }
    // Only the distances to the outer cylinder are resolved; those to the bore itself stay as
    // measured. With a tolerance of 0 this changes nothing.
    resolveThinWallContact(work, contactTolerance * thickness, b);
    work.addVertexData(a);

    // Every early failure goes through here, so that the caller gets the uncut work mesh together
    // with the point and the reason, and valid is false.
    auto failure = [&](const Point3& point, const std::string& text)
    {
        setViolationPoint(point);
        setViolationText(text);
        valid = false;
        cutMesh = std::make_unique<TriangleMesh>(TriangleMesh(work));
        return cutMesh.get();
    };

    std::vector<Point3> loop;
    std::vector<Point3> second;
    contourMesh(straddlingPart(work, a), 0.0, true, loop, second);
    if (loop.empty())
        return failure(Point3(0.0, 0.0, 0.0), "counterbore may self-intersect");

    ASA fitter;
    std::vector<Point3> smooth;
    fitter.smoothLoop(loop, static_cast<int>(loop.size()) / 5, smooth);

    // The sign of the cross product of two loop points tells which way the loop runs. They lie a
    // sixth of the loop apart, about 60 degrees when evenly spaced and so well below the 180 at
    // which the sign would flip. A loop of 60 points compares points 0 and 10. Fewer than 3 points
    // leave 0, which is reported as a failure.
    int winding = 0;
    if (smooth.size() >= 3)
    {
        std::size_t k = smooth.size() / 6;
        if (k == 0)
            k = 1;
        const Point3 p = mapPoint(frame, smooth[0]);
        const Point3 q = mapPoint(frame, smooth[k]);
        winding = p.x * q.z - p.z * q.x > 0.0 ? 1 : -1;
    }
    if (winding == 0)
        return failure(smooth.empty() ? Point3(0.0, 0.0, 0.0) : smooth[0],
                       "failed to compute counterbore intersection");
    // From here the angle atan2(z, x) grows along the loop, the direction in which heightSpline
    // needs its samples.
    if (winding < 0)
        std::reverse(smooth.begin(), smooth.end());

    std::vector<int> taken;
    // Fills the angles and heights that the tool cuts and the blend wall read later. The points
    // are replaced by the column ends once the wall is built.
    parametrizeLoopByAngle(smooth, &frame, taken, counterborePoints, counterboreAngles, counterboreHeights);

    // Component 0 now holds the distances to the outer cylinder, which the first clip in applyCuts
    // follows. The bore distances are no longer needed, as their loop has been taken.
    work.setVertexData(0, b);
    std::vector<Point3> wallLoop;
    std::vector<Point3> other;
    // No wall iso-line at all (the thin-wall cylinder misses the core) fails like a broken one.
    if (!contourMesh(straddlingPart(work, b), 0.0, true, wallLoop, other) || wallLoop.empty())
    {
        m_logger->debug("CBoreCut: failed compute thin wall intersection");
        return failure(other.empty() ? Point3(0.0, 0.0, 0.0) : other[0], "counterbore may self-intersect");
    }
    // Loops handed to the top cuts are turned round from the order in which the mesh routines give
    // them: this contour, and in applyCuts the rim traced after a separate tool cut.
    std::reverse(wallLoop.begin(), wallLoop.end());

    std::vector<int> rim;
    const bool cut = applyCuts(work, wallLoop, *cutMesh, rim);
    // Must come before the columns are built, since they refer to rim vertices by index and the
    // collapse renumbers them.
    if (cut)
        collapseShortRimEdges(*cutMesh, rim, rimOnChannel);
    // applyCuts has already set the mesh, the point, the text and valid.
    if (!cut)
        return cutMesh.get();
    if (rim.size() < 8)
    {
        // A rim that short is a trace broken off the clip's edge: too few columns for a wall.
        setViolationPoint(rim.empty() ? Point3(0.0, 0.0, 0.0) : cutMesh->getVertex(rim.front()));
        setViolationText("counterbore rim broken: " + std::to_string(rim.size()) +
                         " rim vertices, at least 8 needed for the wall");
        valid = false;
        return cutMesh.get();
    }

    // Extra rows that carry the wall straight on towards the floor. With 6 blend samples and a
    // thickness of 0.2 there are 3 rows with a step of 0.7 * 0.2 / 3, about 0.047, which add up to
    // 0.14. With fewer than 2 samples there are none, and the division is skipped.
    const int extension = closeFloor ? blendSamples / 2 : 0;
    const double step = extension != 0 ? 0.7 * counterbore->minimumWallThickness / extension : 0.0;
    buildBlendWall(*cutMesh, rim, blendSamples, extension, step, twistBlend);
    // The ring and the points are those buildBlendWall has just stored, the last vertex of each
    // column.
    if (closeFloor)
        buildFloor(*cutMesh, floorRingIndices, counterborePoints);
    m_logger->debug("total core mesh #triangles = " + std::to_string(cutMesh->getNumberOfTriangles()));
    return cutMesh.get();
}

bool CBoreCut::applyCuts(TriangleMesh& mesh, const std::vector<Point3>& wallLoop, TriangleMesh& out,
                         std::vector<int>& rimIndices)
{
    rimIndices.clear();
    const Transformer frame = counterboreFrame(*this);
    auto fail = [&](const TriangleMesh& keep, const Point3& point, const std::string& text)
    {
        // Leaves the mesh as it was before the failing clip in the output, so there is something
        // to show beside the violation.
        replaceMesh(out, TriangleMesh(keep));
        setViolationPoint(point);
        setViolationText(text);
        valid = false;
        return false;
    };

    // The work mesh of the clips: the input itself without tool or top cuts, else x.
    TriangleMesh x;
    const TriangleMesh* work = &x;
    if (!toolCut && !topCut)
    {
        // Nothing to cut beyond the wall zone: the final clip below then follows the wall
        // distances that the input has in component 0.
        work = &mesh;
    }
    else if (!(toolCut && topCut) || combineCuts)
    {
        // One kind of cut, or both combined into one field. The wall zone is clipped first, the
        // cut values are computed on what remains and put in front, and the clip by them is left
        // to the next step.
        TriangleMesh y;
        clipMeshByScalar(mesh, 0.0, y, false);
        m_logger->debug("after thin wall no tool cut mesh #triangles = " +
                        std::to_string(y.getNumberOfTriangles()));
        computeCutValues(y, wallLoop, toolCut, topCut, cutValues);
        replaceMesh(x, withComponents(y, {cutValues, component(y, 0)}));
    }
    else
    {
        // Both cuts one after the other: the tool cut is actually clipped here, because the top
        // cuts have to find their prongs on the rim it leaves and not on the wall loop.
        TriangleMesh y2;
        clipMeshByScalar(mesh, 0.0, y2, false);
        m_logger->debug("after thin wall no tool cut mesh #triangles = " +
                        std::to_string(y2.getNumberOfTriangles()));
        std::vector<double> toolValues;
        computeCutValues(y2, wallLoop, true, false, toolValues);
        const TriangleMesh toolMesh = withComponents(y2, {toolValues, component(y2, 0)});
        TriangleMesh y;
        std::vector<std::int32_t> j;
        std::vector<Point3> second;
        if (!clipMeshAndTraceCut(toolMesh, 0.0, y, j, second, false))
        {
            m_logger->debug("failed tool cut");
            return fail(toolMesh, Point3(0.0, 0.0, 0.0), "failed tool cut");
        }
        m_logger->debug("after tool cut mesh #triangles = " + std::to_string(y.getNumberOfTriangles()));
        std::vector<Point3> rim;
        for (auto it = j.rbegin(); it != j.rend(); ++it)
            rim.push_back(y.getVertex(*it));
        std::vector<double> topValues;
        computeCutValues(y, rim, false, true, topValues);
        // The top values lead for the next clip; the tool and wall distances follow as components
        // 1 and 2.
        replaceMesh(x, withComponents(y, {topValues, component(y, 0), component(y, 1)}));
    }

    if (hasChannel && channel)
    {
        // The clip still pending is carried out first, since the channel distances have to be
        // computed for the vertices that survive it. The result needs its own mesh because the
        // work pointer may refer to x, which is overwritten below.
        TriangleMesh z;
        std::vector<std::int32_t> ids;
        std::vector<Point3> points;
        if (!clipMeshAndTraceCut(*work, 0.0, z, ids, points, false))
        {
            m_logger->debug("CBoreCut: failed compute toolcut");
            return fail(*work, points.empty() ? Point3(0.0, 0.0, 0.0) : points[0],
                        "counterbore may self-intersect");
        }
        std::vector<double> channelValues;
        channel->computeChannelDistances(z, frame, channelValues, false, true);
        std::vector<std::vector<double>> components{channelValues};
        // Three is the most the branches above produce: one without cuts, two for a single or
        // combined cut, three for separate cuts.
        for (int k = 0; k < std::min(3, z.getNumberOfVertexData()); ++k)
            components.push_back(component(z, k));
        replaceMesh(x, withComponents(z, components));
        work = &x;
    }

    // The final clip goes straight into out.
    std::vector<std::int32_t> ids;
    std::vector<Point3> points;
    // The output may hold an earlier mesh, and the rim indices returned must refer to this clip
    // alone.
    out.clear();
    out.clearVertexData();
    if (!clipMeshAndTraceCut(*work, 0.0, out, ids, points, false))
    {
        m_logger->debug("CBoreCut: failed compute thin wall cut");
        return fail(*work, points.empty() ? Point3(0.0, 0.0, 0.0) : points[0],
                    "counterbore may self-intersect");
    }
    rimIndices.assign(ids.begin(), ids.end());
    if (hasChannel && channel)
    {
        // With a channel, component 0 of the clipped mesh is the distance to the channel. A rim
        // vertex within 0.01 of 0 was made by the channel clip and gets 1; one at 0.3 comes from
        // an earlier clip and gets 0. The flags are pushed in rim order, which the wall relies on.
        const std::vector<double> channelValues = component(out, 0);
        for (int id : rimIndices)
        {
            const std::size_t k = static_cast<std::size_t>(id);
            rimOnChannel.push_back(k < channelValues.size() && std::fabs(channelValues[k]) < 0.01 ? 1 : 0);
        }
    }
    m_logger->debug("after all cuts mesh #triangles = " + std::to_string(out.getNumberOfTriangles()));
    // The distances have served once the flags are set, and the wall vertices added later have
    // none.
    out.clearVertexData();
    return true;
}

void CBoreCut::computeCutValues(const TriangleMesh& mesh, const std::vector<Point3>& loop, bool tool,
                                bool top, std::vector<double>& values)
{
    // Starts clearly positive, so vertices that no cut reaches stay away from the clip at 0. Each
    // cut only lowers values by taking the minimum, so overlapping cuts unite and their order does
    // not matter.
    values.assign(static_cast<std::size_t>(mesh.getNumberOfVertices()), 10.0);
    if (tool)
        computeToolCuts(mesh, loop, values);
    if (top)
        computeTopCuts(mesh, loop, values);
}

void CBoreCut::computeToolCuts(const TriangleMesh& mesh, const std::vector<Point3>& loop,
                               std::vector<double>& values)
{
    // The height of the bore loop at any angle, against which the peaks of the wall loop are
    // measured.
    const CubicSpline spline = heightSpline(counterboreAngles, counterboreHeights);
    const double thickness = counterbore ? counterbore->minimumWallThickness : 0.0;
    ASA fitter;
    std::vector<Point3> smooth;
    fitter.smoothLoop(loop, static_cast<int>(loop.size()) / 6, smooth);
    const Transformer frame = counterboreFrame(*this);
    std::vector<int> taken;
    std::vector<Point3> points;
    std::vector<double> angles;
    std::vector<double> heights;
    parametrizeLoopByAngle(smooth, &frame, taken, points, angles, heights);

    int count = 0;
    const std::size_t m = heights.size();
    for (std::size_t o = 0; o < m; ++o)
    {
        // Neighbours wrap round, so a peak at either end of the list is found as well.
        const double before = heights[o == 0 ? m - 1 : o - 1];
        const double after = heights[o + 1 == m ? 0 : o + 1];
        // A peak must be strictly higher than both neighbours; two equal samples at the top do not
        // count. It must also rise more than twice the wall thickness above the bore loop at the
        // same angle: more than 0.4 for a thickness of 0.2.
        if (heights[o] > before && heights[o] > after &&
            heights[o] - spline.getValue(angles[o]) > 2.0 * thickness)
        {
            // The index belongs to the reparametrized points, so those are passed on and not the
            // original loop.
            computeToolCut(mesh, points, static_cast<int>(o), values);
            ++count;
        }
    }
    m_logger->debug("CBoreCut: Performed Tool Cuts # : " + std::to_string(count));
}

bool CBoreCut::computeToolCut(const TriangleMesh& mesh, const std::vector<Point3>& loop, int index,
                              std::vector<double>& values)
{
    // The cut writes by vertex index, so a list of another length is refused before anything
    // changes.
    if (mesh.getNumberOfVertices() != static_cast<int>(values.size()))
    {
        m_logger->error("CBoreCut::computeToolCut() BAD NUMBER OF POINTS");
        return false;
    }
    const Transformer frame = counterboreFrame(*this);
    const double r = toolRadius;
    // The tool axis is horizontal and lies one radius below the peak, so that the tool just
    // touches it: a peak at height 3.0 with radius 0.95 puts the axis at 2.05.
    Point3 q = mapPoint(frame, loop[static_cast<std::size_t>(index)]);
    q.y -= r;
    const Vector3 a(q, Point3(0.0, q.y, 0.0));
    const Line toolAxis(a, q);
    // Positive on the side of the bore axis where the peak lies. The tool axis is an endless line,
    // and without this test it would also cut the opposite wall.
    const Plane4 side(-a, Point3(0.0, 0.0, 0.0));
    const Vector3 n = a.cross(Vector3(0.0, 1.0, 0.0)).getNormalized();
    // Two upright planes, one radius to either side of the tool axis, with their normals pointing
    // out of the slot.
    const Plane4 slotPlus(n, Point3(q + n * r));
    const Plane4 slotMinus(-n, Point3(q - n * r));
    const Plane4 floor(Vector3(0.0, 1.0, 0.0), q);
    for (int i = 0; i < mesh.getNumberOfVertices(); ++i)
    {
        const Point3 x = mapPoint(frame, mesh.getVertex(i));
        if (side.distance(x) <= 0.0)
            continue;
        // The minimum joins two shapes, the round tool and the slot of its width below it; the
        // maximum is negative only inside all three planes. Straight below the axis by 1.0, the
        // cylinder alone gives 1.0 - 0.95 = 0.05 and would leave the vertex, but the slot gives
        // max(-1.0, -0.95, -0.95) = -0.95 and removes it.
        const double value =
            std::min(toolAxis.distance(x) - r,
                     std::max({floor.distance(x), slotMinus.distance(x), slotPlus.distance(x)}));
        double& current = values[static_cast<std::size_t>(i)];
        current = std::min(current, value);
    }
    return true;
}

void CBoreCut::computeTopCuts(const TriangleMesh& mesh, const std::vector<Point3>& loop,
                              std::vector<double>& values)
{
    // The loop is in model coordinates, so the detector gets the frame along with it.
    ProngDetector detector(loop, counterboreFrame(*this));
    std::vector<int> extremes;
    std::vector<int> left;
    std::vector<int> right;
    std::vector<int> before;
    std::vector<int> after;
    detector.detectProngs(topCutHeight, topCutWidth, extremes, left, right, before, after);
    // The five lists are read in parallel, one entry per prong, so the shortest limits the loop.
    const std::size_t count =
        std::min({extremes.size(), left.size(), right.size(), before.size(), after.size()});
    int performed = 0;
    for (std::size_t i = 0; i < count; ++i)
        if (computeTopCut(mesh, loop, extremes[i], left[i], right[i], before[i], after[i], values))
            ++performed;
    m_logger->debug("CBoreCut: Performed Top Cuts # : " + std::to_string(performed));
}

bool CBoreCut::computeTopCut(const TriangleMesh& mesh, const std::vector<Point3>& loop, int /*extreme*/,
                             int leftFlank, int rightFlank, int maxBefore, int maxAfter,
                             std::vector<double>& values)
{
    if (mesh.getNumberOfVertices() != static_cast<int>(values.size()))
    {
        m_logger->error("CBoreCut::computeTopCut() BAD NUMBER OF POINTS");
        return false;
    }
    const int n = static_cast<int>(loop.size());
    if (n == 0)
        return false;
    auto inLoop = [n](int i) { return i >= 0 && i < n; };
    if (!inLoop(leftFlank) || !inLoop(rightFlank))
        return false;

    // The side points of a prong may lie at most a fortieth of the loop from its flanks. A loop of
    // fewer than 40 points gives 0, and the flanks themselves are used.
    const int k = n / 40;
    const int a = leftFlank;
    const int b = rightFlank;
    int e1 = maxBefore;
    int e2 = maxAfter;
    // The limit before the left flank. With 400 points and a flank at 100 it is 90: a side point
    // at 95 is kept, one at 60 becomes 90. For a flank at 5 the limit wraps round to 395.
    int j = a - k;
    if (j < 0)
        j += n;
    if (!((j < e1 && e1 < a) || (e1 > a && a < j && j < e1)))
        e1 = j;
    // The same after the right flank: with that flank at 100 the limit is 110, so 104 stays and
    // 150 becomes 110.
    int kk = b + k;
    if (kk > n - 1)
        kk -= n;
    if (!((b < e2 && e2 < kk) || (e2 < b && e2 < kk && kk < b)))
        e2 = kk;

    const Point3& g = loop[static_cast<std::size_t>(a)];
    const Point3& h = loop[static_cast<std::size_t>(b)];
    // Perpendicular to both the line between the flanks and the cut direction. It vanishes when
    // the flanks coincide or their line runs along that direction, and then there is no cut to
    // place.
    Vector3 o = Vector3(h, g).cross(cutDirection);
    if (o.length() < 1e-6)
        return false;
    // The cross product may point either way depending on the loop; it is turned so that it points
    // up.
    if (o.y < 0.0)
        o = -o;
    o.normalize();

    const Point3 v((g + h) * 0.5);
    const double flank = g.distance(h);
    // The cylinder axis lies above the middle of the flanks by a multiple of their distance: a
    // factor of 0.95 and flanks 0.8 apart give 0.76.
    const Point3 p(v + o * (topCutRadius * flank));

    const Transformer frame = counterboreFrame(*this);
    // The direction towards the bore axis is found in the counterbore frame, where that axis is
    // simple, and taken back because the loop and the vertices are in model coordinates.
    const Point3 xv = mapPoint(frame, v);
    const Vector3 m(xv, Point3(0.0, xv.y, 0.0));
    const Vector3 l = transformVector(inverseOf(frame), m).getNormalized();

    const Line cutLine(l, p);
    const Plane4 side(-l, Point3(0.0, 0.0, 0.0));
    const Plane4 reach(-l, v);
    const Vector3 hh = l.cross(Vector3(0.0, 1.0, 0.0)).getNormalized();
    const Point3& p1 = loop[static_cast<std::size_t>(e1)];
    const Point3& p2 = loop[static_cast<std::size_t>(e2)];
    // The two planes through the side points have opposite normals, so being negative to both
    // means lying between them.
    const Plane4 planeA(hh, p1);
    const Plane4 planeB(-hh, p2);
    // The same construction as for the flanks, now through the side points, gives the plane below
    // which vertices may be cut.
    Vector3 q = Vector3(p2, p1).cross(cutDirection);
    if (q.length() < 1e-6)
        return false;
    if (q.y < 0.0)
        q = -q;
    q.normalize();
    const Plane4 planeE(q, p1);

    // With a factor of 2.0 and flanks 0.8 apart the radius is 1.6.
    const double radiusZ = topCutMaxDepth * flank;
    // If any vertex lies further out from the flanks than the radius, the whole cut is given up.
    // This is a pass of its own so that a rejected cut has written nothing.
    for (int i = 0; i < mesh.getNumberOfVertices(); ++i)
        if (reach.distance(mesh.getVertex(i)) > radiusZ)
            return false;
    for (int i = 0; i < mesh.getNumberOfVertices(); ++i)
    {
        const Point3 x = mesh.getVertex(i);
        if (side.distance(x) > 0.0 && planeA.distance(x) < 0.0 && planeB.distance(x) < 0.0 &&
            planeE.distance(x) < 0.0)
        {
            // The sign is opposite to that of the tool cut: what lies outside the cylinder is
            // removed. With radius 1.6, a vertex 1.9 from the axis gets -0.3 and one at 1.0 gets
            // 0.6.
            double& current = values[static_cast<std::size_t>(i)];
            current = std::min(current, radiusZ - cutLine.distance(x));
        }
    }
    return true;
}

void CBoreCut::buildBlendWall(TriangleMesh& mesh, const std::vector<int>& rimIndices, int samples,
                              int extension, double step, bool twist)
{
    // Below 8 the sampling step count / 8 would be 0 and the orientation loop would not end.
    if (rimIndices.size() < 8 || !counterbore)
        return;
    const Transformer frame = counterboreFrame(*this);
    const Transformer inverse = inverseOf(frame);
    const double thickness = counterbore->minimumWallThickness;

    // 1. Orientation of the rim about the axis.
    std::vector<int> rim = rimIndices;
    int count = static_cast<int>(rim.size());
    {
        // Adds up the cross products of about eight points spread over the rim, projected onto the
        // plane across the axis. Several samples make the sign hold even if the rim turns back
        // locally. A positive sum means the angle grows along the rim.
        Vector3 sum(0.0, 0.0, 0.0);
        Vector3 previous(0.0, 0.0, 0.0);
        bool first = true;
        for (int i = 0; i < count; i += count / 8)
        {
            const Point3 x = mapPoint(frame, mesh.getVertex(rim[static_cast<std::size_t>(i)]));
            const Vector3 projected(x.x, 0.0, x.z);
            if (!first)
                sum = Vector3(sum + projected.cross(previous));
            previous = projected;
            first = false;
        }
        if (sum.y < 0.0)
        {
            // The channel flags are read by column number, so they have to turn round together
            // with the rim.
            std::reverse(rim.begin(), rim.end());
            std::reverse(rimOnChannel.begin(), rimOnChannel.end());
        }
    }

    // 2. Height of the counterbore loop.
    const CubicSpline h = heightSpline(counterboreAngles, counterboreHeights);
    wallRimPoints.clear();

    // 3. Rim angles, non-decreasing along the rim within each turn.
    std::vector<Point3> framed;
    std::vector<double> angles;
    std::vector<double> cylinderHeights;
    std::vector<double> rimHeights;
    std::vector<char> heldBack;
    // Far below any real angle, so that the first column takes its angle unchanged.
    double previousRaw = -10.0 * kPi;
    double previousAngle = -10.0 * kPi;
    for (int i = 0; i < count; ++i)
    {
        const Point3 x = mapPoint(frame, mesh.getVertex(rim[static_cast<std::size_t>(i)]));
        framed.push_back(x);
        rimHeights.push_back(x.y);
        const double raw = std::atan2(x.z, x.x);
        // A step from a positive to a negative angle is the jump from pi to -pi, where a new turn
        // starts: after 3.10, -3.12 is taken as it is. Anywhere else an angle that falls back is
        // held just past the one before: 1.000 after 1.002 becomes 1.002001. Otherwise
        // neighbouring columns would cross.
        const double base = (raw <= 0.0 && previousRaw >= 0.0) ? -kTwoPi : previousAngle;
        const double angle = raw <= base ? base + 1e-6 : raw;
        angles.push_back(angle);
        heldBack.push_back(raw <= base ? 1 : 0);
        previousRaw = raw;
        previousAngle = angle;
    }
    // Has to run before the heights are looked up, so that these belong to the final angles.
    spreadHeldBackColumns(rimHeights, heldBack, 0.1 * thickness, angles);
    for (double angle : angles)
        cylinderHeights.push_back(h.getValue(angle));

    // 4. A closing duplicate gets no column.
    if (framed.back().distance(framed.front()) < 1e-6)
        --count;

    // 5. Tilt of the blend columns by the rim slope.
    std::vector<double> tilts(static_cast<std::size_t>(count), 0.0);
    if (twist)
    {
        for (int i = 0; i < count; ++i)
        {
            const Point3& x = framed[static_cast<std::size_t>(i)];
            const Point3& pred = framed[static_cast<std::size_t>((i + count - 1) % count)];
            const Point3& succ = framed[static_cast<std::size_t>((i + 1) % count)];
            // Direction of the rim at this column, taken from one neighbour to the other, with the
            // loop closed.
            const Vector3 t = Vector3(pred, succ).getNormalized();
            // The plane through the rim vertex and the bore axis. A vertex on the axis defines no
            // such plane and keeps a tilt of 0.
            const Plane4 meridian(x, Point3(0.0, 0.0, 0.0), Point3(0.0, -1.0, 0.0));
            if (!meridian.isValid() || Vector3(meridian.getRawNormal()).length() < 1e-12)
                continue;
            const Vector3 m(x, meridian.project(Point3(x + t)));
            if (m.length() < 1e-6)
                continue;
            const double phi = t.angle(m);
            // The angle is in degrees. A rim running round the axis (90) gives no tilt, one
            // running within the plane (0) the full 15 degrees, and 60 gives 5 degrees, about
            // 0.087 rad.
            double tilt = (1.0 - phi / 90.0) * 15.0 * kPi / 180.0;
            if (t.y > 0.0)
                tilt = -tilt;
            tilts[static_cast<std::size_t>(i)] = tilt;
        }
        // Evens out jumps between neighbouring columns, which would fold the strips between them.
        smoothCyclic(3, tilts);
    }

    // 6. Column storage.
    counterborePoints.clear();
    // Rows per column: the rim vertex, the curve samples and the extension, for example 1 + 6 + 3
    // = 10. Row k of column i is stored at i * n + k, and fairColumns reads it the same way.
    const int n = samples + extension + 1;
    columnVertexIndices.assign(static_cast<std::size_t>(count * n), 0);
    columnChannelFlags.assign(static_cast<std::size_t>(count * n), 0);
    const bool withChannel = hasChannel && channel != nullptr;
    const Vector3 dir = withChannel ? channel->getChannelDirection().getNormalized() : Vector3(0.0, 0.0, 0.0);
    const double halfWall = 0.5 * thickness;
    auto onChannel = [&](int i)
    {
        return withChannel && static_cast<std::size_t>(i) < rimOnChannel.size() &&
               rimOnChannel[static_cast<std::size_t>(i)] == 1;
    };

    // These have to be set before the first cylinder point is asked for, since cylinderPointOf and
    // findClearWallPoint read them.
    m_rimFrame = framed;
    m_cylinderHeights = cylinderHeights;
    m_columnCount = count;
    auto cylinderPoint = [&](int i) { return cylinderPointOf(angles[static_cast<std::size_t>(i)], i); };

    std::vector<int> previousColumn;
    std::vector<int> firstColumn;
    // The height below which a column stopped by the channel may not end. It normally follows the
    // end of the column before.
    double b = 0.0;
    for (int i = 0; i < count; ++i)
    {
        const Point3 r = framed[static_cast<std::size_t>(i)];
        Point3 p = cylinderPoint(i);

        bool hit = false;
        if (withChannel && static_cast<std::size_t>(i) < rimOnChannel.size() &&
            rimOnChannel[static_cast<std::size_t>(i)] == 0)
        {
            // Beside the channel, the straight way from the rim to the bore may run into the
            // channel's side. The target is then the clamped point.
            Point3 clamped = channel->clampToChannelSide(r, p, hit);
            if (hit)
            {
                // The column before belongs to the channel, so its end height is no guide here.
                // The end of the next column with a clear way to the bore is used instead.
                if (i > 0 && onChannel(i - 1))
                    b = findClearWallPoint(angles, i).y;
                // The clamped point lies at another angle, so its height is read from the bore
                // loop again.
                clamped.y = h.getValue(std::atan2(clamped.z, clamped.x));
                p = clamped;
            }
        }

        Point3 o = blendEnd(r, p);
        if (hit && i > 0)
            o.y = std::max(o.y, b);

        // Distance from the middle of the chord to the corner point the blend bends towards. With
        // half a wall of 0.1, a distance of 0.4 moves the inner control points a quarter of the
        // way to the corner. At 0.05 it is raised to 0.11 and the share is 0.91, so they do not
        // pass the corner.
        double spread = Point3((r + o) * 0.5).distance(p);
        if (halfWall >= spread)
            spread = 1.1 * halfWall;
        const double f = spread > 0.0 ? halfWall / spread : 0.0;
        Point3 v(r + Vector3(r, p) * f);
        Point3 u(o + Vector3(o, p) * f);

        // Columns clamped at the channel are not tilted, as turning them could take them off the
        // clamped position.
        if (twist && !hit)
        {
            const double tau = tilts[static_cast<std::size_t>(i)];
            // Above the height limit, measured along z in model coordinates, the first inner point
            // is also drawn towards the second, by 0.15 at the full tilt of 15 degrees and 0.05 at
            // 5 degrees.
            if (heightLimitEnabled && mapPoint(inverse, p).z > heightLimit)
                v = Point3(v + Vector3(v, u) * (0.15 * std::fabs(tau) / (kPi / 12.0)));
            // The column turns about the line between its ends, so the rim vertex and the end on
            // the bore stay where they are. If the two coincide there is no axis and no turn.
            const Vector3 axis(r, o);
            if (axis.length() > 1e-12)
            {
                const Vector3 rv(r, v);
                const Vector3 ru(r, u);
                const Point3 turnedV(r + rv.rotate(axis, -tau) * rv.length());
                // The first inner point takes about two thirds of the turn, the second all of it,
                // so the tilt grows away from the rim.
                v = Point3(v * 0.33 + turnedV * 0.67);
                u = Point3(r + ru.rotate(axis, -tau) * ru.length());
            }
        }

        int flag = 0;
        if (onChannel(i))
        {
            flag = 1;
            const double wc = channel->wallWidth;
            const Vector3 normal = channel->getInsideNormal(r);
            Point3 pc = channel->getPointOnCBore(r);
            pc.y = r.y;
            // How much of the channel's wall width is used up at the first step: a rim vertex 0.4
            // from the bore with thickness 0.2 gives 0.6, and from about 0.67 on it is 1.
            const double k = thickness > 0.0 ? std::min(1.0, 0.3 * r.distance(pc) / thickness) : 1.0;
            Point3 pa(r + normal * (k * wc));
            const double g = std::min(0.2 * pa.distance(channel->getPointOnCBore(pa)), 1.5 * thickness);
            // Half of the width still left, added once for each of the two inner points. With a
            // share of 0.6 they lie at 0.8 and 1.0 of the wall width from the rim, so the second
            // has the full width.
            const double j = 0.5 * (1.0 - k) * wc;
            pa = Point3(pa + dir * g + normal * j);
            Point3 pb(pa + dir * g + normal * j);
            Point3 po = channel->getPointOnCBore(pb);
            // A channel column may rise above the ordinary one computed before, but not drop below
            // it.
            pa.y = std::max(pa.y, v.y);
            pb.y = std::max(pb.y, u.y);
            po.y = std::max(po.y, o.y);
            v = pa;
            u = pb;
            o = po;
        }

        b = o.y;
        const Point3 rm = mapPoint(inverse, r);
        // The column starts with the rim vertex already in the mesh, so the wall and the core
        // share it and no seam arises.
        std::vector<int> column{rim[static_cast<std::size_t>(i)]};
        rimPoints.push_back(rm);
        addColumnCurve({rm, mapPoint(inverse, v), mapPoint(inverse, u), mapPoint(inverse, o)}, samples, mesh,
                       column);
        for (int e = 1; e <= extension; ++e)
        {
            mesh.addVertex(mapPoint(inverse, Point3(o.x, o.y + e * step, o.z)));
            column.push_back(mesh.getNumberOfVertices() - 1);
        }
        for (int k = 0; k < n && k < static_cast<int>(column.size()); ++k)
        {
            columnVertexIndices[static_cast<std::size_t>(i * n + k)] = column[static_cast<std::size_t>(k)];
            columnChannelFlags[static_cast<std::size_t>(i * n + k)] = flag;
        }
        // The first column has no partner yet; it is remembered for the strip that closes the
        // ring. Each later quad is split into two triangles of the same winding.
        if (!previousColumn.empty())
            for (int k = 0; k + 1 < n; ++k)
            {
                const std::size_t s = static_cast<std::size_t>(k);
                mesh.addTriangle(column[s], column[s + 1], previousColumn[s]);
                mesh.addTriangle(previousColumn[s], column[s + 1], previousColumn[s + 1]);
            }
        else
            firstColumn = column;
        previousColumn = column;
        floorRingIndices.push_back(column.back());
        counterborePoints.push_back(mesh.getVertex(column.back()));
        wallRimPoints.push_back(rm);
    }

    // Closes the ring from the last column to the first, with the same winding as the other strips
    // but split along the other diagonal.
    for (int k = 0; k + 1 < n; ++k)
    {
        const std::size_t s = static_cast<std::size_t>(k);
        mesh.addTriangle(previousColumn[s], firstColumn[s], previousColumn[s + 1]);
        mesh.addTriangle(firstColumn[s], firstColumn[s + 1], previousColumn[s + 1]);
    }

    if (fairWall && closeFloor)
        fairColumns(mesh, count, n - 1, fairingPasses);
    // Read after the fairing, which may have moved these vertices.
    for (int index : blendMidIndices)
        blendMidPoints.push_back(mesh.getVertex(index));
}

void resolveThinWallContact(const TriangleMesh& mesh, double tolerance, std::vector<double>& values)
{
    const std::size_t n = values.size();
    if (tolerance <= 0.0 || n == 0)
        return;
    // The measured distances are kept because the parts are judged by them, not by the values set
    // below.
    const std::vector<double> measured = values;
    // Everything in the band moves to just outside. With a tolerance of 0.01, both 0.004 and
    // -0.006 become 0.01 while -0.02 stays, so the line at 0 no longer wanders through the band.
    for (double& v : values)
        if (std::fabs(v) < tolerance)
            v = tolerance;

    // The parts of either side: vertices joined along the edges whose ends lie on one side.
    std::vector<std::size_t> root(n);
    for (std::size_t i = 0; i < n; ++i)
        root[i] = i;
    auto find = [&root](std::size_t v)
    {
        while (root[v] != v)
            v = root[v] = root[root[v]];
        return v;
    };
    for (int t = 0; t < mesh.getNumberOfTriangles(); ++t)
    {
        int v[3];
        mesh.getTriangle(t, v[0], v[1], v[2]);
        for (int k = 0; k < 3; ++k)
        {
            const std::size_t p = static_cast<std::size_t>(v[k]);
            const std::size_t q = static_cast<std::size_t>(v[(k + 1) % 3]);
            // Sides are those after the shift above. Indices beyond the value list are ignored.
            if (p < n && q < n && (values[p] > 0.0) == (values[q] > 0.0))
                root[find(p)] = find(q);
        }
    }
    struct Part
    {
        double lowest = 0.0;
        double highest = 0.0;
        bool seen = false;
    };
    std::vector<Part> parts(n);
    std::size_t outermost = 0;
    std::size_t innermost = 0;
    for (std::size_t i = 0; i < n; ++i)
    {
        // Only the entry of a part's representative is used; it collects the extremes of all its
        // vertices.
        Part& part = parts[find(i)];
        part.lowest = part.seen ? std::min(part.lowest, measured[i]) : measured[i];
        part.highest = part.seen ? std::max(part.highest, measured[i]) : measured[i];
        part.seen = true;
        if (measured[i] > measured[outermost])
            outermost = i;
        if (measured[i] < measured[innermost])
            innermost = i;
    }
    // The parts with the outermost and the innermost vertex are the real outside and the real
    // opening. They are never turned over, however shallow they are.
    const std::size_t mainOutside = find(outermost);
    const std::size_t mainInside = find(innermost);
    for (std::size_t i = 0; i < n; ++i)
    {
        const std::size_t r = find(i);
        const Part& part = parts[r];
        // With a tolerance of 0.01, an outside island that measures 0.006 at most goes inside,
        // while one reaching 0.03 stays. An inside island no deeper than -0.015 goes outside, and
        // one reaching -0.03 stays. The test is the same for all vertices of a part, so a part
        // changes side as a whole.
        if (values[i] > 0.0 && r != mainOutside && part.highest < tolerance)
            values[i] = -tolerance; // a touch from inside, cut off from the outside
        else if (values[i] < 0.0 && r != mainInside && part.lowest > -2.0 * tolerance)
            values[i] = tolerance; // a dent just past the touch, cut off from the opening
    }
}

void spreadHeldBackColumns(const std::vector<double>& rimHeights, const std::vector<char>& heldBack,
                           double minRise, std::vector<double>& angles)
{
    const std::size_t count = std::min({rimHeights.size(), heldBack.size(), angles.size()});
    // Starts at 1 because a run needs a column before it to spread from.
    std::size_t i = 1;
    while (i < count)
    {
        if (!heldBack[i])
        {
            ++i;
            continue;
        }
        const std::size_t first = i;
        while (i < count && heldBack[i])
            ++i;
        // [first, i) held back; first - 1 the last column going on, i the next one.
        if (i == count || i - first < 2 || angles[i] <= angles[first - 1])
            continue;
        const auto [low, high] =
            std::minmax_element(rimHeights.begin() + static_cast<std::ptrdiff_t>(first - 1),
                                rimHeights.begin() + static_cast<std::ptrdiff_t>(i));
        // A rim that hardly rises over the run can keep its columns close together; only a steep
        // piece needs them apart.
        if (*high - *low <= minRise)
            continue;
        const double from = angles[first - 1];
        // Angles 1.0, then three held back, then 1.4 give a step of 0.4 / 4, so the three become
        // 1.1, 1.2 and 1.3.
        const double step = (angles[i] - from) / static_cast<double>(i - first + 1);
        for (std::size_t k = first; k < i; ++k)
            angles[k] = from + step * static_cast<double>(k - first + 1);
    }
}

Point3 CBoreCut::cylinderPointOf(double angle, int column) const
{
    // The result is in the counterbore frame. The column must be a valid index into the heights
    // buildBlendWall has stored.
    const double radiusR = counterbore ? counterbore->radius : 0.0;
    return Point3(radiusR * std::cos(angle), m_cylinderHeights[static_cast<std::size_t>(column)],
                  radiusR * std::sin(angle));
}

Point3 CBoreCut::blendEnd(const Point3& r, const Point3& p) const
{
    const double thickness = counterbore ? counterbore->minimumWallThickness : 0.0;
    const double distance = r.distance(p);
    const double horizontal = std::sqrt((r.x - p.x) * (r.x - p.x) + (r.z - p.z) * (r.z - p.z));
    // Angle between the vertical and the line from the corner point to the rim; 0 means the rim
    // lies straight above or below.
    const double alpha = std::atan2(horizontal, std::fabs(r.y - p.y));
    double d = distance;
    // A rim close to the corner would give a very short blend, so the length is raised. With
    // thickness 0.2 and offsets of 0.05 both ways, the distance is 0.071, the angle 45 degrees,
    // and 0.1 / sin 45 gives 0.141. The limit on the angle avoids a division by 0.
    if (wallSide < 0 && alpha > 1e-6)
        d = std::max(0.5 * thickness / std::sin(alpha), distance);
    if (!wallThicknessAbsolute)
        d = std::min(0.01 * thickness, d);
    // The end lies on the bore straight above or below the corner point, depending on the sign of
    // wallSide.
    return Point3(p.x, p.y + wallSide * d, p.z);
}

void CBoreCut::addColumnCurve(const std::vector<Point3>& controlPoints, int samples, TriangleMesh& mesh,
                              std::vector<int>& column)
{
    const NurbsCurve curve = makeColumnCurve(controlPoints);
    // With 6 samples this is 3, so the fourth vertex, at parameter 4/6, is recorded as the
    // column's middle.
    const int middle = static_cast<int>(std::ceil((samples - 1) / 2.0));
    // Parameter 0 is the rim vertex, which is already in the column, so sampling starts one step
    // on.
    for (int j = 1; j <= samples; ++j)
    {
        mesh.addVertex(curve.evaluate(static_cast<double>(j) / samples));
        const int id = mesh.getNumberOfVertices() - 1;
        column.push_back(id);
        if (j - 1 == middle)
            blendMidIndices.push_back(id);
    }
}

Point3 CBoreCut::findClearWallPoint(const std::vector<double>& columnAngles, int startColumn)
{
    const int count =
        std::min({m_columnCount, static_cast<int>(columnAngles.size()), static_cast<int>(m_rimFrame.size()),
                  static_cast<int>(m_cylinderHeights.size())});
    // From the last column the search starts over at the first; from any other it runs only to the
    // end of the list.
    const int start = startColumn >= count - 1 ? 0 : startColumn;
    for (int j = start; j < count; ++j)
    {
        const Point3 p = cylinderPointOf(columnAngles[static_cast<std::size_t>(j)], j);
        const Point3& r = m_rimFrame[static_cast<std::size_t>(j)];
        bool hit = false;
        const bool channelColumn = static_cast<std::size_t>(j) < rimOnChannel.size() &&
                                   rimOnChannel[static_cast<std::size_t>(j)] == 1;
        // Without a channel nothing can be in the way, and a column on the channel is not tested
        // against its side.
        if (!hasChannel || !channel || channelColumn)
            return blendEnd(r, p);
        channel->clampToChannelSide(r, p, hit);
        if (!hit)
            return blendEnd(r, p);
    }
    // No column is clear. The caller uses the height alone and so gets 0.
    return Point3(0.0, 0.0, 0.0);
}

void CBoreCut::fairColumns(TriangleMesh& mesh, int columnCount, int segmentCount, int passes)
{
    const int n = segmentCount + 1;
    // Fewer than 2 segments leave no inner row to move, and the weights below would divide by 0.
    if (columnCount < 1 || segmentCount < 2 || static_cast<int>(columnVertexIndices.size()) < columnCount * n)
        return;
    std::vector<double> weights(static_cast<std::size_t>(segmentCount));
    // Vertices near the rim move less than those near the end. With 9 segments the weight grows by
    // 0.075 a row, from 0.275 in row 1 to 0.8 in row 8.
    for (int k = 0; k < segmentCount; ++k)
        weights[static_cast<std::size_t>(k)] = 0.2 + k * (0.8 - 0.2) / (segmentCount - 1);
    auto at = [&](int column, int row)
    { return columnVertexIndices[static_cast<std::size_t>(column * n + row)]; };
    for (int pass = 0; pass < passes; ++pass)
        for (int i = 0; i < columnCount; ++i)
        {
            // All rows of a column have the same flag, so the first is enough. Channel columns
            // stay put but still pull on their neighbours.
            if (columnChannelFlags[static_cast<std::size_t>(i * n)] == 1)
                continue;
            const int before = (i + columnCount - 1) % columnCount;
            const int after = (i + 1) % columnCount;
            // The first and last rows are left out: the rim is shared with the core, and the last
            // row is where the floor attaches.
            for (int k = 1; k < segmentCount; ++k)
            {
                // Positions are changed in place, so within a pass a vertex already sees the moved
                // neighbours before it.
                const Point3 a((mesh.getVertex(at(before, k)) + mesh.getVertex(at(after, k))) * 0.5);
                const Point3 b((mesh.getVertex(at(i, k - 1)) + mesh.getVertex(at(i, k + 1))) * 0.5);
                // The place along the column counts four times as much as the neighbouring
                // columns, which keeps the blend's profile.
                const Point3 target(a * 0.2 + b * 0.8);
                const double s = weights[static_cast<std::size_t>(k)];
                const Point3 current = mesh.getVertex(at(i, k));
                mesh.setVertex(at(i, k), Point3(target * s + current * (1.0 - s)));
            }
        }
}

void CBoreCut::buildFloor(TriangleMesh& mesh, const std::vector<int>& floorRing,
                          const std::vector<Point3>& points)
{
    const int count = static_cast<int>(std::min(points.size(), floorRing.size()));
    if (count < 3 || !counterbore)
        return;
    const Transformer frame = counterboreFrame(*this);
    const Transformer inverse = inverseOf(frame);
    const double depth = counterbore->height;
    std::vector<Point3> floorPoints;
    std::vector<int> ring;
    for (int k = 0; k < count; ++k)
    {
        // Each point drops parallel to the bore axis to the floor depth, so the lower ring has the
        // same outline as the upper one.
        Point3 x = mapPoint(frame, points[static_cast<std::size_t>(k)]);
        x.y = -depth;
        floorPoints.push_back(mapPoint(inverse, x));
        mesh.addVertex(floorPoints.back());
        ring.push_back(mesh.getNumberOfVertices() - 1);
        if (k > 0)
        {
            const std::size_t s = static_cast<std::size_t>(k);
            mesh.addTriangle(floorRing[s - 1], floorRing[s], ring[s]);
            mesh.addTriangle(floorRing[s - 1], ring[s], ring[s - 1]);
        }
    }
    const std::size_t last = static_cast<std::size_t>(count - 1);
    // Closes the side between the last and the first point, which the loop leaves open.
    mesh.addTriangle(floorRing[last], floorRing[0], ring[0]);
    mesh.addTriangle(floorRing[last], ring[0], ring[last]);

    // The floor disc gets vertices of its own at the positions of the lower ring. The two are
    // joined only when coincident points are welded, as cutWholeness does.
    std::vector<int> copies;
    for (const Point3& p : floorPoints)
    {
        mesh.addVertex(p);
        copies.push_back(mesh.getNumberOfVertices() - 1);
    }
    // The disc is a fan round a centre on the bore axis.
    mesh.addVertex(mapPoint(inverse, Point3(0.0, -depth, 0.0)));
    const int centre = mesh.getNumberOfVertices() - 1;
    for (std::size_t k = 1; k < copies.size(); ++k)
        mesh.addTriangle(copies[k - 1], copies[k], centre);
    mesh.addTriangle(copies[last], copies[0], centre);
}

void smoothCyclic(int passes, std::vector<double>& values)
{
    // The weights add up to 1.001, so a constant 1 becomes 1.001 after one pass and about 1.003
    // after three.
    static const double kernel[7] = {0.006, 0.061, 0.242, 0.383, 0.242, 0.061, 0.006};
    const int n = static_cast<int>(values.size());
    if (n == 0)
        return;
    for (int pass = 0; pass < passes; ++pass)
    {
        // Each pass reads a copy, so the result does not depend on where the loop starts.
        const std::vector<double> previous = values;
        for (int i = 0; i < n; ++i)
        {
            double sum = 0.0;
            // The double remainder brings negative indices back into range, also for lists shorter
            // than the kernel: with 5 values, index -3 becomes 2.
            for (int k = -3; k <= 3; ++k)
                sum += kernel[k + 3] * previous[static_cast<std::size_t>(((i + k) % n + n) % n)];
            values[static_cast<std::size_t>(i)] = sum;
        }
    }
}

} // namespace KTV
