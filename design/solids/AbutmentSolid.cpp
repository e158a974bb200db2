/*
 * Builds the triangle mesh of an abutment: it finds where the core's profile curves meet the
 * occlusal surface, meshes a margin band and the wall up to there, rounds the top edge if asked,
 * caps the top, carves the indexing features and makes the counterbore cut. updateHeld drives this
 * with the update mutex already held, and the public accessors take that lock and call it. The
 * steps share lists indexed by profile (curves, ownership, crossing states, crossing parameters,
 * blend points), so a step that adds a profile must extend them together. A rebuild is avoided
 * where possible, first by switching between the cut and uncut variants of one build, then by
 * taking back one kept build of another resolution. Geometry failures show up in valid and the
 * violation text, with the mesh made so far still published. Along a profile y falls from the
 * margin towards the cusps, which the comparisons of heights rely on.
 */
#include "design/solids/AbutmentSolid.h"

#include "design/models/AbutmentCore.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/models/BaseSurface.h"
#include "design/models/Margin.h"
#include "design/models/OcclusalProfile.h"
#include "design/solids/ASA.h"
#include "design/solids/CBoreCut.h"
#include "design/solids/ColumnCurve.h"
#include "design/solids/CounterBore.h"
#include "design/solids/RingCap.h"
#include "geometry/curves/PolylineProcessing.h"
#include "geometry/mesh/MeshClosure.h"
#include "geometry/mesh/MonotoneTessellation.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/nurbs/InterpolatedCurve.h"
#include "geometry/nurbs/NurbsBasis.h"
#include "geometry/nurbs/NurbsCurve.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/vocabulary/Line.h"
#include "geometry/vocabulary/Point4.h"
#include "geometry/vocabulary/PointListMeasures.h"
#include "geometry/vocabulary/PointVector.h"
#include "geometry/vtk/MeshFilters.h"
#include "geometry/vtk/VtkConversions.h"
#include "services/ConsoleLine.h"
#include "services/Logger.h"
#include "services/Pending.h"

#include <vtkConvexHull2D.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>

namespace KTV
{

namespace
{

const double kPi = 3.14159265358979323846;
// Edges of a finished solid shorter than this (mm) are collapsed: a reader welding corners 1e-4 mm
// apart on each axis would otherwise fold the triangles beside them.
const double kShortestEdge = 2.5e-4;
// The solid's lowest ring runs on the core's margin curve, the base band's upper rim on the base
// surface's own curve through the same margin points: sampled alike, they part by up to a few
// micrometres where the margin turns sharply. Rims this close are welded into one seam; a band that
// stands farther off is not pulled onto the ring (the margin seams between differently sampled rims,
// kMarginSeamGap, are a few tenths wide).
const double kBandWeldGap = 0.05;

// Lets a curve evaluation be used inside an expression. The point starts at the origin, so that is
// what a caller gets if evaluate leaves it untouched.
Point3 curvePoint(const NurbsCurve& curve, double t)
{
    Point3 p(0.0, 0.0, 0.0);
    curve.evaluate(t, p);
    return p;
}

Transformer toTransformer(const XForm& x)
{
    Transformer t;
    x.toTransformer(t);
    return t;
}

// NaN and infinity fail the first test, zero and negative values the second. The triangle size
// passes through here because it is later a divisor when row counts are computed and cast to int.
bool isPositiveFinite(double value)
{
    return std::isfinite(value) && value > 0.0;
}

// Rodrigues rotation about the unit axis by angle (radians); fourth row and column of the identity.
Transformer rotationAbout(const Vector3& axis, double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double k = 1.0 - c;
    const double x = axis.x;
    const double y = axis.y;
    const double z = axis.z;
    Transformer t;
    // The 3x3 part is written row by row at indices 0, 4 and 8. For the axis (0, 1, 0) and a
    // quarter turn, c = 0, s = 1 and k = 1 give m[2] = 1 and m[8] = -1, so +z goes to +x.
    t.m[0] = c + x * x * k;
    t.m[1] = x * y * k - z * s;
    t.m[2] = x * z * k + y * s;
    t.m[4] = y * x * k + z * s;
    t.m[5] = c + y * y * k;
    t.m[6] = y * z * k - x * s;
    t.m[8] = z * x * k - y * s;
    t.m[9] = z * y * k + x * s;
    t.m[10] = c + z * z * k;
    t.m[15] = 1.0;
    return t;
}

// The zipped triangles from first on take the winding of the quads below them, which run
// prev -> cur along their rows: the triangle on the row edge (a, b) must hold it as a -> b.
void orientLikeColumns(TriangleMesh& target, int first, int a, int b)
{
    // One triangle that runs b -> a is enough to turn the whole batch: the zipped strip is taken
    // as wound consistently within itself, so its triangles are either all right or all reversed.
    bool flip = false;
    for (int t = first; t < target.getNumberOfTriangles(); ++t)
    {
        int v[3];
        target.getTriangle(t, v[0], v[1], v[2]);
        for (int k = 0; k < 3; ++k)
            if (v[k] == b && v[(k + 1) % 3] == a)
                flip = true;
    }
    if (!flip)
        return;
    for (int t = first; t < target.getNumberOfTriangles(); ++t)
    {
        int x = 0, y = 0, z = 0;
        target.getTriangle(t, x, y, z);
        // Swapping the last two corners reverses the winding and leaves the first corner in place.
        target.setTriangle(t, x, z, y);
    }
}

// One ring of the margin band, its vertices in mesh order with their place around the core: core
// profile k at k, a profile inserted between k and k + 1 in between.
struct BandRing
{
    // Parallel to at: ids[k] is the mesh vertex that sits at place at[k]. The places must not
    // decrease along the ring and must span less than one period, or zipBandRings would advance
    // the wrong ring.
    std::vector<int> ids;
    std::vector<double> at;
};

// Triangles between two closed rings running the same way around one period; the ring whose next
// place comes first advances, the outer one on ties when outerFirstOnTies. Advancing the outer
// ring gives (o, o', i), the inner one (i, o, i').
void zipBandRings(TriangleMesh& target, const BandRing& outer, const BandRing& inner, double period,
                  bool outerFirstOnTies)
{
    // Merges two sorted sequences of places. The outer ring advances once per outer vertex and the
    // inner once per inner vertex, so the strip has no + ni triangles. With outer places 0, 1,
    // inner places 0, 0.5, 1, period 2 and outer first on ties, the order is inner, outer, inner,
    // outer, inner: five triangles.
    const std::size_t no = outer.ids.size();
    const std::size_t ni = inner.ids.size();
    if (no == 0 || ni == 0)
        return;
    auto place = [period](const BandRing& ring, std::size_t k)
    {
        // Index n stands for the first vertex one turn later. A ring at 0, 1, 2, 3 with period 4
        // gives place 4 for k = 4, which is the step that closes the strip.
        const std::size_t n = ring.ids.size();
        return k < n ? ring.at[k] : ring.at[k - n] + period;
    };
    std::size_t i = 0;
    std::size_t j = 0;
    // A ring that has gone all the way round reports infinity as its next place, so the other one
    // finishes alone. Both cannot be infinite inside the loop, since its condition needs one ring
    // to be unfinished.
    const double none = std::numeric_limits<double>::infinity();
    while (i < no || j < ni)
    {
        const double nextOuter = i < no ? place(outer, i + 1) : none;
        const double nextInner = j < ni ? place(inner, j + 1) : none;
        if (nextOuter < nextInner || (nextOuter == nextInner && outerFirstOnTies))
        {
            // The indices are taken modulo the ring size because a finished ring stands on its
            // first vertex again while the other still advances.
            target.addTriangle(outer.ids[i % no], outer.ids[(i + 1) % no], inner.ids[j % ni]);
            ++i;
        }
        else
        {
            target.addTriangle(inner.ids[j % ni], outer.ids[i % no], inner.ids[(j + 1) % ni]);
            ++j;
        }
    }
}

// Moves every vertex on the open rim (by index) of the triangles from firstTriangle on onto the
// nearest of the ring's vertices (the vertices of the triangles before firstTriangle at the ring's
// points, within kShortestEdge), where that lies within maxGap and is the nearest of no other rim
// vertex: a band sampled as the ring then closes on the ring's own vertices. Returns the number of
// vertices moved.
int snapRimOntoRing(TriangleMesh& target, int firstTriangle, const std::vector<Point3>& ring, double maxGap)
{
    if (ring.empty())
        return 0;
    Point3 low, high;
    // The box is the ring's bounds widened by the matching tolerance. It keeps the candidates for
    // the vertex search few, as the solid can have far more vertices than its lowest ring.
    getBounds(ring, kShortestEdge, low, high);
    const auto nearBox = [&](const Point3& p)
    {
        for (int k = 0; k < 3; ++k)
            if (p[k] < low[k] || p[k] > high[k])
                return false;
        return true;
    };
    std::set<int> near;
    // Directed edges of the added band. An edge whose reverse is not in the set has a triangle on
    // one side only, which marks it as rim; this needs the band to be wound consistently.
    std::set<std::pair<int, int>> edges;
    for (int t = 0; t < target.getNumberOfTriangles(); ++t)
    {
        int v[3];
        target.getTriangle(t, v[0], v[1], v[2]);
        for (int k = 0; k < 3; ++k)
        {
            if (t >= firstTriangle)
                edges.insert({v[k], v[(k + 1) % 3]});
            else if (nearBox(target.getVertex(v[k])))
                near.insert(v[k]);
        }
    }
    // The limit shrinks to the best distance found so far, so one pass gives the nearest
    // candidate. It returns -1 if none lies within the limit, and on equal distances the later
    // candidate wins.
    const auto nearest = [&target](const Point3& p, const auto& candidates, double limit)
    {
        int best = -1;
        for (int q : candidates)
        {
            const double d = p.distance(target.getVertex(q));
            if (d <= limit)
            {
                limit = d;
                best = q;
            }
        }
        return best;
    };
    // Turns the ring's points into vertex indices of the solid. A point with no vertex within
    // kShortestEdge is passed over, and the vertices near it then attract nothing.
    std::set<int> ringVertices;
    for (const Point3& p : ring)
        if (const int q = nearest(p, near, kShortestEdge); q >= 0)
            ringVertices.insert(q);
    std::set<int> rim;
    for (const std::pair<int, int>& e : edges)
        if (edges.count({e.second, e.first}) == 0)
        {
            rim.insert(e.first);
            rim.insert(e.second);
        }
    // Groups the rim vertices by the ring vertex they are drawn to. If two rim vertices claim the
    // same one, neither is moved, because placing both there would shrink the edge between them to
    // nothing.
    std::map<int, std::vector<int>> claims;
    for (int v : rim)
        if (const int q = nearest(target.getVertex(v), ringVertices, maxGap); q >= 0)
            claims[q].push_back(v);
    int moved = 0;
    for (const auto& claim : claims)
        if (claim.second.size() == 1)
        {
            // Only the position is copied. The rim vertex and the ring vertex keep their own
            // indices and the triangles still refer to both.
            target.setVertex(claim.second.front(), target.getVertex(claim.first));
            ++moved;
        }
    return moved;
}

// The longest distance between neighbours of the closed ring.
double longestChord(const std::vector<Point3>& ring)
{
    // The modulo includes the edge from the last point back to the first. An empty ring gives 0,
    // so getSolidMesh then falls back on kBandWeldGap.
    double longest = 0.0;
    for (std::size_t k = 0; k < ring.size(); ++k)
        longest = std::max(longest, ring[k].distance(ring[(k + 1) % ring.size()]));
    return longest;
}

// The solid's lowest ring: the margin band's lower ring, else the foot of the wall.
const std::vector<Point3>& lowestRing(const AbutmentSolid& solid)
{
    // Returns a reference into the core or into the solid, so it holds only until the next build
    // refills those lists. profileStartPoints is evaluated from the curves before they are
    // released, which keeps the foot available after a build.
    return solid.core && !solid.core->bevelPoints.empty() ? solid.core->bevelPoints
                                                          : solid.profileStartPoints;
}

// Same vertices (exactly) and same triangles in the same order.
bool sameMesh(const TriangleMesh& a, const TriangleMesh& b)
{
    // The counts are compared first so that the loops below can index both meshes with one
    // counter. No tolerance is applied: getSolidMesh makes the band afresh and wants the slightest
    // change of the base to count as a change.
    if (a.getNumberOfVertices() != b.getNumberOfVertices() ||
        a.getNumberOfTriangles() != b.getNumberOfTriangles())
        return false;
    const std::vector<Point3>& va = a.vertexList();
    const std::vector<Point3>& vb = b.vertexList();
    for (std::size_t i = 0; i < va.size(); ++i)
        if (va[i].x != vb[i].x || va[i].y != vb[i].y || va[i].z != vb[i].z)
            return false;
    for (int t = 0; t < a.getNumberOfTriangles(); ++t)
    {
        int a0 = 0, a1 = 0, a2 = 0, b0 = 0, b1 = 0, b2 = 0;
        a.getTriangle(t, a0, a1, a2);
        b.getTriangle(t, b0, b1, b2);
        if (a0 != b0 || a1 != b1 || a2 != b2)
            return false;
    }
    return true;
}

// Same resolution asked for, the cut flag aside and the row counts a build derives (the wall rows
// only with a counterbore).
bool sameRequest(AbutmentSolidResolutionParameters a, const AbutmentSolidResolutionParameters& b,
                 bool counterbore)
{
    // The first argument is a copy, so fields can be overwritten to leave them out of the
    // comparison. A build writes its derived row counts into resolution, and without this step a
    // request that has been through a build would differ from the same one before it. Without a
    // counterbore no build derives wallRowCount, so there it stays part of the comparison.
    a.cutEnabled = b.cutEnabled;
    a.blendRowCount = b.blendRowCount;
    if (counterbore)
        a.wallRowCount = b.wallRowCount;
    return a == b;
}

} // namespace

// Holds the results of one earlier build of the same design at another resolution. keepBuild
// copies the solid's members in and swapBuild exchanges them, so a new member that a build fills
// belongs here and in both of those; left out, it would stay behind from the other build when the
// two change places.
struct AbutmentSolid::KeptBuild
{
    // The resolution as asked for, before the build derived its row counts. The next field is the
    // same resolution after the build, from which takeKeptBuild reads those counts back.
    AbutmentSolidResolutionParameters request;
    AbutmentSolidResolutionParameters built;
    std::shared_ptr<TriangleMesh> mesh;
    bool valid = true;
    Point3 violationPoint{0.0, 0.0, 0.0};
    std::string violationText;
    bool cutApplied = false;
    // The mesh before the counterbore cut, with the validity it had then. A missing cut or uncut
    // variant can be made from it without building the wall and cap again.
    std::shared_ptr<const TriangleMesh> uncut;
    bool uncutValid = true;
    Point3 uncutViolationPoint{0.0, 0.0, 0.0};
    std::string uncutViolationText;
    // Index 0 is the variant without the cut and index 1 the one with it.
    CutVariant variants[2];
    std::shared_ptr<const TriangleMesh> withBase;
    // The solid mesh that withBase was made from. Holding the pointer keeps that mesh alive, so
    // another mesh cannot appear at the same address and pass for it.
    std::shared_ptr<const TriangleMesh> withBaseOf;
    std::shared_ptr<const TriangleMesh> band;
    std::unique_ptr<CBoreCut> cut = std::make_unique<CBoreCut>(); // its results only
    PointMatrix profileMatrix;
    std::vector<double> profileParameters;
    std::vector<int> crossingState;
    std::vector<Point3> crossingPoints;
    std::vector<Point3> firstCrossings;
    std::vector<Point3> secondCrossings;
    std::vector<Point3> thirdCrossings;
    std::vector<double> blendStartParameters;
    std::vector<int> topRing;
    std::vector<Point3> blendStartPoints;
    std::vector<Point3> blendCrossPoints;
    std::vector<Point3> blendEndPoints;
    std::vector<Point3> profileReferencePoints;
    std::vector<Point3> adjustedMarginPoints;
    std::vector<Point3> profileStartPoints;
    Point3 extremeBevelPoints[8];
    std::vector<Point3> coreOutline;
    std::vector<Point3> buildCoreMargin;
    // Pairs of position around the margin and the base angle read there. takeKeptBuild asks the
    // base surface the same questions again and rejects the kept build if an answer differs.
    std::vector<std::pair<double, double>> emergenceAngles;
};

// The posterior flag is handed to the base class as 1 or 0. The poly data starts as an empty
// object, so getPolyData has something to return before a build has filled it.
AbutmentSolid::AbutmentSolid(bool posterior)
    : ModelBase(posterior ? 1 : 0), counterboreCut(std::make_unique<CBoreCut>()),
      output(vtkSmartPointer<vtkPolyData>::New()),
      m_logger(std::make_shared<Logger>("morvane.models.abutmentsolid"))
{
}

// Counts the memory of the meshes held here. The set remembers the addresses already counted,
// since mesh is normally the same object as one of the two variants; with the caller's set passed
// on, meshes shared with other objects are counted once too.
std::size_t AbutmentSolid::byteSize(std::unordered_set<const void*>& counted) const
{
    std::size_t bytes = 0;
    for (const TriangleMesh* held :
         {static_cast<const TriangleMesh*>(mesh.get()), m_withBase.get(), m_uncut.get(),
          static_cast<const TriangleMesh*>(m_variants[0].mesh.get()),
          static_cast<const TriangleMesh*>(m_variants[1].mesh.get())})
        if (held && counted.insert(held).second)
            bytes += held->byteSize();
    bytes +=
        polyDataByteSize(m_variants[0].output, counted) + polyDataByteSize(m_variants[1].output, counted);
    if (m_kept)
    {
        for (const TriangleMesh* held :
             {static_cast<const TriangleMesh*>(m_kept->mesh.get()), m_kept->withBase.get(),
              m_kept->uncut.get(), static_cast<const TriangleMesh*>(m_kept->variants[0].mesh.get()),
              static_cast<const TriangleMesh*>(m_kept->variants[1].mesh.get()),
              static_cast<const TriangleMesh*>(m_kept->cut->cutMesh.get())})
            if (held && counted.insert(held).second)
                bytes += held->byteSize();
        bytes += polyDataByteSize(m_kept->variants[0].output, counted) +
                 polyDataByteSize(m_kept->variants[1].output, counted);
    }
    return bytes + polyDataByteSize(output, counted);
}

// profileCurves holds raw pointers of mixed ownership, so the default destructor would not free
// the curves allocated for inserted profiles.
AbutmentSolid::~AbutmentSolid()
{
    releaseProfileCurves();
}

// Locks and hands over to updateHeld. The mutex is a plain std::mutex, which a thread must not
// lock twice, so code that already holds it has to call updateHeld instead of this method.
int AbutmentSolid::update()
{
    std::lock_guard<std::mutex> lock(updateMutex());
    return updateHeld();
}

// The reasons are kept apart because the shortcuts treat them differently: a changed resolution
// may be met by a stored variant or a kept build, while dirty or a changed design rules both out.
bool AbutmentSolid::needsUpdate()
{
    return dirty || m_resolutionChanged || designChanged();
}

// Tells whether something other than the resolution has changed since saveSnapshot. It compares
// the solid's own copies of the parameters with those in the models, which saveSnapshot had
// brought level, so an edit made directly on a model is noticed as a difference.
bool AbutmentSolid::designChanged()
{
    if (adjustedMarginRequest || poiChanged)
        return true;
    if (abutmentParameters.isBaseChanged() || abutmentParameters.isCoreChanged() ||
        abutmentParameters.isOcclusalChanged())
        return true;
    if ((core && abutmentParameters != core->abutmentParameters) ||
        (occlusion && abutmentParameters != occlusion->abutmentParameters))
        return true;
    if (margin && margin->changedSince(marginParameters))
        return true;
    if (transformChanged())
        return true;
    return channel && channel->needsUpdate();
}

vtkSmartPointer<vtkPolyData> AbutmentSolid::getPolyData()
{
    // update takes and releases the mutex itself, and the lock below covers the reading of the
    // pointer. Locking before this call would make the thread wait for itself.
    update();
    std::lock_guard<std::mutex> lock(updateMutex());
    return output;
}

// Passes the margin model on to the core and its parameters to the occlusal profile. A null model
// only clears the solid's own pointer; the core keeps the margin it had. The exchange of one model
// for another is noticed by meshInputsChanged, which compares the pointers.
void AbutmentSolid::setMargin(Margin* model)
{
    margin = model;
    if (!model)
        return;
    if (core)
        core->margin = model;
    // The occlusal profile holds no margin model of its own, only the parameter copy.
    if (occlusalProfile)
        occlusalProfile->marginParameters = model->parameters;
    marginParameters = model->parameters;
    // The core's margin pointer must already be set here, because this call writes through it into
    // the margin model.
    if (core)
        setCoreMarginParameters(core, model->parameters);
}

void AbutmentSolid::setMarginParameters(const MarginParameters& parameters)
{
    marginParameters = parameters;
    if (core)
        setCoreMarginParameters(core, parameters);
}

void AbutmentSolid::setCoreMarginParameters(AbutmentCore* target, const MarginParameters& parameters)
{
    if (target && target->margin)
        target->margin->parameters = parameters;
}

// Gives the same value to the models that hold a copy. designChanged reads a difference between
// the solid's copy and that of the core or the occlusion as an edit, so updating just one of them
// would look like a change of design.
void AbutmentSolid::setAbutmentParameters(const AbutmentParameters& parameters)
{
    abutmentParameters = parameters;
    if (core)
        core->abutmentParameters = parameters;
    if (occlusion)
        occlusion->abutmentParameters = parameters;
    if (occlusalProfile)
        occlusalProfile->abutmentParameters = parameters;
    if (baseSurface)
        baseSurface->setAbutmentParameters(parameters);
}

// The flag is raised when takePoiDirection reports true and stays up until saveSnapshot, so a
// second call that reports false does not cancel a rebuild already due.
void AbutmentSolid::setPoi(double x, double y, double z)
{
    if (CBoreCut::takePoiDirection(poiDirection, x, y, z))
        poiChanged = true;
}

// A size that is not positive and finite is refused together with the rest of the set, and the
// earlier resolution stays in force. The row counts divide by this size: a depth of 3.0 at size
// 0.25 gives 12 rows, while size 0 would give an infinity that cannot be cast to int.
void AbutmentSolid::setResolution(const AbutmentSolidResolutionParameters& parameters)
{
    if (!isPositiveFinite(parameters.OcclusalTraingleSize))
    {
        m_logger->error("AbutmentSolid::setResolution(): refused triangle size " +
                        std::to_string(parameters.OcclusalTraingleSize));
        return;
    }
    takeResolution(parameters);
}

void AbutmentSolid::setMeshResolution(int numMarginPoints, int numCoreProfilePoints,
                                      double occlusalTriangleSize, bool counterboreFairing, bool toolCut,
                                      bool topCut, double topCutWidth, double topCutHeight,
                                      bool occlusalBlend, double occlusalBlendRadius, bool topEdgeInsertion,
                                      int numBaseProfilePoints)
{
    if (!isPositiveFinite(occlusalTriangleSize))
    {
        m_logger->error("AbutmentSolid::setMeshResolution(): refused triangle size " +
                        std::to_string(occlusalTriangleSize));
        return;
    }
    // Starts from the current resolution, so fields that have no argument here, such as the cut
    // flag, the tool radius and the crossing tolerance, keep their values.
    AbutmentSolidResolutionParameters next = resolution;
    next.NumMarginPoints = numMarginPoints;
    next.NumCoreProfilePoints = numCoreProfilePoints;
    next.OcclusalTraingleSize = occlusalTriangleSize;
    next.counterboreFairing = counterboreFairing;
    next.ToolCut = toolCut;
    next.TopCut = topCut;
    next.TopCutWidth = topCutWidth;
    next.TopCutHeight = topCutHeight;
    next.OcclusalBlend = occlusalBlend;
    next.OcclusalBlendRadius = occlusalBlendRadius;
    next.topEdgeInsertion = topEdgeInsertion;
    next.NumBaseProfilePoints = numBaseProfilePoints;
    takeResolution(next);
}

void AbutmentSolid::setToolCut(bool enabled, double toolRadius)
{
    // A copy is edited and handed over whole, because takeResolution finds out what changed by
    // comparing it with the member. Writing the member directly would leave the change unmarked
    // and the mesh out of date.
    AbutmentSolidResolutionParameters next = resolution;
    next.ToolCut = enabled;
    next.toolRadius = toolRadius;
    takeResolution(next);
}

void AbutmentSolid::setTopCut(bool enabled, double topCutWidth)
{
    AbutmentSolidResolutionParameters next = resolution;
    next.TopCut = enabled;
    next.TopCutWidth = topCutWidth;
    takeResolution(next);
}

// Toggling this alone is the cheap case: takeResolution marks it as a change of the cut only, and
// takeCutVariant can then answer without a rebuild.
void AbutmentSolid::setCBoreCutEnabled(bool enabled)
{
    AbutmentSolidResolutionParameters next = resolution;
    next.cutEnabled = enabled;
    takeResolution(next);
}

void AbutmentSolid::takeResolution(const AbutmentSolidResolutionParameters& next)
{
    if (next != resolution)
    {
        // With the old cut flag put into the new set, equality means that nothing but the flag
        // differs.
        AbutmentSolidResolutionParameters sameCut = next;
        // The second half of the test below keeps earlier changes in mind. Toggle the cut, change
        // TopCut, toggle the cut again: the mark goes true, false, and stays false, because a
        // change of resolution that was not the cut alone is still pending.
        sameCut.cutEnabled = resolution.cutEnabled;
        // Marked by the cut alone, or marked otherwise (a forced rebuild among them).
        m_dirtyByCutOnly = sameCut == resolution && (!(dirty || m_resolutionChanged) || m_dirtyByCutOnly);
        m_resolutionChanged = true;
    }
    resolution = next;
    applyCutParameters();
}

// Copies the resolution's cut settings into the cutter. prepareCut calls this again before a cut,
// since a flat occlusal profile overrides some of them afterwards.
void AbutmentSolid::applyCutParameters()
{
    counterboreCut->setCutParameters(resolution);
}

// Numbers are compared exactly and models by address. An edit inside a model at the same address
// is therefore not seen here; modelsDue and designChanged look for that.
bool AbutmentSolid::MeshInputs::operator==(const MeshInputs& o) const
{
    return resolution == o.resolution && std::equal(poi, poi + 3, o.poi) &&
           std::equal(counterbore, counterbore + 3, o.counterbore) &&
           std::equal(indexing, indexing + 7, o.indexing) && std::equal(flags, flags + 4, o.flags) &&
           std::equal(models, models + 7, o.models);
}

// Takes down what the mesh was built from that has no change flag of its own, such as the indexing
// and dimple sizes. saveSnapshot stores it, and meshInputsChanged compares a fresh one with the
// stored one.
AbutmentSolid::MeshInputs AbutmentSolid::meshInputs() const
{
    MeshInputs in;
    in.resolution = resolution;
    std::copy(poiDirection, poiDirection + 3, in.poi);
    // The bore's sizes are copied besides its pointer, because they can be edited in place while
    // the pointer stays the same.
    if (counterBore)
    {
        in.counterbore[0] = counterBore->radius;
        in.counterbore[1] = counterBore->height;
        in.counterbore[2] = counterBore->minimumWallThickness;
    }
    const double indexing[7] = {indexingDistance, indexingRadius, indexingCylinderHeight,
                                dimpleDistance,   dimpleRadius,   dimpleHeight,
                                dimpleAngle};
    std::copy(indexing, indexing + 7, in.indexing);
    in.flags[0] = channelEnabled;
    in.flags[1] = addBaseSurface;
    in.flags[2] = makePolyData;
    in.flags[3] = occlusalProfile && occlusalProfile->flat;
    const void* models[7] = {core, occlusion, occlusalProfile, margin, baseSurface, counterBore, channel};
    std::copy(models, models + 7, in.models);
    return in;
}

// The order is fixed and used by index elsewhere: 0 the core, 1 the occlusion, 2 the occlusal
// profile, 3 the base surface. The base surface counts as due only when it is part of the mesh.
std::vector<bool> AbutmentSolid::modelsDue()
{
    return {core && core->needsUpdate(), occlusion && occlusion->needsUpdate(),
            occlusalProfile && occlusalProfile->needsUpdate(),
            addBaseSurface && baseSurface && baseSurface->needsUpdate()};
}

// Finds changes that needsUpdate does not see. The accessors turn a true result into dirty, which
// makes updateHeld build from scratch, so it should not come back true for a mere change of
// resolution.
bool AbutmentSolid::meshInputsChanged()
{
    if (m_buildStale || !mesh)
        return true;
    // A change of resolution marked by its setter is due already, the core's own with it.
    MeshInputs now = meshInputs();
    // Left in the comparison, the new resolution would lead the caller to set dirty, and
    // takeCutVariant and takeKeptBuild both refuse to work when dirty is set.
    if (m_resolutionChanged)
        now.resolution = m_builtInputs.resolution;
    if (!(now == m_builtInputs))
        return true;
    std::vector<bool> due = modelsDue();
    if (m_resolutionChanged && core)
        due[0] = core->needsUpdateBesidesResolution();
    // A model that still reported itself due right after the last build is not news. Without this
    // exception such a model would force a rebuild on every access.
    for (std::size_t i = 0; i < due.size(); ++i)
        if (due[i] && !(i < m_dueAfterBuild.size() && m_dueAfterBuild[i]))
            return true;
    return false;
}

// Returns the solid joined to the base band as one mesh, without altering the solid's own mesh.
// The steps must keep their order: append the band, snap its rim onto the lowest ring, stitch what
// is still open, cap along the ring, and collapse short edges last, because the joining steps can
// leave some behind.
std::shared_ptr<const TriangleMesh> AbutmentSolid::getSolidMesh()
{
    std::lock_guard<std::mutex> lock(updateMutex());
    if (meshInputsChanged())
        dirty = true;
    updateHeld();
    baseAppended = true;
    if (!mesh)
        return mesh;
    // The band is cheap next to the solid: made afresh, it tells whether the base changed.
    auto band = std::make_shared<TriangleMesh>();
    if (baseSurface)
        baseSurface->getSurfaceMesh(*band, 0, 0);
    // The joined mesh is reused if it came from the same mesh object and the band is identical.
    // Comparing the pointer is enough for the solid, since a build publishes a newly allocated
    // mesh and m_withBaseOf keeps the old one alive.
    if (m_withBase && m_withBaseOf == mesh && m_band && sameMesh(*band, *m_band))
        return m_withBase;
    // Works on a copy: the solid's mesh is shared with the stored variants and may be in the hands
    // of earlier callers.
    auto withBase = std::make_shared<TriangleMesh>(*mesh);
    // Triangles from this index on belong to the band. The snapping and stitching use it to tell
    // the band from the solid, so it must be read before the band is appended.
    const int baseStart = withBase->getNumberOfTriangles();
    if (baseSurface)
        baseSurface->getSurfaceMesh(*withBase, 0, 0);
    // The band closes on the solid's lowest ring; what the two samplings leave apart is stitched.
    const std::vector<Point3>& ring = lowestRing(*this);
    snapRimOntoRing(*withBase, baseStart, ring, kBandWeldGap);
    // Only rims near the ring can be stitched to it: the search stays in the ring's box.
    const double gap = std::max(kBandWeldGap, longestChord(ring));
    if (!ring.empty())
    {
        Point3 low, high;
        getBounds(ring, gap + kShortestEdge, low, high);
        stitchOpenLoopsWithin(*withBase, baseStart, low, high, gap);
    }
    else
        stitchOpenLoops(*withBase, baseStart, gap);
    closeMarginRing(*withBase);
    collapseShortEdges(*withBase, kShortestEdge);
    m_withBase = withBase;
    m_withBaseOf = mesh;
    m_band = band;
    return m_withBase;
}

int AbutmentSolid::closeMarginRing(TriangleMesh& target) const
{
    return capLoopAlongRing(target, lowestRing(*this));
}

// Returns the built mesh itself and not a copy. A later build puts a new object in its place and
// does not edit this one, so a caller's pointer keeps showing the shape it was fetched with.
std::shared_ptr<const TriangleMesh> AbutmentSolid::getMesh()
{
    std::lock_guard<std::mutex> lock(updateMutex());
    // Some inputs carry no change flag, so they are compared with the last build here and turned
    // into one before updateHeld asks needsUpdate.
    if (meshInputsChanged())
        dirty = true;
    updateHeld();
    baseAppended = false;
    return mesh;
}

std::shared_ptr<const TriangleMesh>
AbutmentSolid::getMeshAtResolution(const AbutmentSolidResolutionParameters& p)
{
    // The fields that setMeshResolution takes are applied and stay in force afterwards; others in
    // p, such as the cut flag and the tool radius, are not used. If the triangle size is refused,
    // the mesh returned below has the earlier resolution.
    setMeshResolution(p.NumMarginPoints, p.NumCoreProfilePoints, p.OcclusalTraingleSize, p.counterboreFairing,
                      p.ToolCut, p.TopCut, p.TopCutWidth, p.TopCutHeight, p.OcclusalBlend,
                      p.OcclusalBlendRadius, p.topEdgeInsertion, p.NumBaseProfilePoints);
    applyCutParameters();
    return getMesh();
}

// Returns the points where the blends cross the surface, indexed by profile, with the origin
// standing in for a profile without a crossing. The list is filled while the blend is computed, so
// it is empty when OcclusalBlend is off.
std::vector<Point3> AbutmentSolid::getCrossingPoints()
{
    std::lock_guard<std::mutex> lock(updateMutex());
    updateHeld();
    return blendCrossPoints;
}

// Hands out the eight slots that computeBevelControlPoints fills: the four extremes of the bevel
// first, then the shoulder points that belong to them. updateHeld resets them to the origin, which
// is what they hold if the last build made no rounded bevel.
bool AbutmentSolid::getExtremeBevelPoints(Point3& minZ, Point3& maxZ, Point3& minX, Point3& maxX,
                                          Point3& minZShoulder, Point3& maxZShoulder, Point3& minXShoulder,
                                          Point3& maxXShoulder)
{
    std::lock_guard<std::mutex> lock(updateMutex());
    updateHeld();
    minZ = extremeBevelPoints[0];
    maxZ = extremeBevelPoints[1];
    minX = extremeBevelPoints[2];
    maxX = extremeBevelPoints[3];
    minZShoulder = extremeBevelPoints[4];
    maxZShoulder = extremeBevelPoints[5];
    minXShoulder = extremeBevelPoints[6];
    maxXShoulder = extremeBevelPoints[7];
    return true;
}

std::vector<Point3> AbutmentSolid::getCylinderSection(double radius)
{
    // The mesh is copied under the lock, and the transform and contouring below run on the copy,
    // so that the mutex is not held during that work.
    TriangleMesh copy;
    {
        std::lock_guard<std::mutex> lock(updateMutex());
        if (meshInputsChanged())
            dirty = true;
        updateHeld();
        baseAppended = false;
        if (mesh)
            copy = *mesh;
    }
    const TransformParameters& t = getTransformSource() ? *getTransformSource() : getTransformCopy();
    Transformer poi;
    makePoiTransform(t.getCenterFl(), t.getCenterMd(), t.getAngleFl(), t.getAngleMd(), poi);
    copy.transform(poi);
    // The distances are zero on the cylinder of the given radius about the y axis, so contouring
    // the mesh at level 0 traces the section. The mesh has to be transformed first, because the
    // axis meant is that of the transformed frame.
    copy.addVertexData(radialDistances(copy.vertexList(), Point3(0.0, 0.0, 0.0), radius));
    std::vector<Point3> section;
    std::vector<Point3> second;
    contourMesh(copy, 0.0, true, section, second);
    return section;
}

// Gives either the ordinary mesh or a plain one with wall and cap but no indexing features,
// counterbore cut or base surface. The result is 0 on success, -1 when the core or the profile is
// missing, the core is not ready or the blend starts fail, -2 for an invalid occlusal profile, -3
// when the crossings could not be completed and -4 when the wall or the cap failed. A later
// failure replaces an earlier code.
int AbutmentSolid::computeFixtureMesh(TriangleMesh& out, std::vector<Point3>& points, bool force)
{
    std::lock_guard<std::mutex> lock(updateMutex());
    points = core ? core->blendStartPoints : std::vector<Point3>();
    // Without force, a core that already has its start points gets the normal build with the cut
    // setting as it stands. The points are read again after the update, which may have changed
    // them.
    if (!force && !points.empty())
    {
        if (meshInputsChanged())
            dirty = true;
        updateHeld();
        out.clear();
        out.clearVertexData();
        if (mesh)
            out = *mesh;
        baseAppended = false;
        points = core->blendStartPoints;
        return 0;
    }

    // The lists no longer belong to the built mesh: the next mesh access rebuilds.
    m_buildStale = true;
    m_uncut.reset();
    m_variants[0] = m_variants[1] = CutVariant();
    clearUpdateLists();
    out.clear();
    out.clearVertexData();
    if (!core || !occlusalProfile)
        return -1;

    TriangleMesh local;
    const bool bevel = core->chamferBevel;
    const bool smoothDepth = abutmentParameters.getSmoothAbutment() && !occlusalProfile->flat;
    const double depth = smoothDepth ? 3.0 : resolution.OcclusalBlendRadius * 5.0;
    // The blend's depth divided by the triangle size gives its row count, the same rule as in
    // updateHeld. It has to be set before the wall is meshed, since the blend columns are made
    // with that many rows.
    resolution.blendRowCount = static_cast<int>(depth / resolution.OcclusalTraingleSize);

    int code = -1;
    if (core->geometryReady)
    {
        occlusalProfile->update();
        code = occlusalProfile->valid ? 0 : -2;
    }
    const bool found = computeCoreIntersection();
    resolveMultipleCrossings();
    // Must run after resolveMultipleCrossings, as it starts from the third crossing of those
    // profiles that turned out to have three.
    if (resolution.OcclusalBlend && !computeOcclusalBlendStarts())
        return -1;
    // The flag is switched off while this mesh is made and put back near the end. A return added
    // in between would have to restore it, or the core would stay changed for later builds.
    core->chamferBevel = false;
    if (abutmentParameters.getGingivalBevel())
        addMarginStrip(local);
    const bool banded = local.getNumberOfTriangles() > 0;
    // The mesh's lowest ring, where the base joins: the margin strip's lower ring, else the foot of
    // the wall (the strip's upper ring).
    points.clear();
    // These points describe the mesh's lowest ring. They are taken here because wallFoot needs the
    // profile curves, which are released further down.
    if (banded)
        points = core->bevelPoints;
    else
        for (const WallFootPoint& foot : wallFoot())
            points.push_back(foot.point);
    if (!computeCoreToOcclusalMesh(local, resolution.NumCoreProfilePoints))
        code = -4;
    else if (!found)
        code = -3;

    if (!capOcclusalSide(local))
        code = -4;
    releaseProfileCurves();
    core->chamferBevel = bevel;
    out = local;
    return code;
}

// Signed distance to a cylinder about the vertical axis through centre: negative inside, 0 on it,
// positive outside. The height plays no part. The point (3, 7, 4) with the centre at the origin
// and radius 4 gives 5 - 4 = 1.
std::vector<double> AbutmentSolid::radialDistances(const std::vector<Point3>& points, const Point3& centre,
                                                   double radius)
{
    std::vector<double> values;
    values.reserve(points.size());
    for (const Point3& p : points)
    {
        const double dx = p.x - centre.x;
        const double dz = p.z - centre.z;
        values.push_back(std::sqrt(dx * dx + dz * dz) - radius);
    }
    return values;
}

// Marks the present state as built. updateHeld calls it at the end of a rebuild, a variant switch
// or a failed build alike; on a failure this keeps the same unchanged design from being built
// again at every access.
void AbutmentSolid::saveSnapshot()
{
    if (core)
        abutmentParameters = core->abutmentParameters;
    if (margin)
        marginParameters = margin->parameters;
    // The flags are cleared after the copies above, because an assignment from the core brings its
    // flags along.
    abutmentParameters.setBaseChanged(false);
    abutmentParameters.setCoreChanged(false);
    abutmentParameters.setOcclusalChanged(false);
    storeTransformParameters();
    dirty = false;
    m_dirtyByCutOnly = false;
    m_resolutionChanged = false;
    poiChanged = false;
    adjustedMarginRequest = false;
    if (channel)
        channel->setModified(false);
    m_builtInputs = meshInputs();
    // Recorded after the build, so that models which still call themselves due at this moment are
    // not taken for changed ones later.
    m_dueAfterBuild = modelsDue();
    m_buildStale = false;
}

// Last step for a freshly allocated mesh. The base surface, where it belongs to the mesh, is added
// before the short edges are collapsed, so that its edges are treated too.
void AbutmentSolid::finishMesh()
{
    if (!mesh)
        mesh = std::make_shared<TriangleMesh>();
    if (addBaseSurface && baseSurface)
        baseSurface->getSurfaceMesh(*mesh, 0, 0);
    collapseShortEdges(*mesh, kShortestEdge);
    if (makePolyData)
    {
        // A new object is made instead of refilling the old one, because callers of getPolyData
        // and the stored variants may still hold the old one.
        output = vtkSmartPointer<vtkPolyData>::New();
        triangleMeshToPolyData(*mesh, output);
    }
}

// Gives the rotation that brings the direction poiDirection onto +y. For the direction (1, 0, 0)
// the angle is 90 degrees and the axis up x poi is (0, 0, -1); turning by -90 degrees about it
// takes +x to +y. If the direction is zero or already points up, the cross product gives no usable
// axis and the default transform is returned.
XForm AbutmentSolid::computePoiAlignment()
{
    const Vector3 poi(poiDirection[0], poiDirection[1], poiDirection[2]);
    const Vector3 up(0.0, 1.0, 0.0);
    const double a = up.angle(poi);
    XForm result;
    if (std::fabs(a) <= 1e-6 || poi.length() < 1e-12)
        return result;
    const Transformer t = rotationAbout(up.cross(poi).getNormalized(), -a * kPi / 180.0);
    return XForm(t);
}

// Evaluates the foot of the profiles for later use by lowestRing. It must run before
// releaseProfileCurves, which empties the list of curves.
void AbutmentSolid::collectProfileStartPoints()
{
    profileStartPoints.clear();
    for (NurbsCurve* curve : profileCurves)
        profileStartPoints.push_back(curvePoint(*curve, 0.0));
}

// Deletes the curves allocated for inserted profiles; the others belong to the core and are just
// forgotten. The lists are emptied afterwards, so a second call finds nothing to delete.
void AbutmentSolid::releaseProfileCurves()
{
    for (std::size_t i = 0; i < profileCurves.size(); ++i)
        if (i < ownedCurves.size() && ownedCurves[i])
            delete profileCurves[i];
    profileCurves.clear();
    ownedCurves.clear();
}

// Moves the point along y onto the surface and leaves x and z as they are. If the surface has no
// height there, the point stays unchanged and the result is false.
bool AbutmentSolid::projectOntoOcclusal(Point3& point)
{
    double y = 0.0;
    if (!occlusalProfile || !occlusalProfile->getYatZ(point.x, point.z, y))
        return false;
    point.y = y;
    return true;
}

// Closes the top in a frame where poiDirection points up, because the tessellation works on the
// ring's projection along y. The whole mesh is turned and turned back, on failure as well.
bool AbutmentSolid::capOcclusalSide(TriangleMesh& work)
{
    const Transformer r = toTransformer(computePoiAlignment());
    Transformer inverse = r;
    inverse.invert();
    work.transform(r);
    std::vector<int> newIds;
    const bool capped = createCoreBlend(work, resolution.OcclusalTraingleSize, true, newIds);
    work.transform(inverse);
    // The new vertices come from a flat tessellation. They are put on the surface after the mesh
    // has been turned back, since getYatZ expects the unturned frame; where it has no height the
    // vertex stays as tessellated.
    for (int id : newIds)
    {
        Point3 p = work.getVertex(id);
        if (projectOntoOcclusal(p))
            work.setVertex(id, p);
    }
    return capped;
}

// The one place that extends the three lists, which keeps them equally long. Profiles without a
// crossing get the origin three times, so that index i still means profile i.
void AbutmentSolid::appendBlendPoints(const Point3& start, const Point3& cross, const Point3& end)
{
    blendStartPoints.push_back(start);
    blendCrossPoints.push_back(cross);
    blendEndPoints.push_back(end);
}

void AbutmentSolid::logBlendPointOffSurface(std::size_t profile)
{
    m_logger->error(
        "computeOcclusalBlendDirection: OCCLUSAL BLEND POINT IS NOT ON THE OCCLUSAL SYRFACE for index=" +
        std::to_string(profile));
}

void AbutmentSolid::clearUpdateLists()
{
    crossingState.clear();
    crossingPoints.clear();
    firstCrossings.clear();
    secondCrossings.clear();
    thirdCrossings.clear();
    blendStartParameters.clear();
    topRing.clear();
    blendStartPoints.clear();
    blendCrossPoints.clear();
    blendEndPoints.clear();
    profileReferencePoints.clear();
    adjustedMarginPoints.clear();
}

// Brings the mesh up to date; the caller must hold the update mutex. The cheap ways are tried
// first, then a full build runs: models, crossings, margin band, wall with blend, cap, indexing
// features, cut. It returns 0 in every case, so success has to be read from valid.
int AbutmentSolid::updateHeld()
{
    if (!needsUpdate())
        return 0;
    if (takeCutVariant() || takeKeptBuild())
        return 0;
    // Must come before anything is cleared: the members still hold the previous build, and this is
    // the last moment to save it.
    keepBuild();
    m_logger->debug("+++++ AbutmentSolid Model: recompute geometry");
    // Stored before the row counts below are derived, so that a later request can be compared with
    // what was asked for.
    m_builtRequest = resolution;
    m_emergenceAngles.clear();
    m_uncut.reset();
    m_variants[0] = m_variants[1] = CutVariant();

    profileMatrix = PointMatrix();
    profileParameters.clear();
    clearUpdateLists();
    m_coreOutline.clear();
    m_coreMarginPoints.clear();
    m_buildCoreMargin.clear();
    for (Point3& p : extremeBevelPoints)
        p = Point3(0.0, 0.0, 0.0);

    updateModelsForBuild();

    valid = true;
    cutApplied = false;
    baseAppended = false;
    mesh = std::make_shared<TriangleMesh>();

    const bool smoothDepth =
        abutmentParameters.getSmoothAbutment() && occlusalProfile && !occlusalProfile->flat;
    const double depth = smoothDepth ? 3.0 : resolution.OcclusalBlendRadius * 5.0;
    // The cast drops the fraction: a depth of 3.0 at size 0.4 gives 7 rows. The blend is thus
    // divided roughly at the triangle size.
    resolution.blendRowCount = static_cast<int>(depth / resolution.OcclusalTraingleSize);
    if (counterBore)
        resolution.wallRowCount =
            static_cast<int>(counterBore->minimumWallThickness * 5.0 / resolution.OcclusalTraingleSize);

    TriangleMesh work;
    // Ends a failed build. What exists of the mesh is published, and the snapshot is taken so that
    // the failure counts as the result for these inputs. m_uncut stays empty, which prevents a
    // failed build from being used for a cut variant or kept for later.
    auto failureTail = [&](const std::string& text)
    {
        setViolationPoint(Point3(0.0, 0.0, 0.0));
        setViolationText(text);
        valid = false;
        saveSnapshot();
        mesh = std::make_shared<TriangleMesh>(work);
        finishMesh();
        return 0;
    };

    if (!core || !core->geometryReady)
        return failureTail("invalid core surface");
    if (!occlusalProfile)
        return failureTail("invalid core occlusal surface");
    occlusalProfile->update();
    if (!occlusalProfile->valid)
        return failureTail("invalid core occlusal surface");
    // Copied now because the core's own list can change with its next update, while
    // setCoreMarginRecording and the kept build need the ring that this build has read.
    m_buildCoreMargin = core->blendStartPoints;
    if (m_recordCoreMargin)
        m_coreMarginPoints = m_buildCoreMargin;

    if (!computeCoreIntersection())
    {
        // The starts are collected even on failure and before the curves are released, so that the
        // foot of the wall remains known.
        collectProfileStartPoints();
        releaseProfileCurves();
        return failureTail("failed to compute core surface");
    }
    // Needs the first crossings of the neighbouring profiles, so it follows the full pass over the
    // curves. The blend starts after it depend on the states it sets.
    resolveMultipleCrossings();
    if (resolution.OcclusalBlend && !computeOcclusalBlendStarts())
    {
        collectProfileStartPoints();
        releaseProfileCurves();
        return failureTail("failed to compute core surface");
    }
    // The band goes into the empty mesh first, ahead of the wall. It uses the crossing states to
    // leave out the same profiles as the wall does.
    addMarginBand(work);
    if (!computeCoreToOcclusalMesh(work, resolution.NumCoreProfilePoints))
    {
        releaseProfileCurves();
        return failureTail("failed to compute core surface");
    }
    // The outline is read before the cap is made, because makeRingMonotone may shift ring vertices
    // slightly and the mesh goes through a rotation and back.
    for (int id : topRing)
        m_coreOutline.push_back(work.getVertex(id));

    if (!capOcclusalSide(work))
    {
        releaseProfileCurves();
        return failureTail("failed to compute occlusal surface");
    }
    m_logger->debug("core and occlusal mesh #triangles = " + std::to_string(work.getNumberOfTriangles()));

    // Has to precede the indexing features: addIndexingCylinder reads the counterbore from the
    // cutter to keep its distance from the bore.
    prepareCut();

    // Runs one feature method on work and replaces work by its result, even when it failed. A
    // failure marks the solid invalid without ending the build, so the remaining steps still run.
    auto indexing = [&](bool (AbutmentSolid::*feature)(TriangleMesh&, TriangleMesh&))
    {
        TriangleMesh result;
        const bool ok = (this->*feature)(work, result);
        work.clear();
        work.clearVertexData();
        work = result;
        if (!ok)
        {
            setViolationPoint(Point3(0.0, 0.0, 0.0));
            setViolationText("failed to compute core surface");
            valid = false;
        }
    };
    // A radius of practically zero means that the feature is switched off.
    if (indexingRadius > 1e-6)
        indexing(&AbutmentSolid::addIndexingCylinder);
    if (dimpleRadius > 1e-6)
        indexing(&AbutmentSolid::addIndexingDimple);

    // Saved before the cut, together with the validity reached so far, so that switching the cut
    // on or off later can start from here.
    m_uncut = std::make_shared<const TriangleMesh>(work);
    m_uncutValid = valid;
    m_uncutViolationPoint = getViolationPoint();
    m_uncutViolationText = getViolationText();
    collectProfileStartPoints();
    releaseProfileCurves();
    finishCutVariant(work);
    saveSnapshot();
    return 0;
}

// Sets up the cutter before a cut. It is also called when a stored variant is taken, so that the
// cutter's settings match the current request either way.
void AbutmentSolid::prepareCut()
{
    applyCutParameters();
    // A flat profile overrides the settings just copied, which is why this stands after
    // applyCutParameters.
    if (occlusalProfile && occlusalProfile->flat)
    {
        counterboreCut->toolCut = true;
        counterboreCut->topCut = false;
        counterboreCut->fairWall = false;
    }
    counterboreCut->counterbore = counterBore;
    counterboreCut->setTransformParameters(getTransformSource());
    if (occlusion)
        counterboreCut->cutDirection =
            Vector3(occlusion->getOcclusionPoint4() - occlusion->getOcclusionPoint3());
    counterboreCut->heightLimitEnabled = true;
    counterboreCut->heightLimit = occlusion ? occlusion->getOcclusionPoint3().z : 0.0;
}

void AbutmentSolid::finishCutVariant(TriangleMesh& work)
{
    // valid is lowered here but not raised, so a failure from an earlier step survives a
    // successful cut.
    cutApplied = resolution.cutEnabled;
    if (resolution.cutEnabled)
    {
        // The cutter gets a bare pointer to the caller's mesh, which may be a local variable. It
        // is cleared right after the cut so that it cannot outlive that mesh.
        counterboreCut->coreMesh = &work;
        counterboreCut->hasChannel = channelEnabled;
        counterboreCut->channel = channel;
        mesh = std::make_shared<TriangleMesh>(*counterboreCut->computeCut());
        counterboreCut->coreMesh = nullptr;
        if (!counterboreCut->valid)
        {
            setViolationPoint(counterboreCut->getViolationPoint());
            setViolationText(counterboreCut->getViolationText());
            valid = false;
        }
    }
    else
        mesh = std::make_shared<TriangleMesh>(work);
    finishMesh();
    // Files the finished mesh under the cut state it was made for. The mesh is shared with the
    // variant and not copied.
    CutVariant& kept = m_variants[resolution.cutEnabled ? 1 : 0];
    kept.mesh = mesh;
    kept.output = output;
    kept.valid = valid;
    kept.violationPoint = getViolationPoint();
    kept.violationText = getViolationText();
}

// Answers a switch of the cut flag from the last build. It applies only if that flag is the one
// thing that differs from the built inputs and no model is waiting for an update; otherwise
// updateHeld goes on to the other ways.
bool AbutmentSolid::takeCutVariant()
{
    if (!m_uncut || m_buildStale || !mesh || dirty || !m_dirtyByCutOnly ||
        resolution.cutEnabled == m_builtInputs.resolution.cutEnabled || designChanged())
        return false;
    MeshInputs now = meshInputs();
    // The flag is levelled so that the comparison covers everything except the cut.
    now.resolution.cutEnabled = m_builtInputs.resolution.cutEnabled;
    if (!(now == m_builtInputs))
        return false;
    // No model the build reads is due: a rebuild would read them as the last build did.
    for (bool due : modelsDue())
        if (due)
            return false;
    if ((margin && margin->needsUpdate()) || (baseSurface && baseSurface->needsUpdate()))
        return false;
    m_logger->debug("+++++ AbutmentSolid Model: cut variant of the last build");
    // What a rebuild of the same design does besides the cut.
    m_coreMarginPoints = m_recordCoreMargin ? m_buildCoreMargin : std::vector<Point3>();
    baseAppended = false;
    prepareCut();
    takeVariantOfUncut();
    saveSnapshot();
    return true;
}

// Makes the requested variant current: from store if it was finished before, otherwise by
// finishing a copy of the uncut mesh.
void AbutmentSolid::takeVariantOfUncut()
{
    CutVariant& kept = m_variants[resolution.cutEnabled ? 1 : 0];
    if (kept.mesh)
    {
        mesh = kept.mesh;
        // The poly data can be missing, because keepBuild drops it or because it was not asked for
        // when the variant was made. It is then derived again from the stored mesh.
        if (makePolyData && !kept.output)
        {
            kept.output = vtkSmartPointer<vtkPolyData>::New();
            triangleMeshToPolyData(*kept.mesh, kept.output);
        }
        if (makePolyData)
            output = kept.output;
        valid = kept.valid;
        setViolationPoint(kept.violationPoint);
        setViolationText(kept.violationText);
        cutApplied = resolution.cutEnabled;
    }
    else
    {
        // The state from before the cut is restored first, since finishCutVariant can only add a
        // failure. A failed cut would otherwise mark the uncut variant as invalid too.
        valid = m_uncutValid;
        setViolationPoint(m_uncutViolationPoint);
        setViolationText(m_uncutViolationText);
        // Works on a copy, so that the uncut mesh stays available for the other variant.
        TriangleMesh work(*m_uncut);
        finishCutVariant(work);
    }
}

// Tells whether the members hold a complete build of the present design that differs from the
// request in resolution at most. keepBuild asks this before saving and takeKeptBuild before
// restoring.
bool AbutmentSolid::builtButForResolution()
{
    // A base surface in the mesh is built at the solid's resolution: not kept.
    if (!m_uncut || m_buildStale || !mesh || addBaseSurface || dirty || designChanged())
        return false;
    MeshInputs now = meshInputs();
    // Levels the resolution so that the remaining inputs are compared alone.
    now.resolution = m_builtInputs.resolution;
    if (!(now == m_builtInputs))
        return false;
    if ((margin && margin->needsUpdate()) || (core && core->needsUpdateBesidesResolution()))
        return false;
    // The occlusion and occlusal profile take no resolution; one due that was not after the build
    // changed.
    const std::vector<bool> due = modelsDue();
    for (std::size_t i : {std::size_t(1), std::size_t(2)})
        if (due[i] && !(i < m_dueAfterBuild.size() && m_dueAfterBuild[i]))
            return false;
    return true;
}

// Saves the current build before a new one overwrites it; one build is kept at a time. If the
// design itself has changed, the older kept build no longer fits either and is dropped.
void AbutmentSolid::keepBuild()
{
    if (!builtButForResolution())
    {
        m_kept.reset();
        return;
    }
    if (!m_kept)
        m_kept = std::make_unique<KeptBuild>();
    KeptBuild& k = *m_kept;
    k.request = m_builtRequest;
    k.built = m_builtInputs.resolution;
    k.mesh = mesh;
    k.valid = valid;
    k.violationPoint = getViolationPoint();
    k.violationText = getViolationText();
    k.cutApplied = cutApplied;
    k.uncut = m_uncut;
    k.uncutValid = m_uncutValid;
    k.uncutViolationPoint = m_uncutViolationPoint;
    k.uncutViolationText = m_uncutViolationText;
    // The variants' poly data is made again from their meshes when taken back.
    for (int cut : {0, 1})
    {
        k.variants[cut] = m_variants[cut];
        k.variants[cut].output = nullptr;
    }
    // So is the mesh with the base band, by the next getSolidMesh.
    k.withBase = k.withBaseOf = k.band = nullptr;
    // Copies results out of the cutter and not its settings, which prepareCut writes anew whenever
    // a build is taken back.
    k.cut->copyResults(*counterboreCut);
    k.profileMatrix = profileMatrix;
    k.profileParameters = profileParameters;
    k.crossingState = crossingState;
    k.crossingPoints = crossingPoints;
    k.firstCrossings = firstCrossings;
    k.secondCrossings = secondCrossings;
    k.thirdCrossings = thirdCrossings;
    k.blendStartParameters = blendStartParameters;
    k.topRing = topRing;
    k.blendStartPoints = blendStartPoints;
    k.blendCrossPoints = blendCrossPoints;
    k.blendEndPoints = blendEndPoints;
    k.profileReferencePoints = profileReferencePoints;
    k.adjustedMarginPoints = adjustedMarginPoints;
    k.profileStartPoints = profileStartPoints;
    std::copy(extremeBevelPoints, extremeBevelPoints + 8, k.extremeBevelPoints);
    k.coreOutline = m_coreOutline;
    k.buildCoreMargin = m_buildCoreMargin;
    k.emergenceAngles = m_emergenceAngles;
}

// Exchanges the current build with the kept one. The build that gives way is kept in turn, so
// going back and forth between two resolutions needs no full rebuild as long as the design stays
// the same.
void AbutmentSolid::swapBuild(KeptBuild& k)
{
    std::swap(m_builtRequest, k.request);
    std::swap(m_builtInputs.resolution, k.built);
    std::swap(mesh, k.mesh);
    // The violation point and text are reached through accessors and cannot be swapped directly,
    // so the current values pass through locals. They must be read before the setters below
    // overwrite them.
    const bool wasValid = valid;
    const Point3 point = getViolationPoint();
    const std::string text = getViolationText();
    valid = k.valid;
    setViolationPoint(k.violationPoint);
    setViolationText(k.violationText);
    k.valid = wasValid;
    k.violationPoint = point;
    k.violationText = text;
    std::swap(cutApplied, k.cutApplied);
    std::swap(m_uncut, k.uncut);
    std::swap(m_uncutValid, k.uncutValid);
    std::swap(m_uncutViolationPoint, k.uncutViolationPoint);
    std::swap(m_uncutViolationText, k.uncutViolationText);
    std::swap(m_variants[0], k.variants[0]);
    std::swap(m_variants[1], k.variants[1]);
    std::swap(m_withBase, k.withBase);
    std::swap(m_withBaseOf, k.withBaseOf);
    std::swap(m_band, k.band);
    counterboreCut->swapResults(*k.cut);
    std::swap(profileMatrix, k.profileMatrix);
    profileParameters.swap(k.profileParameters);
    crossingState.swap(k.crossingState);
    crossingPoints.swap(k.crossingPoints);
    firstCrossings.swap(k.firstCrossings);
    secondCrossings.swap(k.secondCrossings);
    thirdCrossings.swap(k.thirdCrossings);
    blendStartParameters.swap(k.blendStartParameters);
    topRing.swap(k.topRing);
    blendStartPoints.swap(k.blendStartPoints);
    blendCrossPoints.swap(k.blendCrossPoints);
    blendEndPoints.swap(k.blendEndPoints);
    profileReferencePoints.swap(k.profileReferencePoints);
    adjustedMarginPoints.swap(k.adjustedMarginPoints);
    profileStartPoints.swap(k.profileStartPoints);
    std::swap_ranges(extremeBevelPoints, extremeBevelPoints + 8, k.extremeBevelPoints);
    m_coreOutline.swap(k.coreOutline);
    m_buildCoreMargin.swap(k.buildCoreMargin);
    m_emergenceAngles.swap(k.emergenceAngles);
}

// The core receives its resolution before it is updated, and the margin is updated before the
// core, which holds a pointer to it. The parameter copies are taken at the end, when the models
// are up to date.
void AbutmentSolid::updateModelsForBuild()
{
    if (core)
        core->setResolution(resolution.NumMarginPoints);
    if (margin)
        margin->update();
    if (core)
        core->update();
    if (occlusalProfile)
        occlusalProfile->update();
    if (occlusion)
        occlusion->update();
    if (baseSurface)
        baseSurface->update();
    // A build reads the parameters the models hold now, not those of the last build.
    if (core)
        abutmentParameters = core->abutmentParameters;
    if (margin)
        marginParameters = margin->parameters;
}

// Takes back the kept build if the request matches the one it was made for and the design has not
// changed since. False leads updateHeld to a full build.
bool AbutmentSolid::takeKeptBuild()
{
    if (!m_kept || !sameRequest(resolution, m_kept->request, counterBore != nullptr) ||
        !builtButForResolution())
        return false;
    // The models are updated although the solid is not rebuilt: lowestRing and the base band read
    // them directly, and they have to match the resolution of the restored mesh.
    updateModelsForBuild();
    // The base surface takes the resolution too: its angles must be those the kept build read.
    for (const auto& [at, angle] : m_kept->emergenceAngles)
        if ((baseSurface ? baseSurface->getEmergenceAngleAt(at) : 0.0) != angle)
        {
            m_kept.reset();
            return false;
        }
    m_logger->debug("+++++ AbutmentSolid Model: kept build of this resolution");
    // Remembered here so that the flag asked for can be put back after the kept build's values
    // have come in. takeVariantOfUncut then chooses or makes the variant that matches it.
    const bool cutFlag = resolution.cutEnabled;
    swapBuild(*m_kept);
    // The row counts the build derived, the cut flag asked for now.
    resolution.blendRowCount = m_builtInputs.resolution.blendRowCount;
    resolution.wallRowCount = m_builtInputs.resolution.wallRowCount;
    resolution.cutEnabled = cutFlag;
    m_coreMarginPoints = m_recordCoreMargin ? m_buildCoreMargin : std::vector<Point3>();
    baseAppended = false;
    prepareCut();
    takeVariantOfUncut();
    saveSnapshot();
    return true;
}

// Finds, for the core's profile curves, the first point where each meets the occlusal surface, and
// fills the parallel lists. Where neighbouring crossings lie far apart it asks the core for
// additional profiles in between. A profile without a crossing stays in the lists with state 0;
// false means that there was no core, no profile or an empty curve.
bool AbutmentSolid::computeCoreIntersection()
{
    releaseProfileCurves();
    if (!core)
        return false;
    core->getBlendPointMatrix(profileMatrix);
    profileParameters = core->blendParameters;
    if (core->profileCurves.empty())
        return false;
    crossingState.clear();
    crossingPoints.clear();
    firstCrossings.clear();
    secondCrossings.clear();
    thirdCrossings.clear();
    profileReferencePoints.clear();
    const std::vector<Point3> shoulder = core->shoulderCurvePoints;
    Point3 previous(0.0, 0.0, 0.0);

    auto record = [&](NurbsCurve* curve, bool owned, const Point3& x, double t, double u,
                      const Point3& reference, bool found)
    {
        // The lists are extended together, so that one index describes one profile throughout. The
        // three crossing lists start with the same curve parameter in x and the blend parameter in
        // y; resolveMultipleCrossings later overwrites x where a curve meets the surface again.
        profileCurves.push_back(curve);
        ownedCurves.push_back(owned);
        crossingPoints.push_back(x);
        firstCrossings.push_back(Point3(t, u, 0.0));
        secondCrossings.push_back(Point3(t, u, 0.0));
        thirdCrossings.push_back(Point3(t, u, 0.0));
        profileReferencePoints.push_back(reference);
        crossingState.push_back(found ? 1 : 0);
    };
    auto parameterOf = [&](std::size_t i)
    { return i < profileParameters.size() ? profileParameters[i] : 0.0; };

    for (std::size_t i = 0; i < core->profileCurves.size(); ++i)
    {
        NurbsCurve* curve = core->profileCurves[i].get();
        if (!curve || curve->knots().empty())
            return false;
        Point3 x;
        double t = 0.0;
        const bool found =
            findProfileCrossing(*curve, x, true, t, curve->getStartParameter(), curve->getEndParameter());
        if (i > 0 && found)
        {
            // One additional profile per two triangle sizes of distance, at most five. With size
            // 0.25 and crossings 1.2 apart, 1.2 / 0.5 gives 2; between parameters 0.2 and 0.5 the
            // step is 0.1 and the profiles are placed at 0.3 and 0.4.
            const int n =
                std::min(5, static_cast<int>(x.distance(previous) / (2.0 * resolution.OcclusalTraingleSize)));
            if (n >= 1)
            {
                core->previousAngle = -10.0 * kPi;
                const double step = (parameterOf(i) - parameterOf(i - 1)) / (n + 1);
                for (int e = 1; e <= n; ++e)
                {
                    const double u = parameterOf(i - 1) + e * step;
                    std::vector<Point3> points;
                    Point3 reference;
                    if (!core->computeBlendAtParameter(u, resolution.NumMarginPoints, points, reference))
                        continue;
                    // Allocated here and owned by the solid. record files it with the owned mark,
                    // by which releaseProfileCurves knows that it has to delete it.
                    auto* inserted = new InterpolatedCurve(2, PointVector(points), false, nullptr, nullptr);
                    Point3 xi;
                    double ti = 0.0;
                    const bool foundInserted =
                        !inserted->knots().empty() &&
                        findProfileCrossing(*inserted, xi, true, ti, inserted->getStartParameter(),
                                            inserted->getEndParameter());
                    record(inserted, true, xi, ti, u, reference, foundInserted);
                    if (!foundInserted)
                        m_logger->info(
                            "AbutmentSolid::computeCoreIntersection(): No intersection for additional "
                            "profile " +
                            std::to_string(i) + " + " + std::to_string(e - 1));
                }
            }
        }
        previous = x;
        // The core's own profile is recorded after those inserted before it, so the lists run in
        // order around the core. wallFoot depends on this order to work out the places.
        record(curve, false, x, t, parameterOf(i), i < shoulder.size() ? shoulder[i] : Point3(0.0, 0.0, 0.0),
               found);
        if (!found)
            m_logger->info("AbutmentSolid::computeCoreIntersection(): No intersection for profile " +
                           std::to_string(i));
    }
    return true;
}

// Searches [tA, tB] for a change of side between curve and surface. Ten steps bracket it, and the
// next level divides that bracket again, so five levels narrow a range of 1 to 0.00001. With
// outward set it looks for the curve going from above the surface's y to below it, otherwise for
// the way back. If no test has accepted a point after five levels, the result is false.
bool AbutmentSolid::findProfileCrossing(const NurbsCurve& curve, Point3& crossing, bool outward, double& t,
                                        double tA, double tB)
{
    crossing = Point3(0.0, 0.0, 0.0);
    t = tB;
    if (!occlusalProfile)
        return false;
    occlusalProfile->update();
    if (!occlusalProfile->valid)
    {
        crossing = curvePoint(curve, tB);
        return false;
    }
    // Compared with differences in y, not with distances along the curve.
    const double tolerance = resolution.crossingTolerance;
    for (int level = 0; level < 5; ++level)
    {
        const double step = (tB - tA) / 10.0;
        Point3 p0 = curvePoint(curve, tA);
        double y0 = 0.0;
        occlusalProfile->getYatZ(p0.x, p0.z, y0);
        bool bracket = false;
        double tN = tA;
        Point3 p1;
        double y1 = 0.0;
        for (int s = 0; s < 10; ++s)
        {
            // The last step ends on tB itself: ten summed steps can pass it by a rounding error, and a
            // curve evaluated past its end gives the frame's origin, which brackets as a crossing.
            tN = s == 9 ? tB : tA + step;
            p1 = curvePoint(curve, tN);
            const bool ok = occlusalProfile->getYatZ(p1.x, p1.z, y1);
            // A sample without a surface height cannot complete a bracket, so the walk goes on
            // past places where the surface is not defined.
            if (ok && (outward ? (y0 <= p0.y && y1 >= p1.y) : (y0 >= p0.y && y1 <= p1.y)))
            {
                bracket = true;
                break;
            }
            y0 = y1;
            p0 = p1;
            // tA follows one step behind tN. When the loop stops at a bracket, the two parameters
            // enclose the crossing.
            tA = tN;
        }
        if (!bracket)
            return false;
        // The start of the bracket is tested before its end, so if both are close enough the
        // earlier parameter wins.
        if (std::fabs(p0.y - y0) < tolerance)
        {
            t = tA;
            crossing = p0;
            return true;
        }
        if (std::fabs(p1.y - y1) < tolerance)
        {
            t = tN;
            crossing = p1;
            return true;
        }
        if (std::fabs(tA - tN) < 1e-6)
        {
            t = tA;
            crossing = p0;
            return true;
        }
        // The curve hardly changes height over this bracket, so further division would not improve
        // y. The end of the bracket is taken.
        if (std::fabs(p1.y - p0.y) < tolerance)
        {
            t = tN;
            crossing = p1;
            return true;
        }
        // The next level searches only between tA and tN, the step that held the change of side.
        tB = tN;
    }
    return false;
}

// Handles profiles that pass through the surface, come back and leave again. A sudden jump between
// neighbouring crossings gives them away; from there the walk goes along the profiles that stopped
// early and looks for their later crossings.
bool AbutmentSolid::resolveMultipleCrossings()
{
    if (profileCurves.empty() || crossingPoints.empty())
        return false;
    const int count = static_cast<int>(std::min(profileCurves.size(), crossingPoints.size()));
    for (int i = 0; i < count; ++i)
    {
        if (crossingState[static_cast<std::size_t>(i)] == 0)
            continue;
        const int j = i == 0 ? count - 1 : i - 1;
        const Point3& ci = crossingPoints[static_cast<std::size_t>(i)];
        const Point3& cj = crossingPoints[static_cast<std::size_t>(j)];
        // With a triangle size of 0.25, neighbours up to 0.75 apart count as continuous.
        if (ci.distance(cj) <= 3.0 * resolution.OcclusalTraingleSize)
            continue;
        int start = j;
        int direction = 1;
        // Of the two neighbours, the one with the greater y met the surface closer to the margin.
        // The walk begins with that one and leads away from the jump.
        if (ci.y < cj.y)
        {
            start = i;
            direction = -1;
        }
        if (start > count - 1)
            start = 0;
        if (start < 0)
            start = count - 1;
        for (int k = start + direction; k >= 0 && k < count; k += direction)
        {
            const std::size_t kk = static_cast<std::size_t>(k);
            const NurbsCurve& curve = *profileCurves[kk];
            const double tEnd = curve.getEndParameter();
            Point3 x;
            double t2 = 0.0;
            // Starts just past the first crossing, so that the same point is not found again, and
            // looks for the curve coming back. The first profile that does not come back ends the
            // walk.
            if (!findProfileCrossing(curve, x, false, t2, firstCrossings[kk].x + 1e-6, tEnd))
                break;
            // State 3 marks a profile with several crossings. Between the first and the second
            // parameter the curve lies beyond the surface, and computeCoreToOcclusalMesh puts its
            // wall points on the surface there.
            secondCrossings[kk].x = t2;
            crossingState[kk] = 3;
            double t3 = 0.0;
            if (findProfileCrossing(curve, x, true, t3, t2 + 1e-6, tEnd))
            {
                thirdCrossings[kk].x = t3;
            }
            else
            {
                crossingPoints[kk] = curvePoint(curve, tEnd);
                firstCrossings[kk].x = tEnd;
            }
        }
    }
    return true;
}

// Chooses the shape of the band. The strip joins the margin ring directly to the foot of the wall;
// the bevel rounds the way with several rows and is used for a chamfer together with the occlusal
// blend. Gingival bevel takes precedence over both chamfer cases.
void AbutmentSolid::addMarginBand(TriangleMesh& target)
{
    if (abutmentParameters.getGingivalBevel())
        addMarginStrip(target);
    else if (!core || !core->chamferBevel)
        return;
    else if (resolution.OcclusalBlend)
        addMarginBevel(target);
    else
        addMarginStrip(target);
}

// Lists the first points of the profiles that the wall will use, with their places around the
// core. Profiles without a crossing are left out because the wall skips them too; a band that
// included them would not match the wall's first row.
std::vector<AbutmentSolid::WallFootPoint> AbutmentSolid::wallFoot() const
{
    std::vector<WallFootPoint> foot;
    if (!core)
        return foot;
    const std::size_t count = std::min({profileCurves.size(), ownedCurves.size(), crossingState.size()});
    // Without profile curves, for instance after they have been released, the core's own start
    // points serve as the foot at whole-number places.
    if (count == 0)
    {
        for (std::size_t k = 0; k < core->blendStartPoints.size(); ++k)
            foot.push_back({static_cast<double>(k), core->blendStartPoints[k]});
        return foot;
    }
    // Inserted profiles come before the core profile that follows them.
    int coreIndex = 0;
    std::size_t runStart = 0;
    for (std::size_t p = 0; p < count; ++p)
    {
        if (ownedCurves[p])
            continue;
        const std::size_t inserted = p - runStart;
        for (std::size_t e = 0; e <= inserted; ++e)
        {
            const std::size_t q = runStart + e;
            if (crossingState[q] == 0)
                continue;
            // Inserted profiles divide the step between two core profiles evenly. With two of them
            // before core profile 4, the places are 3.333, 3.667 and then 4 for the core profile
            // itself.
            const double at = e == inserted ? coreIndex : coreIndex - 1.0 + (e + 1.0) / (inserted + 1.0);
            foot.push_back({at, curvePoint(*profileCurves[q], 0.0)});
        }
        ++coreIndex;
        runStart = p + 1;
    }
    return foot;
}

// The band runs from the margin line (the core's bevel ring) to the foot of the wall, the first
// point of every profile the wall meshes, so the wall's first row closes it.
void AbutmentSolid::addMarginStrip(TriangleMesh& target)
{
    if (!core)
        return;
    const std::vector<Point3>& marginRing = core->bevelPoints;
    const std::vector<WallFootPoint> foot = wallFoot();
    const std::size_t n = marginRing.size();
    if (n == 0 || foot.empty())
        return;
    BandRing margin;
    BandRing shoulder;
    auto add = [&target](const Point3& point)
    {
        target.addVertex(point);
        return target.getNumberOfVertices() - 1;
    };
    // f runs through the foot points once while k goes round the margin. Margin point k is
    // followed by the feet with places below k + 1, and the last margin point takes the rest.
    std::size_t f = 0;
    for (std::size_t k = 0; k < n; ++k)
    {
        margin.ids.push_back(add(marginRing[k]));
        margin.at.push_back(static_cast<double>(k));
        for (; f < foot.size() && (foot[f].at < k + 1.0 || k + 1 == n); ++f)
        {
            shoulder.ids.push_back(add(foot[f].point));
            shoulder.at.push_back(foot[f].at);
        }
    }
    // On equal places the margin ring advances first. The foot vertices made here are separate
    // from the wall's, but both come from evaluating the same curves at 0, so their positions
    // coincide.
    zipBandRings(target, margin, shoulder, static_cast<double>(n), true);
}

void AbutmentSolid::addMarginBevel(TriangleMesh& target)
{
    if (!core || core->bevelPoints.empty())
        return;
    const std::vector<Point3>& marginRing = core->bevelPoints;
    const std::vector<Point3>& shoulder = core->blendStartPoints;
    const int n = static_cast<int>(std::min(marginRing.size(), shoulder.size()));
    // Column 1 of this matrix supplies, for each margin point, a second point that gives the
    // curve's direction at the shoulder. Hence the check below for a row per margin point and at
    // least two columns.
    const int rowsFilled = core->getBlendPointMatrix(profileMatrix);
    profileParameters = core->blendParameters;
    (void)rowsFilled;
    if (n == 0 || n != static_cast<int>(profileMatrix.rows()) || profileMatrix.cols() < 2)
        return;

    const double length = core->chamferHeight * core->chamferRoundHeightPercent;
    const int rows = core->chamferRoundSegments;
    if (rows < 1)
        return;
    const int first = target.getNumberOfVertices();
    std::vector<int> rowStarts;
    adjustedMarginPoints.clear();
    int histogram[100] = {};
    std::vector<std::vector<Point3>> kept;

    for (int i = 0; i < n; ++i)
    {
        const std::size_t s = static_cast<std::size_t>(i);
        const Point3 k = profileMatrix.getPoint(static_cast<unsigned>(i), 1);
        const Point3& m = marginRing[s];
        const Point3& sh = shoulder[s];
        // Place around the margin as a fraction: with 40 points, point 10 asks for the angle at
        // 0.25.
        const double at = static_cast<double>(i) / n;
        const double a = baseSurface ? baseSurface->getEmergenceAngleAt(at) : 0.0;
        // Recorded for takeKeptBuild, which checks whether the base surface would still give the
        // same angles.
        m_emergenceAngles.emplace_back(at, a);
        std::vector<Point3> control;
        computeBevelControlPoints(a, length, m, sh, k, control);
        const int p = target.getNumberOfVertices();
        // A column takes up rows + 1 consecutive vertices: the margin point at p, then rows
        // samples, of which the last, at p + rows, belongs to the shoulder. With 4 rows the next
        // column starts at p + 5. The index arithmetic below rests on this stride.
        rowStarts.push_back(p);
        target.addVertex(m);
        std::vector<int> row;
        std::vector<Point3> samples;
        addBlendColumn(control, rows, target, row, &samples);

        if (adjustedMarginRequest)
        {
            // addBlendColumn returns the interior samples only, so the two ends are added to give
            // the full section from margin to shoulder.
            samples.insert(samples.begin(), m);
            samples.push_back(sh);
            const Point3& nextPoint = marginRing[static_cast<std::size_t>((i + 1) % n)];
            const Vector3 direction = -Vector3(m, nextPoint);
            std::vector<double> values;
            bendingValues(samples, direction, values);
            if (!values.empty())
            {
                const auto largest = std::max_element(values.begin(), values.end()) - values.begin();
                // Counts at which sample the section bends most. Positions beyond the 100 bins are
                // not counted.
                if (largest < 100)
                    ++histogram[largest];
            }
            kept.push_back(samples);
        }

        // The neighbouring column, which the next pass adds; its indices are known in advance from
        // the stride. The last column is joined to the first instead, which closes the band.
        const int base = i == n - 1 ? first : p + rows + 1;
        // Stops one row short of the shoulder. The last row is zipped separately, because inserted
        // profiles can give the foot more points than there are margin points.
        for (int r = 0; r + 1 < rows; ++r)
        {
            target.addTriangle(p + r, base + r, base + r + 1);
            target.addTriangle(p + r, base + r + 1, p + r + 1);
        }
    }

    // The last row meets the foot of the wall, with the feet of inserted profiles between.
    BandRing lastRow;
    BandRing foot;
    for (int i = 0; i < n; ++i)
    {
        lastRow.ids.push_back(rowStarts[static_cast<std::size_t>(i)] + rows - 1);
        lastRow.at.push_back(static_cast<double>(i));
    }
    for (const WallFootPoint& f : wallFoot())
    {
        if (f.at >= n)
            continue;
        const double whole = std::floor(f.at);
        // A whole-number place is a core profile, whose shoulder vertex already exists at the end
        // of its column and is used again. The feet of inserted profiles get a new vertex.
        if (f.at == whole)
            foot.ids.push_back(rowStarts[static_cast<std::size_t>(whole)] + rows);
        else
        {
            target.addVertex(f.point);
            foot.ids.push_back(target.getNumberOfVertices() - 1);
        }
        foot.at.push_back(f.at);
    }
    // On equal places the foot advances first here, the opposite of the plain strip.
    zipBandRings(target, lastRow, foot, static_cast<double>(n), false);

    if (adjustedMarginRequest)
    {
        double level = 0.0;
        for (int b = 0; b < 100; ++b)
            if (histogram[b] >= 1)
                level += static_cast<double>(b) * histogram[b] / n;
        const std::size_t j = static_cast<std::size_t>(level + 0.5);
        for (const std::vector<Point3>& samples : kept)
            if (j < samples.size())
                adjustedMarginPoints.push_back(samples[j]);
        writeConsoleLine("===========================");
        writeConsoleLine("adjusted margin points set: " + std::to_string(adjustedMarginPoints.size()));
        writeConsoleLine("===========================");
    }
}

// Builds the four control points of one bevel section from margin point m to shoulder point s. The
// curve leaves m at the base's angle and arrives at s along the direction from k to s; the handles
// are limited so that they do not pass the point where the two directions meet.
void AbutmentSolid::computeBevelControlPoints(double angle, double length, const Point3& m, const Point3& s,
                                              const Point3& k, std::vector<Point3>& control)
{
    const Vector3 d = Vector3(k, s).getNormalized();
    const Vector3 h = Vector3(m.x, 0.0, m.z).getNormalized();
    const double a = angle * kPi / 180.0;
    // At angle 0 this direction is straight along -y; with growing angle it leans away from the y
    // axis. At 30 degrees it is 0.5 outwards and 0.866 along -y.
    const Vector3 b = Vector3(std::sin(a) * h.x, -std::cos(a), std::sin(a) * h.z).getNormalized();
    const Point3 x = Line(d, s).intersect(Line(b, m));
    Point3 c2;
    // The two directions meet behind the margin, so handles towards that point would fold the
    // curve. The control points are then spread along the straight line between m and s, at about
    // one and two thirds.
    if (x.y >= m.y)
    {
        const Vector3 sm(s, m);
        c2 = Point3(s + sm * 0.33);
        control.push_back(m);
        control.push_back(Point3(s + sm * 0.66));
        control.push_back(c2);
        control.push_back(s);
    }
    else
    {
        // The handle is length long, or shorter if the meeting point is nearer. Both handles end
        // in the same point x when length exceeds both distances.
        const Point3 c1 = length < x.distance(m) ? Point3(m + b * length) : x;
        c2 = length < x.distance(s) ? Point3(s + d * length) : x;
        control.push_back(m);
        control.push_back(c1);
        control.push_back(c2);
        control.push_back(s);
    }
    // Slots of the smallest z, largest z, smallest x and largest x; the shoulder point four after.
    struct Extreme
    {
        int slot;
        int axis;
        bool smaller;
    };
    // The extremes are measured on c2, the control point next to the shoulder, over all sections
    // of a build. The slots start at the origin, so a value counts once it lies beyond 0 in its
    // direction.
    static const Extreme extremes[] = {{0, 2, true}, {1, 2, false}, {2, 0, true}, {3, 0, false}};
    for (const Extreme& e : extremes)
    {
        const double stored = extremeBevelPoints[e.slot][e.axis];
        if (e.smaller ? c2[e.axis] < stored : c2[e.axis] > stored)
        {
            extremeBevelPoints[e.slot] = c2;
            extremeBevelPoints[e.slot + 4] = s;
        }
    }
}

// Meshes the wall profile by profile, joins each column to the one before, adds the blend and
// closes the ring at the end. topRing collects the vertices of the upper edge in order around the
// solid; the outline and the cap are made from it. False means that two columns could not be
// joined or that there was nothing to mesh.
bool AbutmentSolid::computeCoreToOcclusalMesh(TriangleMesh& target, int numCoreProfilePoints)
{
    topRing.clear();
    // The height of one wall row, derived from the facial heights. A cusp height of 6, a margin
    // height of 1 and 10 profile points give rows of 0.5.
    const double rowHeight = (abutmentParameters.getCuspHeightFacial() - marginParameters.getHeightFacial()) /
                             std::max(numCoreProfilePoints, 1);
    blendStartPoints.clear();
    blendCrossPoints.clear();
    blendEndPoints.clear();
    const bool blend = resolution.OcclusalBlend;
    const bool smooth = abutmentParameters.getSmoothAbutment() && occlusalProfile && !occlusalProfile->flat;
    if (blend)
    {
        if (!smooth)
            computeOcclusalBlendDirection();
        else
            computeSmoothOcclusalBlendDirection();
    }

    const std::size_t count = std::min(profileCurves.size(), crossingState.size());
    std::vector<int> rows(count, 0);
    for (std::size_t w = 0; w < count; ++w)
    {
        if (crossingState[w] == 0)
            continue;
        const NurbsCurve& curve = *profileCurves[w];
        const double tE = crossingState[w] < 2 ? firstCrossings[w].x : thirdCrossings[w].x;
        const double height = std::fabs(curvePoint(curve, tE).y - curvePoint(curve, 0.0).y);
        const double n = rowHeight != 0.0 ? height / std::fabs(rowHeight) : 1.0;
        // A profile 4.8 high with rows of 0.5 gets 9, and at least one row is made. The bound of
        // 1e6 keeps the cast to int within range when the row height is tiny.
        rows[w] = std::max(1, static_cast<int>(std::min(n, 1e6)));
    }

    std::vector<int> previousColumn;
    std::vector<int> previousBlend;
    std::vector<int> firstColumn;
    std::vector<int> firstBlend;
    std::vector<int> column;
    std::vector<int> blendList;
    int previousProfile = -1;
    int firstProfile = -1;
    std::vector<int> edge;
    for (std::size_t l = 0; l < count; ++l)
    {
        // The stored column is left alone here, so the next profile with a crossing is joined to
        // the last one that had one and the wall closes over the gap.
        if (crossingState[l] == 0)
        {
            m_logger->info("AbutmentSolid::getCoreToOcclusalMesh(): No intersection for profile " +
                           std::to_string(l));
            continue;
        }
        // The columns made in the previous pass become the left side of the strip made in this
        // one.
        previousColumn = column;
        previousBlend = blendList;
        column.clear();
        blendList.clear();
        const NurbsCurve& curve = *profileCurves[l];
        const bool three = crossingState[l] >= 2;
        // The wall ends at the outermost crossing, or earlier at the start of the blend, which
        // takes over from there.
        double tE = three ? thirdCrossings[l].x : firstCrossings[l].x;
        if (blend && l < blendStartParameters.size())
            tE = blendStartParameters[l];
        // A blend that starts at the curve's start leaves no wall: one vertex, no zero-area rows.
        if (tE <= curve.getStartParameter())
            rows[l] = 0;
        const double step = rows[l] > 0 ? tE / rows[l] : 0.0;
        for (int i = 0; i <= rows[l]; ++i)
        {
            // Multiplying by a rounded step can overshoot the end by a hair, so the parameter is
            // limited to tE.
            const double t = std::min(tE, i * step);
            Point3 p = curvePoint(curve, t);
            // Between its first and second crossing the curve lies beyond the occlusal surface.
            // These points are moved onto the surface, so the wall follows it until the curve
            // comes back.
            if (three && firstCrossings[l].x < t && t < secondCrossings[l].x)
                projectOntoOcclusal(p);
            target.addVertex(p);
            column.push_back(target.getNumberOfVertices() - 1);
        }
        if (blend && l < blendEndPoints.size())
            addBlendColumn({blendStartPoints[l], blendCrossPoints[l], blendEndPoints[l]},
                           resolution.blendRowCount, target, blendList);
        // The last vertex added is the top of the column: the end of the blend if there is one,
        // otherwise the end of the wall.
        const int top = target.getNumberOfVertices() - 1;
        if (firstProfile < 0)
        {
            firstProfile = static_cast<int>(l);
            firstColumn = column;
            firstBlend = blendList;
        }
        else
        {
            if (!getCoreToOcclusalMesh(target, static_cast<int>(l),
                                       rows[static_cast<std::size_t>(previousProfile)], rows[l],
                                       previousColumn, column, edge))
            {
                m_logger->info("AbutmentSolid::computeCoreToOcclusalMesh(): cannot add cbore blend");
                return false;
            }
            if (blend)
            {
                std::vector<int> blendEdge;
                addOcclusalBlendTriangleRow(target, previousProfile, static_cast<int>(l), previousBlend,
                                            blendList, edge, blendEdge, true);
                edge = blendEdge;
            }
            // The edge includes the tops of both columns. Only the points between are added here,
            // since the left top is already in the ring and the right one follows below: the edge
            // a, x, y, b adds x and y, then b.
            for (std::size_t e = 1; e + 1 < edge.size(); ++e)
                topRing.push_back(edge[e]);
        }
        topRing.push_back(top);
        previousProfile = static_cast<int>(l);
    }

    const int k = firstProfile;
    const int j = previousProfile;
    if (target.getNumberOfVertices() > 0 && count >= 2 && k >= 0 && j >= 0)
    {
        // Joins the last column to the first. With a single usable profile there is nothing to
        // join.
        if (k != j)
        {
            getCoreToOcclusalMesh(target, k, rows[static_cast<std::size_t>(j)],
                                  rows[static_cast<std::size_t>(k)], column, firstColumn, edge);
            if (blend)
            {
                std::vector<int> blendEdge;
                addOcclusalBlendTriangleRow(target, j, k, blendList, firstBlend, edge, blendEdge, true);
                edge = blendEdge;
            }
            for (std::size_t e = 1; e + 1 < edge.size(); ++e)
                topRing.push_back(edge[e]);
        }
        return true;
    }
    return false;
}

// Fills the strip between two neighbouring columns and returns its upper edge from the left top to
// the right top. The rows that both columns have become quads; what the longer column has beyond
// them is closed by a fan or, if points were inserted on the top edge, by a zip.
bool AbutmentSolid::getCoreToOcclusalMesh(TriangleMesh& target, int profile, int nPrev, int nCur,
                                          const std::vector<int>& prev, const std::vector<int>& cur,
                                          std::vector<int>& edge)
{
    // Points inserted below are appended from this index on, so it has to be read first.
    const int v0 = target.getNumberOfVertices();
    edge.clear();
    if (nPrev < 0 || nCur < 0 || static_cast<int>(prev.size()) <= nPrev ||
        static_cast<int>(cur.size()) <= nCur)
        return false;
    const int prevTop = prev[static_cast<std::size_t>(nPrev)];
    const int curTop = cur[static_cast<std::size_t>(nCur)];
    const int m = std::min(nPrev, nCur);
    auto at = [](const std::vector<int>& list, int i) { return list[static_cast<std::size_t>(i)]; };
    for (int j = 0; j < m; ++j)
    {
        target.addTriangle(at(prev, j), at(cur, j), at(cur, j + 1));
        target.addTriangle(at(prev, j), at(cur, j + 1), at(prev, j + 1));
    }
    int inserted = 0;
    const bool smooth = abutmentParameters.getSmoothAbutment() && occlusalProfile && !occlusalProfile->flat;
    if (!smooth && resolution.topEdgeInsertion && nPrev != nCur)
    {
        // Without a blend the inserted points lie on the finished upper edge. They are moved onto
        // the occlusal surface when the columns differ by more than three rows, where a straight
        // edge runs long.
        const bool project = !resolution.OcclusalBlend && std::abs(nCur - nPrev) > 3;
        inserted =
            insertTopEdgePoints(target, profile, prevTop, curTop, resolution.OcclusalTraingleSize, project);
    }
    edge.push_back(prevTop);
    if (inserted > 0)
    {
        for (int v = v0; v < v0 + inserted; ++v)
            edge.push_back(v);
        edge.push_back(curTop);
        const int t0 = target.getNumberOfTriangles();
        bool ok = true;
        if (nCur < nPrev)
            ok = zipChains(std::vector<int>(prev.begin() + m, prev.begin() + nPrev + 1), edge, 1, target,
                           nullptr);
        else
            ok = zipChains(edge, std::vector<int>(cur.begin() + m, cur.begin() + nCur + 1), 1, target,
                           nullptr);
        if (!ok)
        {
            m_logger->info("AbutmentSolid::getCoreToOcclusalMesh(): Cannot triangulate core and occlusal");
            return false;
        }
        // The winding from the zip is not known in advance. The edge between the two columns at
        // row m is shared with the quads below and serves as the reference.
        orientLikeColumns(target, t0, at(prev, m), at(cur, m));
        return true;
    }
    // The leftover rows of the longer column fan out from the top of the shorter one. With 3 rows
    // on the left and 5 on the right there are three quads and then two triangles from the left
    // top. With equal counts no loop runs and the edge is just the two tops.
    if (nCur < nPrev)
        for (int i = nCur; i < nPrev; ++i)
            target.addTriangle(at(prev, i), curTop, at(prev, i + 1));
    else
        for (int i = nPrev; i < nCur; ++i)
            target.addTriangle(prevTop, at(cur, i), at(cur, i + 1));
    edge.push_back(curTop);
    return true;
}

int AbutmentSolid::insertTopEdgePoints(TriangleMesh& target, int /*profile*/, int topA, int topB,
                                       double spacing, bool project)
{
    const Point3 a = target.getVertex(topA);
    const Point3 b = target.getVertex(topB);
    const int count = static_cast<int>((0.499 * spacing + a.distance(b)) / spacing);
    if (count < 2)
        return 0;
    for (int i = 1; i < count; ++i)
    {
        Point3 p(a + Vector3(a, b) * (static_cast<double>(i) / count));
        if (project)
            projectOntoOcclusal(p);
        target.addVertex(p);
    }
    return count - 1;
}

// Finds for every profile the curve parameter at which the wall gives way to the blend. The smooth
// abutment uses a radius that changes with z, the others a fixed one. The results of the single
// searches are not evaluated, since each leaves one entry in the list either way.
bool AbutmentSolid::computeOcclusalBlendStarts()
{
    if (profileCurves.empty() || crossingPoints.empty())
        return false;
    blendStartParameters.clear();
    const bool smooth = abutmentParameters.getSmoothAbutment() && occlusalProfile && !occlusalProfile->flat;
    const std::size_t count = std::min(profileCurves.size(), crossingState.size());
    if (smooth)
    {
        const double c = resolution.OcclusalSmoothBlendRadius;
        const double rMid = std::max(c, (1.0 - abutmentParameters.getCuspRoundHeight()) *
                                            std::max(abutmentParameters.getCuspHeightLingual(),
                                                     abutmentParameters.getCuspHeightFacial()));
        // The z range is measured in the frame in which poiDirection points up, the same frame in
        // which the top is capped.
        const Transformer r = toTransformer(computePoiAlignment());
        std::vector<Point3> aligned(count, Point3(0.0, 0.0, 0.0));
        double zLow = 0.0;
        double zHigh = 0.0;
        for (std::size_t i = 0; i < count; ++i)
        {
            if (crossingState[i] == 0)
                continue;
            const double t = crossingState[i] == 3 ? thirdCrossings[i].x : firstCrossings[i].x;
            aligned[i] = transformPoint(r.m, curvePoint(*profileCurves[i], t));
            zLow = std::min(zLow, aligned[i].z);
            zHigh = std::max(zHigh, aligned[i].z);
        }
        const double mid = (zLow + zHigh) / 2.0;
        const double range = zHigh - zLow;
        for (std::size_t i = 0; i < count; ++i)
        {
            const double h = range != 0.0 ? std::fabs(aligned[i].z - mid) / range : 0.0;
            // h is 0 in the middle of the z range and 0.5 at its ends, so the radius goes linearly
            // from rMid in the middle to c at the ends; at h = 0.25 it is their mean.
            const double radius = 2.0 * h * c + 2.0 * (0.5 - h) * rMid;
            computeOcclusalBlendStart(static_cast<int>(i), radius, -profileReferencePoints[i].y);
        }
    }
    else
    {
        for (std::size_t i = 0; i < count; ++i)
            computeOcclusalBlendStart(static_cast<int>(i), resolution.OcclusalBlendRadius,
                                      -profileReferencePoints[i].y);
    }
    return true;
}

// Walks back from the crossing towards the margin until the curve has moved by radius in y or has
// reached the height of the shoulder reference. It adds exactly one parameter for a valid profile
// index, whatever the outcome, so the list stays in step with the profiles. The value 0 means that
// the blend takes up the whole wall.
bool AbutmentSolid::computeOcclusalBlendStart(int profile, double radius, double limit)
{
    if (profileCurves.empty() || crossingState.empty() || profile < 0 ||
        static_cast<std::size_t>(profile) >= std::min(profileCurves.size(), crossingState.size()))
        return false;
    const std::size_t i = static_cast<std::size_t>(profile);
    double t = firstCrossings[i].x;
    if (crossingState[i] == 0)
    {
        blendStartParameters.push_back(t);
        return true;
    }
    if (crossingState[i] == 3)
        t = thirdCrossings[i].x;
    const NurbsCurve& curve = *profileCurves[i];
    const Point3 p0 = curvePoint(curve, 0.0);
    const Point3 p = curvePoint(curve, t);
    const double e = p0.y - p.y;
    const bool smooth = abutmentParameters.getSmoothAbutment() && occlusalProfile && !occlusalProfile->flat;
    double step = 0.0;
    // e / t is the mean change of y per unit of parameter, so the step amounts to about 0.02 in y,
    // or to a tenth of the blend radius. With t = 0.8, e = 4 and radius 0.5 the step is 0.01,
    // which is 0.05 in y.
    if (std::fabs(e) > 1e-6)
        step = smooth ? t * 0.02 / e : t * 0.1 * resolution.OcclusalBlendRadius / e;
    if (step < 0.0)
    {
        blendStartParameters.push_back(0.0);
        return false;
    }
    Point3 q = p;
    const double start = curve.getStartParameter();
    while (q.y < p.y + radius && q.y < -limit)
    {
        q = curvePoint(curve, t);
        t -= step;
        if (t < start)
        {
            blendStartParameters.push_back(0.0);
            return false;
        }
        // A level curve has step 0 and would keep the loop running for ever, so one evaluation has
        // to do.
        if (step == 0.0)
            break;
    }
    // t has already been lowered past the last point evaluated, and adding the step brings it back
    // to that point.
    blendStartParameters.push_back(t + step);
    return true;
}

// Computes the three control points of each blend: its start on the wall, the crossing, and its
// end on the occlusal surface towards the middle of the abutment. It needs the parameters from
// computeOcclusalBlendStarts.
bool AbutmentSolid::computeOcclusalBlendDirection()
{
    const std::size_t count =
        std::min({profileCurves.size(), crossingState.size(), blendStartParameters.size()});
    const Transformer r = toTransformer(computePoiAlignment());
    Transformer inverse = r;
    inverse.invert();
    std::vector<Point3> starts;
    for (std::size_t i = 0; i < count; ++i)
        starts.push_back(crossingState[i] != 0
                             ? transformPoint(r.m, curvePoint(*profileCurves[i], blendStartParameters[i]))
                             : Point3(0.0, 0.0, 0.0));
    const Point3 centre = starts.empty() ? Point3(0.0, 0.0, 0.0) : getCenterXZ(starts);
    const double radius = resolution.OcclusalBlendRadius;
    for (std::size_t i = 0; i < count; ++i)
    {
        if (crossingState[i] == 0)
        {
            const Point3 origin(0.0, 0.0, 0.0);
            appendBlendPoints(origin, origin, origin);
            continue;
        }
        Vector3 u(starts[i], centre);
        // The direction to the centre is levelled in the aligned frame and turned back afterwards,
        // so it runs across the axis given by poiDirection and not simply across y.
        u.y = 0.0;
        u = transformVector(inverse, u);
        const NurbsCurve& curve = *profileCurves[i];
        const double t = crossingState[i] == 3 ? thirdCrossings[i].x : firstCrossings[i].x;
        const Point3 x = curvePoint(curve, t);
        const Point3 start = curvePoint(curve, blendStartParameters[i]);
        Vector3 d = u.getNormalized() * (0.7 * radius);
        Point3 e(0.0, 0.0, 0.0);
        double s = 0.3;
        // Feels its way along the surface: a probe in the current direction is put on the surface,
        // and the direction is then taken from the crossing to that point. The growing factor s
        // lets the end move outwards until it is 0.7 radii from the crossing.
        do
        {
            Point3 q(x + d * s);
            if (!projectOntoOcclusal(q))
            {
                logBlendPointOffSurface(i);
                break;
            }
            e = q;
            s += 0.1;
            d = Vector3(x, q).getNormalized() * (0.7 * radius);
        } while (e.distance(x) < 0.7 * radius);
        // A steep surface can carry the projected point farther than intended. It is then pulled
        // back along the line to the crossing.
        if (e.distance(x) > 0.8 * radius)
            e = Point3(x + Vector3(x, e).getNormalized() * (0.7 * radius));
        appendBlendPoints(start, x, e);
    }
    return true;
}

// Meshes the blend between two neighbouring profiles. The inner points of the wall's top edge each
// get an interpolated blend column, so the blend continues the wall's vertices without gaps, and
// out returns the blend's own upper edge for the top ring.
int AbutmentSolid::addOcclusalBlendTriangleRow(TriangleMesh& target, int p, int q,
                                               const std::vector<int>& previousBlend,
                                               const std::vector<int>& currentBlend,
                                               const std::vector<int>& edge, std::vector<int>& out,
                                               bool stitch)
{
    out.clear();
    const int rows = resolution.blendRowCount;
    if (static_cast<int>(previousBlend.size()) != rows || static_cast<int>(currentBlend.size()) != rows)
        m_logger->info("AbutmentSolid::addOcclusalBlendTriangleRow(): Invalid number of segments");
    // With no blend rows there is nothing to mesh. out stays empty, and the caller then adds no
    // inner points to the ring.
    if (edge.size() < 2 || previousBlend.empty() || currentBlend.empty())
        return 1;
    const std::size_t ps = static_cast<std::size_t>(p);
    const std::size_t qs = static_cast<std::size_t>(q);
    if (ps >= blendEndPoints.size() || qs >= blendEndPoints.size())
        return 1;

    auto stitchQuads = [&](const std::vector<int>& left, const std::vector<int>& right, bool shorter)
    {
        const std::size_t n = std::min(left.size(), right.size());
        for (std::size_t i = 0; i + 1 < n; ++i)
        {
            const int a = left[i];
            const int b = left[i + 1];
            const int c = right[i];
            const int d = right[i + 1];
            if (!shorter)
            {
                target.addTriangle(a, c, d);
                target.addTriangle(a, d, b);
            }
            else if (target.getVertex(b).distance(target.getVertex(c)) >
                     target.getVertex(a).distance(target.getVertex(d)))
            {
                target.addTriangle(a, c, d);
                target.addTriangle(a, d, b);
            }
            else
            {
                target.addTriangle(a, c, b);
                target.addTriangle(b, c, d);
            }
        }
    };

    const int n = static_cast<int>(edge.size()) - 2;
    // A blend column leaves out its first point, because the wall already has a vertex there. The
    // edge vertex is put in front so that the stitching begins on the wall.
    std::vector<int> left{edge[0]};
    left.insert(left.end(), previousBlend.begin(), previousBlend.end());
    out.push_back(previousBlend.back());
    for (int m = 0; m < n; ++m)
    {
        // Weights run evenly between the two profiles: three inner points give 0.25, 0.5 and 0.75.
        // Only the end is moved onto the occlusal surface; the start and the crossing stay
        // interpolated.
        const double s = static_cast<double>(m + 1) / (n + 1);
        Point3 end(blendEndPoints[ps] * (1.0 - s) + blendEndPoints[qs] * s);
        projectOntoOcclusal(end);
        const Point3 cross(blendCrossPoints[ps] * (1.0 - s) + blendCrossPoints[qs] * s);
        const Point3 start(blendStartPoints[ps] * (1.0 - s) + blendStartPoints[qs] * s);
        std::vector<int> right{edge[static_cast<std::size_t>(m + 1)]};
        addBlendColumn({start, cross, end}, rows, target, right);
        if (stitch)
            stitchQuads(left, right, true);
        out.push_back(right.back());
        left = right;
    }
    out.push_back(currentBlend.back());
    std::vector<int> right{edge[static_cast<std::size_t>(n + 1)]};
    right.insert(right.end(), currentBlend.begin(), currentBlend.end());

    const bool smooth = abutmentParameters.getSmoothAbutment() && occlusalProfile && !occlusalProfile->flat;
    const double aPrev = Vector3(blendStartPoints[ps], blendCrossPoints[ps])
                             .angle(Vector3(blendCrossPoints[ps], blendEndPoints[ps]));
    const double aCur = Vector3(blendStartPoints[qs], blendCrossPoints[qs])
                            .angle(Vector3(blendCrossPoints[qs], blendEndPoints[qs]));
    // If the two blends bend by more than 5 degrees differently, matching their rows one to one
    // would twist the quads. The strip is zipped by position instead.
    if (smooth && std::fabs(aPrev - aCur) > 5.0)
    {
        // The two chains have to start at a common vertex for the zip. The column that starts with
        // the smaller y is extended to the start of the other one.
        if (left.front() != right.front())
        {
            if (target.getVertex(left.front()).y < target.getVertex(right.front()).y)
                left.insert(left.begin(), right.front());
            else
                right.insert(right.begin(), left.front());
        }
        Vector3 v(target.getVertex(left.front()), target.getVertex(left.back()));
        const Vector3 w(target.getVertex(right.front()), target.getVertex(right.back()));
        const Vector3 down(0.0, -1.0, 0.0);
        double a = v.angle(down);
        const double b = w.angle(down);
        if (std::fabs(b) > std::fabs(a))
        {
            a = b;
            v = w;
        }
        // The frame turns the chain that leans farther from -y onto -y, so that the zip can order
        // the vertices of both chains along one direction. For a chain that already points there
        // the identity is used, since the cross product would give no axis.
        Transformer t;
        t.m[0] = t.m[5] = t.m[10] = t.m[15] = 1.0;
        if (std::fabs(a) > 1e-6)
            t = rotationAbout(down.cross(v).getNormalized(), -a * kPi / 180.0);
        zipChains(left, right, 1, target, &t);
    }
    else if (stitch)
    {
        stitchQuads(left, right, false);
    }
    return 1;
}

// Smooth counterpart of computeOcclusalBlendDirection: the reach of the blend depends on the
// position around the top and on the slope of the occlusal surface. Without an occlusal profile,
// an occlusion or a core it adds no points. The ends are evened out by regularizeOcclusalBlendEnds
// at the end.
bool AbutmentSolid::computeSmoothOcclusalBlendDirection()
{
    const std::size_t count =
        std::min({profileCurves.size(), crossingState.size(), blendStartParameters.size()});
    if (!occlusalProfile || !occlusion || !core)
        return false;
    auto crossingParameter = [&](std::size_t i)
    { return crossingState[i] == 3 ? thirdCrossings[i].x : firstCrossings[i].x; };
    std::vector<Point3> crossings(count, Point3(0.0, 0.0, 0.0));
    double zMin = 0.0;
    double zMax = 0.0;
    for (std::size_t i = 0; i < count; ++i)
    {
        if (crossingState[i] == 0)
            continue;
        crossings[i] = curvePoint(*profileCurves[i], crossingParameter(i));
        zMin = std::min(zMin, crossings[i].z);
        zMax = std::max(zMax, crossings[i].z);
    }

    const Point3 p3 = occlusion->getOcclusionPoint3();
    const Point3 p4 = occlusion->getOcclusionPoint4();
    const Point3 p5 = occlusion->getOcclusionPoint5();
    const Point3 p6 = occlusion->getOcclusionPoint6();
    const Point3 p7 = occlusion->getOcclusionPoint7();
    const Point3 p8 = occlusion->getOcclusionPoint8();
    const Point3 e((p3 + p4) * 0.5);
    Point3 point3(0.0, 0.0, 0.0);
    Point3 point4(0.0, 0.0, 0.0);
    const bool posterior = kind != 0;

    const double r0 = resolution.OcclusalSmoothBlendRadius;
    const double width = core->topMaxX - core->topMinX;
    // The radius stays below half the width of the top, so that blends from opposite sides do not
    // meet. The pairs of occlusion points limit it further below, by 0.45 of their distance in x.
    const double h = std::min(
        0.45 * width, std::max(0.6 * r0, 0.5 * (1.0 - abutmentParameters.getCuspRoundWidth()) * width));
    // The occlusion's pairs are not ordered in x (a found cusp pair follows the contour's winding):
    // their widths count.
    double radius = std::min(0.45 * std::fabs(p4.x - p3.x), h);
    if (posterior)
    {
        radius = std::min(0.45 * std::fabs(p6.x - p5.x), radius);
        radius = std::min(0.45 * std::fabs(p8.x - p7.x), radius);
    }

    auto normalAngle = [](const Vector3& n) { return std::fabs(std::atan2(n.y, n.z)) * 180.0 / kPi; };
    Point3 p;
    Vector3 across;
    Vector3 tangent;
    occlusalProfile->pointOnCuspSegment(0.5, p, across, tangent);
    // On a steep slope a long blend would run far along the surface, so slopeRadius shortens it.
    // rf applies where a profile faces the centre in +z and rl where it faces it in -z.
    const double rf = detail::slopeRadius(normalAngle(across), radius, 80.0, 45.0, 35.0);
    double rl = radius;
    Point3 centre;
    if (posterior)
    {
        point4 = Point3((p5 + p6) * 0.5);
        point3 = Point3((p7 + p8) * 0.5);
        centre = point3;
        occlusalProfile->pointOnInnerSlope(0.5, p, across, tangent);
        rl = detail::slopeRadius(normalAngle(across), radius, 80.0, 45.0, 35.0);
    }
    else
    {
        centre = e;
        occlusalProfile->pointOnOuterSlope(1.0, p, across, tangent);
        rl = detail::slopeRadius(normalAngle(across), radius, 85.0, 60.0, 25.0);
    }
    // Keeps the centre at least 0.2 inside the z range of the crossings, so that profiles at the
    // extreme z still have a direction to aim at.
    if (centre.z < zMin + 0.2)
        centre.z = zMin + 0.2;
    if (centre.z > zMax - 0.2)
        centre.z = zMax - 0.2;

    auto project = [&](Point3& q) { return projectOntoOcclusal(q); };

    for (std::size_t i = 0; i < count; ++i)
    {
        if (crossingState[i] == 0)
        {
            const Point3 origin(0.0, 0.0, 0.0);
            appendBlendPoints(origin, origin, origin);
            continue;
        }
        const Point3& x = crossings[i];
        double lx = radius;
        double lz = radius;
        Vector3 o(x, centre);
        o.y = 0.0;
        o.normalize();
        const double c = o.z;
        // Towards the smallest z the allowed reach in x shrinks from radius to 0.1. With radius 1,
        // a crossing halfway between zLow and zMin has q = 0.5 and may reach 0.55.
        const double zLow = std::max(e.z, zMin + 0.1);
        if (zLow > x.z && zLow != zMin)
        {
            const double q = (zLow - x.z) / (zLow - zMin);
            lx = (1.0 - q) * radius + q * 0.1;
        }
        // c is the z part of the unit direction to the centre. The limit is rf at c = 1, radius at
        // c = 0 and rl at c = -1, with linear transitions in between.
        lz = c >= 0.0 ? (1.0 - c) * radius + c * rf : (1.0 + c) * radius - c * rl;
        double zHigh = zLow;
        if (posterior)
        {
            // On posterior teeth the point aimed at moves along the tooth with c: e at c = 1,
            // point3 at c = 0 and point4 at c = -1. The profiles thus aim across the tooth and not
            // all at one spot.
            const Point3 moved =
                c >= 0.0 ? Point3(point3 * (1.0 - c) + e * c) : Point3(point3 * (1.0 + c) - point4 * c);
            o = Vector3(x, moved);
            o.y = 0.0;
            o.normalize();
            zHigh = std::min(point4.z, zMax - 0.1);
        }
        if (x.z > zHigh && zMax != zHigh)
        {
            const double q = (x.z - zHigh) / (zMax - zHigh);
            lx = (1.0 - q) * radius + q * 0.1;
        }

        const Point3 t = x;
        const Point3 s = curvePoint(*profileCurves[i], blendStartParameters[i]);
        o = o * radius;
        Point3 end(0.0, 0.0, 0.0);
        double n = 0.01;
        double step = 0.01;
        // Walks along the surface with factors 0.01, 0.11, 0.21 and so on, turning the direction
        // towards the last projected point each time. It stops when a limit is reached, when the
        // point crosses to the other side of x = 0, or when it no longer moves; the last point
        // projected is used as the end.
        while (true)
        {
            Point3 q(t + o * step);
            if (!project(q))
            {
                logBlendPointOffSurface(i);
                break;
            }
            end = q;
            n += 0.1;
            o = Vector3(t, q).getNormalized() * radius;
            const double dz = std::fabs(end.z - t.z);
            const double dx = std::fabs(end.x - t.x);
            if (!(std::sqrt(dx * dx + dz * dz) < radius && dz < lz && dx < lx && end.x * s.x > 0.0 &&
                  (dx > 1e-6 || dz > 1e-6)))
                break;
            step = n;
        }
        // Limits the end to 1.5 radii from the crossing. The shortened point no longer lies on the
        // surface and is projected again.
        if (end.distance(t) > 1.5 * radius)
        {
            end = Point3(t + Vector3(t, end).getNormalized() * (1.5 * radius));
            if (!project(end))
                logBlendPointOffSurface(i);
        }
        appendBlendPoints(s, t, end);
    }
    regularizeOcclusalBlendEnds();
    return true;
}

// Smooths the line of blend ends seen along y. Ends lying inside the convex outline are moved
// towards their crossing up to the outline, and on posterior teeth the x values are then rescaled
// towards the limits given by the occlusion.
void AbutmentSolid::regularizeOcclusalBlendEnds()
{
    const std::size_t count = std::min(blendEndPoints.size(), blendCrossPoints.size());
    if (count < 3)
        return;
    auto project = [&](Point3& q) { projectOntoOcclusal(q); };

    // 1-3. Inside points move towards their crossing until they reach the hull edge they face.
    std::vector<Point3> flat;
    for (std::size_t i = 0; i < count; ++i)
        flat.push_back(Point3(blendEndPoints[i].x, 0.0, blendEndPoints[i].z));
    const std::vector<Point3> hull = detail::convexRingXZ(flat);
    const int hullSize = static_cast<int>(hull.size());
    if (hullSize >= 2)
    {
        // For an end inside the outline this holds the index k of the outline edge from hull[k] to
        // hull[k + 1] that it faces. It is the last outline vertex passed, which assumes that the
        // ends and the outline run the same way round.
        std::vector<int> edgeOf(count, -1);
        std::vector<bool> inside(count, false);
        int current = -1;
        for (std::size_t i = 0; i < count; ++i)
        {
            int nearest = 0;
            double best = std::numeric_limits<double>::max();
            for (int k = 0; k < hullSize; ++k)
            {
                const double d = flat[i].distance(hull[static_cast<std::size_t>(k)]);
                if (d < best)
                {
                    best = d;
                    nearest = k;
                }
            }
            // convexRingXZ returns points of the input itself, so an end that is an outline vertex
            // has distance 0 and everything else lies inside.
            if (best > 1e-6)
            {
                inside[i] = true;
                edgeOf[i] = current;
            }
            else
            {
                current = nearest;
            }
        }
        // Ends before the first outline vertex belong to the edge that closes the ring, so they
        // take the last vertex found.
        for (std::size_t i = 0; i < count && edgeOf[i] < 0 && inside[i]; ++i)
            edgeOf[i] = current;
        for (std::size_t i = 0; i < count; ++i)
        {
            if (!inside[i] || edgeOf[i] < 0)
                continue;
            const Point3 g(blendCrossPoints[i].x, 0.0, blendCrossPoints[i].z);
            const double n = g.distance(flat[i]);
            if (n <= 1e-6)
                continue;
            const Point3& a = hull[static_cast<std::size_t>(edgeOf[i])];
            const Point3& b = hull[static_cast<std::size_t>((edgeOf[i] + 1) % hullSize)];
            const Point3 hit = Line(g, flat[i]).intersect(Line(a, b));
            // Fraction of the way from the end to its crossing at which the outline is met. If the
            // two are 2 apart and the outline is 0.5 away, s is 0.25.
            double s = std::min(1.0, hit.distance(flat[i]) / n);
            if (std::fabs(flat[i].x) < 1.0)
                s += (1.0 - flat[i].x) * 0.02;
            Point3 moved(blendEndPoints[i] + Vector3(blendEndPoints[i], blendCrossPoints[i]) * s);
            project(moved);
            blendEndPoints[i] = moved;
        }
    }

    // 4. Band rescaling on posterior teeth.
    if (kind == 0 || !occlusion)
        return;
    const Point3 p3 = occlusion->getOcclusionPoint3();
    const Point3 p4 = occlusion->getOcclusionPoint4();
    const Point3 p5 = occlusion->getOcclusionPoint5();
    const Point3 p6 = occlusion->getOcclusionPoint6();
    const Point3 p7 = occlusion->getOcclusionPoint7();
    const Point3 p8 = occlusion->getOcclusionPoint8();
    // The bands are stored in the order first, last, middle along z: index 1 is the far one and
    // index 2 the one between. The interpolation below relies on it.
    const double bandZ[3] = {(p3.z + p4.z) / 2.0, (p5.z + p6.z) / 2.0, (p7.z + p8.z) / 2.0};
    double endX[3][2];
    double crossX[3][2];
    for (int b = 0; b < 3; ++b)
        for (int side = 0; side < 2; ++side)
        {
            // 10 and -10 stand for "no end found on this side". If one of them is left after the
            // search, the rescaling is given up, since its factors would rest on a missing point.
            endX[b][side] = side == 0 ? 10.0 : -10.0;
            crossX[b][side] = 0.0;
            double best = 100.0;
            for (std::size_t i = 0; i < count; ++i)
            {
                const Point3& end = blendEndPoints[i];
                if (side == 0 ? !(end.x > 0.0) : !(end.x < 0.0))
                    continue;
                const double d = std::fabs(end.z - bandZ[b]);
                if (d < best)
                {
                    best = d;
                    endX[b][side] = end.x;
                    crossX[b][side] = blendCrossPoints[i].x;
                }
            }
        }
    for (int b = 0; b < 3; ++b)
        if (endX[b][0] == 10.0 || endX[b][1] == -10.0)
            return;
    const double r0 = resolution.OcclusalSmoothBlendRadius;
    // Each pair's point on the side x > 0 bounds that side, its other point the side x < 0.
    const double limitX[3][2] = {{std::min(crossX[0][0] - r0, std::max(p3.x, p4.x)),
                                  std::max(r0 + crossX[0][1], std::min(p3.x, p4.x))},
                                 {std::min(crossX[1][0] - r0, std::max(p5.x, p6.x)),
                                  std::max(r0 + crossX[1][1], std::min(p5.x, p6.x))},
                                 {std::min(crossX[2][0] - r0, std::max(p7.x, p8.x)),
                                  std::max(r0 + crossX[2][1], std::min(p7.x, p8.x))}};
    const double o = (endX[0][1] + endX[0][0]) / 2.0;
    const double pc = (limitX[0][1] + limitX[0][0]) / 2.0;
    double factor[3][2];
    // Scales the distance from the centre line so that the nearest end of a band lands at its
    // limit distance. With ends at 3 and -3 and limits at 3.6 and -3.6, both centres are 0 and the
    // factor is 1.2, which takes an end at x = 2 to 2.4.
    for (int b = 0; b < 3; ++b)
        for (int side = 0; side < 2; ++side)
            factor[b][side] = endX[b][side] != o ? (limitX[b][side] - pc) / (endX[b][side] - o) : 1.0;
    const double zF = bandZ[0];
    const double zL = bandZ[1];
    const double zM = bandZ[2];
    for (std::size_t i = 0; i < count; ++i)
    {
        Point3& end = blendEndPoints[i];
        const int side = end.x > 0.0 ? 0 : 1;
        double s = 1.0;
        if (end.z < zF)
            s = factor[0][side];
        else if (end.z > zL)
            s = factor[1][side];
        else if (end.z > zM)
        {
            // Between two bands the factors are mixed linearly by z, so neighbouring ends do not
            // jump where the bands change. Outside the outer bands their factors stay constant.
            const double k = zL != zM ? (end.z - zM) / (zL - zM) : 0.0;
            s = (1.0 - k) * factor[2][side] + k * factor[1][side];
        }
        else
        {
            const double k = zM != zF ? (end.z - zF) / (zM - zF) : 0.0;
            s = (1.0 - k) * factor[0][side] + k * factor[2][side];
        }
        end.x = (end.x - o) * s + o;
        // The change of x has taken the end off the surface, so its height is found again.
        project(end);
    }
}

namespace
{
// Declared ahead for createCoreBlend, which comes before the definition. Unnamed namespaces
// reopened in one source file are the same namespace, so this is the function defined further
// down.
void orientCapFrom(TriangleMesh& mesh, int first);
} // namespace

// Closes the ring at the top with new triangles and returns the vertices it added in newIds, which
// capOcclusalSide then lifts onto the occlusal surface. The ring is either the wall's upper edge
// or, without useTopRing, a ring of new vertices at the crossing points.
bool AbutmentSolid::createCoreBlend(TriangleMesh& target, double triangleSize, bool useTopRing,
                                    std::vector<int>& newIds)
{
    std::vector<int> ring;
    if (useTopRing)
    {
        ring = topRing;
    }
    else
    {
        for (std::size_t i = 0; i < crossingState.size() && i < crossingPoints.size(); ++i)
            if (crossingState[i] != 0)
            {
                target.addVertex(crossingPoints[i]);
                ring.push_back(target.getNumberOfVertices() - 1);
            }
    }
    // The tessellation sweeps along z and needs a ring that rises and falls just once in that
    // direction, so the ring is corrected first.
    makeRingMonotone(target, ring);
    newIds.clear();
    // Triangles from here on belong to the cap; orientCapFrom takes its cue from those before.
    const int firstCapTriangle = target.getNumberOfTriangles();
    const bool ok =
        tesselateMonothonePolygonSubdivide(target, ring, 2, 0, triangleSize, &newIds, nullptr, nullptr);
    // The tessellation winds each triangle by its projection along y; where the ring's projection
    // folds over itself by a hair (a flat run of the ring reaching past the other side), a sliver
    // comes out turned against its neighbours. The cap takes its winding from the wall instead.
    if (ok)
        orientCapFrom(target, firstCapTriangle);
    if (!ok)
    {
        const int n = target.getNumberOfVertices();
        setViolationPoint(n > 0 ? target.getVertex(n - 1) : Point3(0.0, 0.0, 0.0));
        setViolationText("cannot create core blend");
        setActionText("increase shoulder or increase cusp height");
        valid = false;
    }
    return ok;
}

// Makes z rise strictly from the lowest ring vertex to the highest and fall strictly on the way
// back. The vertices are shared with the wall, so moving them opens no gap. On the rising run the
// values 1.0, 1.0, 0.9 become 1.0, 1.000001, 1.000002.
void AbutmentSolid::makeRingMonotone(TriangleMesh& target, const std::vector<int>& ring)
{
    const int n = static_cast<int>(ring.size());
    if (n < 2)
        return;
    auto z = [&](int position) { return target.getVertex(ring[static_cast<std::size_t>(position)]).z; };
    int iMin = 0;
    int iMax = 0;
    for (int i = 1; i < n; ++i)
    {
        if (z(i) < z(iMin))
            iMin = i;
        if (z(i) > z(iMax))
            iMax = i;
    }
    auto walk = [&](int from, int to, bool rising)
    {
        double previous = z(from);
        for (int i = (from + 1) % n; i != to; i = (i + 1) % n)
        {
            const int id = ring[static_cast<std::size_t>(i)];
            Point3 p = target.getVertex(id);
            if (rising ? p.z <= previous : p.z >= previous)
            {
                p.z = rising ? previous + 1e-6 : previous - 1e-6;
                target.setVertex(id, p);
            }
            // Compares with the corrected value, so a whole level run is spread out step by step
            // instead of just its first vertex.
            previous = p.z;
        }
    };
    // If both are the same vertex, the ring is level in z and has no runs to order.
    if (iMin != iMax)
    {
        walk(iMin, iMax, true);
        walk(iMax, iMin, false);
    }
}

// Returns the upper edge of wall and blend as it was before the cap. A build that failed before
// the wall was complete leaves it empty.
std::vector<Point3> AbutmentSolid::getCoreOutlinePoints()
{
    std::lock_guard<std::mutex> lock(updateMutex());
    if (meshInputsChanged())
        dirty = true;
    updateHeld();
    return m_coreOutline;
}

void AbutmentSolid::setCoreMarginRecording(bool enabled)
{
    std::lock_guard<std::mutex> lock(updateMutex());
    // Switched on, the ring the last build read counts as recorded: a rebuild of unchanged inputs
    // would record the same.
    if (enabled && !m_recordCoreMargin)
        m_coreMarginPoints = m_buildCoreMargin;
    // Switching off does not clear the list at once; the next build or variant switch does.
    m_recordCoreMargin = enabled;
}

std::vector<Point3> AbutmentSolid::getCoreMarginPoints()
{
    std::lock_guard<std::mutex> lock(updateMutex());
    if (meshInputsChanged())
        dirty = true;
    updateHeld();
    return m_coreMarginPoints;
}

namespace
{

// Right-handed turn about +y by angle (radians), no translation.
Transformer turnAboutY(double angle)
{
    Transformer t;
    const double c = std::cos(angle), s = std::sin(angle);
    t.m[0] = c;
    t.m[2] = s;
    t.m[5] = 1.0;
    t.m[8] = -s;
    t.m[10] = c;
    t.m[15] = 1.0;
    return t;
}

// The triangles from index first on (a cap filled into an opening) turned so that each shares its
// edges in the opposite direction with its neighbours: the cap starts from an edge it shares with
// the triangles before first and spreads across its own edges. The tessellation's winding follows
// its sweep frame, not the opening's order.
void orientCapFrom(TriangleMesh& mesh, int first)
{
    const int count = mesh.getNumberOfTriangles();
    if (first >= count)
        return;
    auto key = [](int a, int b)
    {
        // Packs an edge without its direction: the smaller index goes into the upper 32 bits and
        // the larger into the lower, so (7, 3) and (3, 7) give the same key. The casts to unsigned
        // keep a sign bit from spreading into the upper half.
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(std::min(a, b))) << 32) |
               static_cast<std::uint32_t>(std::max(a, b));
    };
    // Only edges between the cap's vertices are looked up: the outer triangles are read for those.
    std::vector<char> inCap(static_cast<std::size_t>(mesh.getNumberOfVertices()), 0);
    // (edge, triangle) of the cap's triangles, sorted by edge.
    std::vector<std::pair<std::uint64_t, int>> capEdgeList;
    capEdgeList.reserve(3 * static_cast<std::size_t>(count - first));
    for (int t = first; t < count; ++t)
    {
        int v[3];
        mesh.getTriangle(t, v[0], v[1], v[2]);
        for (int e = 0; e < 3; ++e)
        {
            inCap[static_cast<std::size_t>(v[e])] = 1;
            capEdgeList.emplace_back(key(v[e], v[(e + 1) % 3]), t);
        }
    }
    std::sort(capEdgeList.begin(), capEdgeList.end());
    std::unordered_map<std::uint64_t, bool> outerForward; // the last outer triangle uses (min, max)
    for (int t = 0; t < first; ++t)
    {
        int v[3];
        mesh.getTriangle(t, v[0], v[1], v[2]);
        for (int e = 0; e < 3; ++e)
        {
            const int a = v[e], b = v[(e + 1) % 3];
            // Stores the direction in which the surrounding mesh uses the edge: true if it runs
            // from the smaller index to the larger.
            if (inCap[static_cast<std::size_t>(a)] && inCap[static_cast<std::size_t>(b)])
                outerForward[key(a, b)] = a < b;
        }
    }
    auto uses = [&](int t, int a, int b)
    {
        int v[3];
        mesh.getTriangle(t, v[0], v[1], v[2]);
        for (int e = 0; e < 3; ++e)
            if (v[e] == a && v[(e + 1) % 3] == b)
                return true;
        return false;
    };
    auto flip = [&](int t)
    {
        int v[3];
        mesh.getTriangle(t, v[0], v[1], v[2]);
        mesh.setTriangle(t, v[0], v[2], v[1]);
    };
    std::vector<char> done(static_cast<std::size_t>(count - first), 0);
    // Usually one seed reaches the entire cap. The loop tries further triangles so that parts of a
    // cap that are not connected by an edge are also turned.
    for (int seed = first; seed < count; ++seed)
    {
        if (done[static_cast<std::size_t>(seed - first)])
            continue;
        // A seed sharing an edge with the mesh around the cap takes the opposite direction.
        int v[3];
        mesh.getTriangle(seed, v[0], v[1], v[2]);
        bool placed = false;
        for (int e = 0; e < 3 && !placed; ++e)
        {
            const int a = v[e], b = v[(e + 1) % 3];
            const auto outer = outerForward.find(key(a, b));
            if (outer == outerForward.end())
                continue;
            const bool capForward = a < b;
            // Neighbours with matching orientation use their common edge in opposite directions.
            // The same direction on both sides therefore means that the seed has to be turned.
            if (capForward == outer->second)
                flip(seed);
            placed = true;
        }
        // This triangle does not touch the surrounding mesh. It is not marked as done, so the
        // spread from another seed can still reach it.
        if (!placed)
            continue;
        // Spreads from triangle to triangle across shared edges. A triangle is turned before it
        // goes onto the stack, so whatever is taken off it can serve as the reference for its
        // neighbours.
        std::vector<int> stack{seed};
        done[static_cast<std::size_t>(seed - first)] = 1;
        while (!stack.empty())
        {
            const int t = stack.back();
            stack.pop_back();
            int w[3];
            mesh.getTriangle(t, w[0], w[1], w[2]);
            for (int e = 0; e < 3; ++e)
            {
                const int a = w[e], b = w[(e + 1) % 3];
                const std::uint64_t edge = key(a, b);
                // Pairing the edge with the smallest int finds its first entry in the sorted list,
                // whatever the triangle numbers are.
                for (auto it = std::lower_bound(capEdgeList.begin(), capEdgeList.end(),
                                                std::make_pair(edge, std::numeric_limits<int>::min()));
                     it != capEdgeList.end() && it->first == edge; ++it)
                {
                    const int other = it->second;
                    if (other == t || done[static_cast<std::size_t>(other - first)])
                        continue;
                    if (uses(other, a, b))
                        flip(other);
                    done[static_cast<std::size_t>(other - first)] = 1;
                    stack.push_back(other);
                }
            }
        }
    }
}

// A tessellated indexing feature that adds fewer vertices than this counts as failed.
constexpr std::size_t kMinimumFeatureVertices = 10;

// The rim of a clipped mesh in the order the feature's faces expect: each rim edge (a, b) is
// used by the kept mesh as (b, a). The trace may run either way round.
void orientRim(const TriangleMesh& mesh, std::vector<std::int32_t>& rim)
{
    if (rim.size() < 2)
        return;
    const int a = rim[0], b = rim[1];
    for (int t = 0; t < mesh.getNumberOfTriangles(); ++t)
    {
        int v[3];
        mesh.getTriangle(t, v[0], v[1], v[2]);
        for (int e = 0; e < 3; ++e)
        {
            if (v[e] == a && v[(e + 1) % 3] == b)
            {
                // Reverses the order but keeps the first vertex in front. One edge is enough to
                // decide, because the trace runs the same way along its whole length.
                std::reverse(rim.begin() + 1, rim.end());
                return;
            }
            if (v[e] == b && v[(e + 1) % 3] == a)
                return;
        }
    }
}

// The rim's heights (y in the frame turn) made to rise strictly along both runs from its lowest
// vertex to its highest: where the rim runs level over a faceted wall its height wavers from
// facet to facet (by a few micrometres at most), and the sweep needs a ring monotone in height.
// Returns the largest lift.
double levelRimHeights(TriangleMesh& mesh, const std::vector<std::int32_t>& rim, const Transformer& turn,
                       const Transformer& back)
{
    const std::size_t n = rim.size();
    if (n < 3)
        return 0.0;
    std::vector<Point3> q(n);
    std::size_t low = 0, high = 0;
    for (std::size_t i = 0; i < n; ++i)
    {
        // The heights are read in the turned frame, while the mesh keeps its own. Corrected points
        // are turned back before they are stored.
        q[i] = transformPoint(turn.m, mesh.getVertex(rim[i]));
        if (q[i].y < q[low].y)
            low = i;
        if (q[i].y > q[high].y)
            high = i;
    }
    // Smallest rise between neighbours. After a vertex at 0.5, one at 0.499 is lifted to
    // 0.500000001; the lift reported is then about 0.001.
    constexpr double kRise = 1e-9;
    double lift = 0.0;
    // Both runs start at the lowest vertex, one forwards and one backwards. n is added before the
    // step so that a step of -1 from index 0 arrives at n - 1.
    for (const int step : {1, -1})
    {
        double previous = q[low].y;
        for (std::size_t i = (low + n + step) % n; i != high; i = (i + n + step) % n)
        {
            if (q[i].y < previous + kRise)
            {
                lift = std::max(lift, previous + kRise - q[i].y);
                q[i].y = previous + kRise;
                mesh.setVertex(rim[i], transformPoint(back.m, q[i]));
            }
            previous = q[i].y;
        }
    }
    return lift;
}

} // namespace

// Carves a pocket with a vertical cylindrical wall and a spherical bottom beside the bore. The
// mesh is clipped at the pocket's surface, then the wall is built from the part of the rim on the
// cylinder and the bottom is tessellated and pushed onto the sphere. On failure result holds an
// incomplete mesh, which updateHeld takes over while marking the solid invalid.
bool AbutmentSolid::addIndexingCylinder(TriangleMesh& mesh, TriangleMesh& result)
{
    const double cusp = abutmentParameters.getCuspHeightFacial();
    const double radius = indexingRadius;
    const double depth = indexingCylinderHeight;
    Transformer inverse;
    getPoiTransform().toTransformer(inverse);
    inverse.invert();
    const Vector3 down(0.0, -1.0, 0.0);
    const Vector3 q = transformVector(inverse, down);
    const double tilt = q.angle(down) * kPi / 180.0;
    // The horizontal direction in which the pocket is placed, away from the side to which the
    // bore's axis leans. An axis that is not tilted gives no direction, and +z is used.
    Vector3 u(down.x - q.x, 0.0, down.z - q.z);
    if (u.length() == 0.0)
        u = Vector3(0.0, 0.0, 1.0);
    u.normalize();

    double distance = indexingDistance;
    auto centreAt = [&](double v) { return Point3(v * u.x, -cusp, v * u.z); };
    Point3 centre = centreAt(distance);
    Point3 sphere(centre.x, centre.y + depth, centre.z);
    // Reads the bore from the cutter, where prepareCut has put it. Without a bore the pocket stays
    // at its nominal distance.
    const CounterBore* bore = counterboreCut ? counterboreCut->counterbore : nullptr;
    if (bore && std::fabs(q.y) > 0.0)
    {
        const Point3 origin = transformPoint(inverse.m, Point3(0.0, 0.0, 0.0));
        const double t = (-cusp - origin.y) / q.y;
        const Point3 axisTop(origin.x + t * q.x, -cusp, origin.z + t * q.z);
        // A tilted cylinder cut horizontally is stretched by 1 / cos(tilt). Radius 1.5 with wall
        // thickness 0.5 at 60 degrees reaches 2 / 0.5 = 4 from the axis.
        const double wallOffset = (bore->minimumWallThickness + bore->radius) / std::cos(tilt);
        const Point3 wall(axisTop.x + wallOffset * u.x, axisTop.y, axisTop.z + wallOffset * u.z);
        const Line wallLine(q, wall);
        const Point3 inner = centreAt(indexingDistance - radius);
        const double d = wallLine.distance(sphere);
        // The pocket is moved outwards when its sphere comes closer than radius + 0.01 to the line
        // on the bore's outer wall and its inner side is not clearly inside that wall.
        if (d < radius + 0.01 && Vector3(inner, wall).dot(u) < 0.01)
        {
            // The shortfall is measured across the tilted line, while the pocket moves
            // horizontally, hence the division. The centre and the sphere both depend on the
            // distance and are computed again.
            distance += (radius + 0.01 - d) / std::cos(tilt);
            centre = centreAt(distance);
            sphere = Point3(centre.x, centre.y + depth, centre.z);
        }
    }

    std::vector<double> values;
    // The clip follows the zero level of these distances, so the new rim lies on the pocket's
    // surface, approximated along the mesh's edges.
    capsuleDistances(mesh.vertexList(), centre, radius, depth, values);
    mesh.clearVertexData();
    mesh.setVertexData(0, values);
    std::vector<std::int32_t> rim;
    std::vector<Point3> second;
    if (!clipMeshAndTraceCut(mesh, 0.0, result, rim, second, false) || rim.empty())
    {
        m_logger->error("AbutmentSolid: failed compute indexing cylinder intersection");
        return false;
    }
    orientRim(result, rim);

    // The rim above the sphere centre meets a vertical wall, the rest the spherical bottom.
    const double yB = sphere.y;
    // In this code y falls towards the cusps, so upper holds the rim vertices with y <= yB, which
    // meet the cylinder, and deep those with y > yB, which meet the sphere.
    const std::size_t n = rim.size();
    auto yOf = [&](std::size_t i) { return result.getVertex(rim[i]).y; };
    long intoUpper = -1, intoDeep = -1;
    for (std::size_t i = 1; i < n; ++i)
    {
        if (yOf(i - 1) > yB && yOf(i) <= yB)
            intoUpper = static_cast<long>(i);
        if (yOf(i - 1) <= yB && yOf(i) > yB)
            intoDeep = static_cast<long>(i);
    }
    std::vector<int> deep, upper;
    // A rim that does not change sides is taken as a whole as the edge of the bottom, and no wall
    // is made.
    if (intoUpper < 0 && intoDeep < 0)
        deep.assign(rim.begin(), rim.end());
    else
    {
        // A run that wraps past the rim's end starts at 0.
        const std::size_t upperStart = intoUpper < 0 ? 0 : static_cast<std::size_t>(intoUpper);
        const std::size_t deepStart = intoDeep < 0 ? 0 : static_cast<std::size_t>(intoDeep);
        for (std::size_t i = upperStart; i != deepStart; i = (i + 1) % n)
            upper.push_back(rim[i]);
        for (std::size_t i = deepStart; i != upperStart; i = (i + 1) % n)
            deep.push_back(rim[i]);
    }

    const Point3 wallCentre(centre.x, yB, centre.z);
    std::vector<int> circle;
    // Drops each upper rim vertex to the circle at the height of the sphere's centre and fills the
    // wall between rim and circle. The circle then replaces this part of the rim as the edge of
    // the bottom.
    for (std::size_t k = 0; k < upper.size(); ++k)
    {
        Point3 p = result.getVertex(upper[k]);
        p.y = yB;
        const Vector3 out = Vector3(wallCentre, p).getNormalized();
        const Point3 onWall(wallCentre.x + radius * out.x, yB, wallCentre.z + radius * out.z);
        // Rim points straight above one another (the rim running down the bore's wall) share their
        // wall point: the wall gets one triangle there instead of a flat one.
        if (k >= 1 && result.getVertex(circle[k - 1]).distance(onWall) < 1e-7)
        {
            circle.push_back(circle[k - 1]);
            result.addTriangle(upper[k - 1], upper[k], circle[k - 1]);
            continue;
        }
        result.addVertex(onWall);
        circle.push_back(result.getNumberOfVertices() - 1);
        if (k >= 1)
        {
            result.addTriangle(upper[k - 1], upper[k], circle[k - 1]);
            result.addTriangle(upper[k], circle[k], circle[k - 1]);
        }
    }
    // Closes the two places where the rim changes between wall and bottom, with one triangle each.
    if (!upper.empty() && !deep.empty())
    {
        result.addTriangle(upper.back(), deep.front(), circle.back());
        result.addTriangle(deep.back(), upper.front(), circle.front());
    }

    auto onSphere = [&](const Point3& p)
    {
        const Vector3 out = Vector3(sphere, p).getNormalized();
        return Point3(sphere.x + radius * out.x, sphere.y + radius * out.y, sphere.z + radius * out.z);
    };
    // The edge of the bottom: the deep part of the rim followed by the circle. Wall points used
    // more than once in a row are entered once, because the tessellation should not meet edges of
    // zero length.
    std::vector<int> ring = deep;
    for (int id : circle)
        if (ring.empty() || ring.back() != id)
            ring.push_back(id);

    // The clip's vertices lie on straight mesh edges and so only near the sphere. They are moved
    // onto it before tessellating, so that the bottom joins without a step.
    for (int id : deep)
        result.setVertex(id, onSphere(result.getVertex(id)));
    const double turn = Vector3(0.0, 0.0, 1.0).signedAngle(u, Vector3(0.0, 1.0, 0.0));
    const Transformer frame = turnAboutY(std::fabs(turn) <= 1e-6 ? 0.0 : -turn * kPi / 180.0);
    const int firstAdded = result.getNumberOfTriangles();
    std::vector<int> added;
    result.clearVertexData();
    if (tesselateMonothonePolygonSubdivide(result, ring, 0, 1, 0.1, &added, &frame, nullptr) &&
        added.size() >= kMinimumFeatureVertices)
    {
        // The tessellation places its new vertices without knowing the sphere; pushing them out
        // from its centre gives the round bottom.
        for (int id : added)
            result.setVertex(id, onSphere(result.getVertex(id)));
        mesh.clearVertexData();
        orientCapFrom(result, firstAdded);
        return true;
    }
    m_logger->debug("AbutmentSolid: failed tessellate indexing feature");
    return false;
}

// Carves a groove shaped like part of a horizontal cylinder. dimpleAngle, in radians, sets the
// direction from the centre, dimpleDistance and dimpleHeight the position of the axis. As with the
// cylinder, the mesh is clipped at the surface and the opening is filled with a tessellation
// pushed onto it.
bool AbutmentSolid::addIndexingDimple(TriangleMesh& mesh, TriangleMesh& result)
{
    const double cusp = abutmentParameters.getCuspHeightFacial();
    const double radius = dimpleRadius;
    const Vector3 down(0.0, -1.0, 0.0);
    const Vector3 g = Vector3(0.0, 0.0, -1.0).rotateAboutAxis(down, dimpleAngle);
    const Vector3 across = g.rotateAboutAxis(down, kPi / 2.0);
    const Point3 anchor(dimpleDistance * g.x, dimpleHeight - cusp, dimpleDistance * g.z);
    const Line axis(across, anchor);

    std::vector<double> values;
    values.reserve(mesh.vertexList().size());
    for (const Point3& p : mesh.vertexList())
        values.push_back(axis.distance(p) - radius);
    mesh.clearVertexData();
    mesh.setVertexData(0, values);
    std::vector<std::int32_t> rim;
    std::vector<Point3> second;
    if (!clipMeshAndTraceCut(mesh, 0.0, result, rim, second, false) || rim.empty())
        return false;
    orientRim(result, rim);

    // In the turned frame the groove's axis runs along x, so the lip and the sweep in height can
    // be written with plain coordinates.
    const Transformer turn = turnAboutY(dimpleAngle);
    const Transformer back = turnAboutY(-dimpleAngle);
    auto onCylinder = [&](const Point3& p)
    {
        const Point3 foot = axis.project(p);
        const Vector3 out = Vector3(foot, p).getNormalized();
        return Point3(foot.x + radius * out.x, foot.y + radius * out.y, foot.z + radius * out.z);
    };
    // A lip along the groove's middle: the rim there is drawn away from the axis height.
    for (std::int32_t id : rim)
    {
        Point3 p = transformPoint(turn.m, onCylinder(result.getVertex(id)));
        // The lip is highest in the middle and fades out at 0.3 radii to either side. For radius 1
        // the rim moves by 0.3 * 0.05 = 0.015 at x = 0 and not at all from |x| = 0.3 on.
        const double lip = 0.3 * radius - std::fabs(p.x);
        if (lip > 0.0)
            p.y += (anchor.y > p.y ? -1.0 : 1.0) * lip * 0.05;
        result.setVertex(id, transformPoint(back.m, p));
    }
    // Has to follow the lip, which changes the heights that are made strictly monotone here for
    // the sweep along y.
    levelRimHeights(result, rim, turn, back);
    const std::vector<int> ring(rim.begin(), rim.end());
    const int firstAdded = result.getNumberOfTriangles();
    std::vector<int> added;
    result.clearVertexData();
    if (tesselateMonothonePolygonSubdivide(result, ring, 1, 0, 0.1, &added, &turn, nullptr) &&
        added.size() >= kMinimumFeatureVertices)
    {
        for (int id : added)
            result.setVertex(id, onCylinder(result.getVertex(id)));
        orientCapFrom(result, firstAdded);
        return true;
    }
    m_logger->debug("AbutmentSolid: failed tessellate indexing feature");
    return false;
}

// Signed distance to a shape that is a cylinder up to centre.y + height and ends in a half sphere
// there. Towards smaller y the cylinder has no end, so the pocket is open at the top. With centre
// (0, -5, 0), height 1 and radius 0.5, the point (2, -6, 0) gives 2 - 0.5 = 1.5 and (0, -3, 0)
// gives 1 - 0.5 = 0.5.
void AbutmentSolid::capsuleDistances(const std::vector<Point3>& points, const Point3& centre, double radius,
                                     double height, std::vector<double>& values)
{
    values.resize(points.size());
    const Point3 bottom(centre.x, centre.y + height, centre.z);
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        const Point3& p = points[i];
        values[i] = p.y < centre.y + height ? std::hypot(p.x - centre.x, p.z - centre.z) - radius
                                            : p.distance(bottom) - radius;
    }
}

void addBlendColumn(const std::vector<Point3>& controlPoints, int rows, TriangleMesh& mesh,
                    std::vector<int>& indices, std::vector<Point3>* points)
{
    // Adds rows vertices along the curve through the control points' shape, without the first one,
    // which the caller already has in the mesh. With 4 rows the parameters are 0.25, 0.5, 0.75 and
    // 1. Fewer than three control points or no rows add nothing, so callers may find their index
    // list unchanged.
    if (controlPoints.size() < 3 || rows < 1)
        return;
    const NurbsCurve curve = makeColumnCurve(controlPoints);
    for (int b = 0; b < rows; ++b)
    {
        const Point3 p = curvePoint(curve, static_cast<double>(b + 1) / rows);
        mesh.addVertex(p);
        indices.push_back(mesh.getNumberOfVertices() - 1);
        // The last sample is left out of points, since it is the end that the caller knows
        // already.
        if (points && b < rows - 1)
            points->push_back(p);
    }
}

namespace detail
{

// Shortens a blend radius on steep slopes: unchanged up to startDegrees, then falling linearly to
// 0.05. With radius 1 and the limits 80, 45 and 35, an angle of 62.5 gives k = 0.5 and 0.525. The
// span should equal steepDegrees - startDegrees, as it does in the calls here, or the value would
// jump at the steep limit.
double slopeRadius(double angleDegrees, double radius, double steepDegrees, double startDegrees,
                   double spanDegrees)
{
    if (angleDegrees > steepDegrees)
        return 0.05;
    if (angleDegrees > startDegrees)
    {
        const double k = (angleDegrees - startDegrees) / spanDegrees;
        return (1.0 - k) * radius + k * 0.05;
    }
    return radius;
}

// Convex outline of the points seen along y, returned as points of the input with y set to 0. The
// filter works in the xy plane, so z is passed in as y and read back the same way.
std::vector<Point3> convexRingXZ(const std::vector<Point3>& points)
{
    vtkNew<vtkPoints> input;
    input->SetDataTypeToDouble();
    for (const Point3& p : points)
        input->InsertNextPoint(p.x, p.z, 0.0);
    vtkNew<vtkPolyData> polyData;
    polyData->SetPoints(input);
    vtkNew<vtkConvexHull2D> hull;
    hull->SetInputData(polyData);
    hull->SetOutline(true);
    hull->SetHullShape(vtkConvexHull2D::ConvexHull);
    // VTK enlarges hulls below a minimum size; 0 switches this off so that small outlines keep
    // their true shape.
    hull->SetMinHullSizeInWorld(0.0);
    hull->Update();
    // The filter's second output is the outline as a line. It belongs to the filter, so it is read
    // while hull still exists.
    vtkPolyData* outline = hull->GetOutput(1);
    std::vector<Point3> ring;
    if (!outline || !outline->GetPoints())
        return ring;
    for (vtkIdType i = 0; i < outline->GetNumberOfPoints(); ++i)
    {
        double x[3];
        outline->GetPoint(i, x);
        // The filter works in single precision: take the input point the hull vertex stands for.
        Point3 p(x[0], 0.0, x[1]);
        double best = std::numeric_limits<double>::max();
        for (const Point3& q : points)
        {
            const double d = (q.x - x[0]) * (q.x - x[0]) + (q.z - x[1]) * (q.z - x[1]);
            if (d < best)
            {
                best = d;
                p = Point3(q.x, 0.0, q.z);
            }
        }
        // Two hull vertices can lead to the same input point, and the outline may repeat its
        // start. Both would give an edge of zero length, so a point equal to the previous or the
        // first one is dropped.
        if (ring.empty() || (p.distance(ring.back()) > 1e-12 && p.distance(ring.front()) > 1e-12))
            ring.push_back(p);
    }
    return ring;
}

} // namespace detail

} // namespace KTV
