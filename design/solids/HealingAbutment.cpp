/*
 * Builds a closed healing cap upward from a margin ring, one vertex ring or column at a time, then
 * cuts an optional dimple and screw bore into it. A rebuild runs in a fixed order: emergence
 * flare, side wall, dome, dimple, bore, optional base surface, poly data. Each stage hands the
 * next the vertex ids of its open rim, so an empty margin leaves all three shape stages without
 * output. Setters record changes, and the rebuild happens under the update mutex when a result is
 * requested. Heights grow toward -y throughout.
 */
#include "design/solids/HealingAbutment.h"

#include "design/models/BaseSurface.h"
#include "design/models/Margin.h"
#include "design/solids/CBoreCut.h"
#include "design/solids/CounterBore.h"
#include "design/solids/RingCap.h"
#include "geometry/curves/CubicSpline.h"
#include "geometry/mesh/MonotoneTessellation.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/nurbs/NurbsBasis.h"
#include "geometry/nurbs/NurbsCurve.h"
#include "geometry/vocabulary/Point4.h"
#include "geometry/vtk/MeshFilters.h"
#include "geometry/vtk/VtkConversions.h"
#include "services/Logger.h"
#include <vtkPolyData.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>

namespace KTV
{

namespace
{

constexpr double kPi = 3.14159265358979323846;

XForm inverted(const XForm& m)
{
    // The cast to the base matrix selects the matrix operator !, whose result is wrapped back into
    // an XForm.
    return XForm(!static_cast<const Matrix<double>&>(m));
}

// Vertices added by a rim tessellation before the dimple counts as filled.
constexpr std::size_t kMinimumFillVertices = 10;

} // namespace

HealingAbutment::HealingAbutment(bool posterior)
    : ModelBase(posterior ? 1 : 0), counterboreCut(std::make_unique<CBoreCut>()),
      output(vtkSmartPointer<vtkPolyData>::New()),
      m_logger(std::make_shared<Logger>("morvane.models.HealingAbutment"))
{
    resolution.counterboreFairing = true;
}

HealingAbutment::~HealingAbutment() = default;

int HealingAbutment::update()
{
    std::lock_guard<std::mutex> lock(updateMutex());
    return updateHeld();
}

bool HealingAbutment::needsUpdate()
{
    // Cheap flags come first; the margin and transform comparisons run only when neither these nor
    // the parameter flags already demand a rebuild.
    if (dirty || poiChanged)
        return true;
    if (abutmentParameters.isBaseChanged() || abutmentParameters.isCoreChanged())
        return true;
    if (margin && margin->changedSince(marginParameters))
        return true;
    return transformChanged();
}

vtkSmartPointer<vtkPolyData> HealingAbutment::getPolyData()
{
    std::lock_guard<std::mutex> lock(updateMutex());
    updateHeld();
    return output;
}

void HealingAbutment::setMargin(Margin* model)
{
    // A null model detaches the margin but keeps the last marginParameters. A real one is also
    // passed to the base surface, so both work from the same margin and parameter values.
    margin = model;
    if (!model)
        return;
    if (baseSurface)
    {
        baseSurface->margin = model;
        baseSurface->marginParameters = model->parameters;
    }
    marginParameters = model->parameters;
}

void HealingAbutment::setPoi(double x, double y, double z)
{
    // Only raises the flag; the geometry follows at the next update.
    if (CBoreCut::takePoiDirection(poiDirection, x, y, z))
        poiChanged = true;
}

void HealingAbutment::setToolCut(bool enabled, double toolRadius)
{
    // The comparison must precede the assignments below, otherwise a change would never mark the
    // model dirty. Setting the same values again costs no rebuild.
    if (resolution.ToolCut != enabled || resolution.toolRadius != toolRadius)
        dirty = true;
    resolution.ToolCut = enabled;
    resolution.toolRadius = toolRadius;
    applyCutParameters();
}

void HealingAbutment::setCBoreCutEnabled(bool enabled)
{
    if (resolution.cutEnabled != enabled)
        dirty = true;
    resolution.cutEnabled = enabled;
    applyCutParameters();
}

TriangleMesh* HealingAbutment::getSolidMesh()
{
    // Holds the lock across rebuild, append and capping. The returned pointer stays owned by this
    // object and dies with the next rebuild, which replaces the mesh.
    std::lock_guard<std::mutex> lock(updateMutex());
    // An earlier call has already added the base and cap to this mesh, so it is rebuilt from
    // scratch; appending again would duplicate them. Every call after the first therefore pays for
    // a full rebuild unless an update came in between.
    if (baseAppended)
        dirty = true;
    updateHeld();
    baseAppended = false;
    // The update appended the base already when addBaseSurface is set; the mesh carries it once.
    if (!addBaseSurface && baseSurface)
        baseSurface->getSurfaceMesh(*mesh, 0, 0);
    // Where no base band meets the margin, the margin ring is capped.
    capLoopAlongRing(*mesh, marginPoints);
    // Set even when no base was appended here, because the capping above also altered the mesh.
    baseAppended = true;
    return mesh.get();
}

void HealingAbutment::applyCutParameters()
{
    counterboreCut->setCutParameters(resolution);
}

Vector3 HealingAbutment::axis() const
{
    // Building upward subtracts this unit vector, so it is expected to point down the solid,
    // toward +y.
    return Vector3(poiDirection[0], poiDirection[1], poiDirection[2]).getNormalized();
}

int HealingAbutment::updateHeld()
{
    // Callers hold the update mutex. The result is 0 both when nothing had to be done and after a
    // rebuild; failures are reported through valid.
    if (!needsUpdate())
        return 0;
    // buildDome and the loop over the top ring append to these lists, so stale points from the
    // previous shape must go first.
    domeControlPoints1.clear();
    domeControlPoints2.clear();
    topRingPoints.clear();
    m_logger->debug("+++++ HealingAbutment Model: recompute geometry");

    // Margin and base are brought up to date before their points and emergence angles are read
    // below.
    if (margin)
        margin->update();
    if (baseSurface)
        baseSurface->update();

    valid = true;
    // The fresh mesh carries no separately appended base, so getSolidMesh need not force another
    // rebuild.
    if (mesh || meshBeforeCuts)
        baseAppended = false;
    mesh = std::make_unique<TriangleMesh>();
    meshBeforeCuts = std::make_unique<TriangleMesh>();

    // Five thicknesses' worth of rows, truncated to a whole number: thickness 0.5 and triangle
    // size 0.25 give 0.5 * 5 / 0.25 = 10 rows.
    if (counterBore)
        resolution.wallRowCount =
            static_cast<int>(counterBore->minimumWallThickness * 5.0 / resolution.OcclusalTraingleSize);

    marginPoints.clear();
    if (margin)
    {
        // Chains the margin's transform with the inverse of this solid's, so the margin points
        // arrive in the solid's own frame, where all later stages work.
        const XForm toLocal(inverted(getTransform()), margin->getTransform());
        margin->getMarginPoints(marginPoints, toLocal);
        Margin::resamplePoints(marginPoints, 1.0);
    }

    TriangleMesh work;
    std::vector<int> ends;
    std::vector<int> top;
    std::vector<int> domeEnds;
    buildEmergence(work, ends);
    buildSideWall(work, ends, top);
    // Ring positions are copied now, while the ids still refer to this mesh; the dimple step may
    // replace it.
    for (int id : top)
        topRingPoints.push_back(work.getVertex(id));
    buildDome(work, top, domeCentre, domeEnds);

    *meshBeforeCuts = work;

    // The dimple goes in before the bore, so the bore is cut through the already dimpled mesh.
    if (dimpleFound)
    {
        TriangleMesh dimpled;
        if (!cutDimple(work, dimplePoint, dimpleDirection, dimpled))
            valid = false;
        // The sphere distances stay behind with the old vertices.
        work.clear();
        work.clearVertexData();
        work = dimpled;
    }

    if (resolution.cutEnabled)
    {
        applyCutParameters();
        counterboreCut->counterbore = counterBore;
        counterboreCut->setTransformParameters(getTransformSource());
        counterboreCut->cutDirection = Vector3(1.0, 0.0, 0.0);
        // The cutter is configured afresh on each rebuild, since the counterbore and transform
        // source may have been exchanged since the last one.
        counterboreCut->heightLimitEnabled = true;
        counterboreCut->heightLimit = 0.0;
        counterboreCut->coreMesh = &work;
        *mesh = *counterboreCut->computeCut();
        // coreMesh pointed at the local work mesh, so it is cleared before that mesh goes out of
        // scope.
        counterboreCut->coreMesh = nullptr;
        if (!counterboreCut->valid)
        {
            // The cutter's violation is copied to this model so that callers can show it without
            // knowing about the cutter.
            setViolationPoint(counterboreCut->getViolationPoint());
            setViolationText(counterboreCut->getViolationText());
            valid = false;
        }
    }
    else
    {
        *mesh = work;
    }

    // finishMesh
    if (addBaseSurface && baseSurface)
        baseSurface->getSurfaceMesh(*mesh, 0, 0);
    // A fresh output: a reader still holding the previous one keeps a whole mesh.
    output = vtkSmartPointer<vtkPolyData>::New();
    triangleMeshToPolyData(*mesh, output);

    // saveSnapshot
    if (baseSurface)
        abutmentParameters = baseSurface->abutmentParameters;
    if (margin)
        marginParameters = margin->parameters;
    // With the flags cleared and the transform stored, needsUpdate returns false until the next
    // change. This comes last because the build itself reads these parameters.
    abutmentParameters.setBaseChanged(false);
    abutmentParameters.setCoreChanged(false);
    storeTransformParameters();
    dirty = false;
    poiChanged = false;
    built = true;
    return 0;
}

Point3 HealingAbutment::getBoreHandlePoint()
{
    // update takes the mutex itself, so it has to finish before the lock below; std::mutex is not
    // recursive and the reverse order would deadlock.
    update();
    std::lock_guard<std::mutex> lock(updateMutex());
    Point3 p = boreReferencePoint;
    // Repeats the lift that buildDome applies to the dome centre, so the handle lies on the apex.
    p.y -= abutmentParameters.getHealingHeightBore();
    return p;
}

namespace
{

// The margin point raised by height (heights are -y); the origin raised without a margin.
Point3 raised(Margin* margin, Point3 (Margin::*point)(), double height)
{
    Point3 p = margin ? (margin->*point)() : Point3(0.0, 0.0, 0.0);
    p.y -= height;
    return p;
}

} // namespace

Point3 HealingAbutment::getFacialHeightHandlePoint()
{
    return raised(margin, &Margin::getFacialPoint, abutmentParameters.getHealingHeightFacial());
}

Point3 HealingAbutment::getLeftHeightHandlePoint()
{
    return raised(margin, &Margin::getLeftPoint, abutmentParameters.getHealingHeightLeft());
}

Point3 HealingAbutment::getLingualHeightHandlePoint()
{
    return raised(margin, &Margin::getLingualPoint, abutmentParameters.getHealingHeightLingual());
}

Point3 HealingAbutment::getRightHeightHandlePoint()
{
    return raised(margin, &Margin::getRightPoint, abutmentParameters.getHealingHeightRight());
}

void HealingAbutment::addCurveVertices(const std::vector<Point3>& controlPoints, int count,
                                       TriangleMesh& mesh, std::vector<int>& indices,
                                       std::vector<Point3>* points)
{
    std::vector<Point4> poles(controlPoints.begin(), controlPoints.end());
    // Degree 2 needs pole count + 3 knots, so at least three control points must be passed.
    std::vector<double> knots(poles.size() + 3);
    makeClampedUniformKnots(2, knots);
    const NurbsCurve curve(2, knots, poles);
    // Starts at 1 because the caller already owns the vertex at the curve's start. The final point
    // is added to the mesh but left out of points.
    for (int i = 1; i <= count; ++i)
    {
        const Point3 q = curve.evaluate(static_cast<double>(i) / count);
        indices.push_back(mesh.getNumberOfVertices());
        mesh.addVertex(q);
        if (points && i < count)
            points->push_back(q);
    }
}

std::vector<Point3> HealingAbutment::emergenceControlPoints(double angle, const Point3& marginPoint)
{
    const Vector3 radial = Vector3(marginPoint.x, 0.0, marginPoint.z).getNormalized();
    // Angles above 45 degrees are capped: 60 becomes 45, so the first leg leaves the margin
    // equally outward and upward.
    const double beta = std::min(angle, 45.0) * kPi / 180.0;
    Vector3 v = radial * std::sin(beta);
    v.y = -std::cos(beta);
    v = v.getNormalized();
    const double half = emergenceLength / 2.0;
    const Point3 p1 = marginPoint + v * half;
    // The second leg runs along the axis, so the flare ends parallel to the side wall that
    // continues it.
    const Point3 p2 = p1 - axis() * half;
    return {marginPoint, p1, p2};
}

void HealingAbutment::buildEmergence(TriangleMesh& mesh, std::vector<int>& ends)
{
    ends.clear();
    if (marginPoints.empty())
        return;
    const int n0 = mesh.getNumberOfVertices();
    const int m = static_cast<int>(marginPoints.size());
    for (int i = 0; i < m; ++i)
    {
        // The angle is looked up by the fraction of points passed around the ring, from 0 up to
        // but not including 1.
        const double alpha = baseSurface ? baseSurface->getEmergenceAngleAt(static_cast<double>(i) / m) : 0.0;
        const std::vector<Point3> controls =
            emergenceControlPoints(alpha, marginPoints[static_cast<std::size_t>(i)]);
        const int first = mesh.getNumberOfVertices();
        mesh.addVertex(marginPoints[static_cast<std::size_t>(i)]);
        std::vector<int> curve;
        addCurveVertices(controls, emergenceSegments, mesh, curve);
        ends.push_back(curve.back());
        for (int j = 0; j < emergenceSegments; ++j)
        {
            // Columns hold emergenceSegments + 1 vertices each, so the neighbour of first + j lies
            // that far ahead; with 4 segments and first = 5 it starts at 10. Those vertices are
            // added in the next pass. The last column joins the first, at n0. The indexing breaks
            // if anything else adds vertices inside this loop.
            const int g = i == m - 1 ? j + n0 : j + first + emergenceSegments + 1;
            mesh.addTriangle(first + j, g, g + 1);
            mesh.addTriangle(first + j, g + 1, first + j + 1);
        }
    }
}

void HealingAbutment::buildSideWall(TriangleMesh& mesh, const std::vector<int>& ring, std::vector<int>& top)
{
    top.clear();
    if (marginPoints.empty() || ring.empty())
        return;
    const double x[5] = {0.0, 0.25, 0.5, 0.75, 1.0};
    // The facial height appears at both ends so that the height agrees where the ring closes.
    const double y[5] = {
        abutmentParameters.getHealingHeightFacial(), abutmentParameters.getHealingHeightRight(),
        abutmentParameters.getHealingHeightLingual(), abutmentParameters.getHealingHeightLeft(),
        abutmentParameters.getHealingHeightFacial()};
    CubicSpline heights(x, y, 5, 1);
    heights.computeCoefficients();
    const Vector3 a = axis();
    const std::size_t k = ring.size();
    std::vector<double> step(k);
    for (std::size_t i = 0; i < k; ++i)
    {
        const Point3 v = mesh.getVertex(ring[i]);
        // Turns the polar angle into the spline parameter: -z gives 0 (facial), +x 0.25 (right),
        // +z 0.5 (lingual) and -x 0.75 (left).
        const double t = (std::atan2(v.z, v.x) + kPi) / (2.0 * kPi) - 0.25;
        // Flare and dome rise are taken off the requested height and the rest is shared among the
        // layers: height 5, flare 1, rise 1 and 3 layers give steps of 1. Requests too low for
        // both clamp to 0, so the wall never runs downward.
        step[i] = std::max(0.0, heights.getValue(t) - emergenceLength - domeRise) / wallLayers;
    }
    std::vector<int> current = ring;
    for (int layer = 0; layer < wallLayers; ++layer)
    {
        std::vector<int> next(k);
        for (std::size_t i = 0; i < k; ++i)
        {
            next[i] = mesh.getNumberOfVertices();
            mesh.addVertex(mesh.getVertex(current[i]) - a * step[i]);
            if (i >= 1)
            {
                mesh.addTriangle(current[i - 1], current[i], next[i - 1]);
                mesh.addTriangle(current[i], next[i], next[i - 1]);
            }
        }
        // Closes the layer between its last and first columns, which the loop leaves open.
        mesh.addTriangle(current[k - 1], current[0], next[k - 1]);
        mesh.addTriangle(current[0], next[0], next[k - 1]);
        current = next;
    }
    top = current;
}

void HealingAbutment::computeDomeCentre(TriangleMesh& mesh, const std::vector<int>& top, Point3& centre)
{
    if (top.empty())
        return;
    Point3 sum(0.0, 0.0, 0.0);
    for (int id : top)
        sum = sum + mesh.getVertex(id);
    centre = sum / static_cast<double>(top.size());
    const XForm m = getTransform();
    Point3 q = m.transformPoint(centre);
    Vector3 flat(q.x, 0.0, q.z);
    // The centre may leave the y axis of the transformed frame by at most half the counterbore
    // radius. With radius 1, a centre at x 0.6, z 0.8 is pulled to 0.3, 0.4. Without a counterbore
    // it goes onto the axis.
    const double limit = counterBore ? counterBore->radius / 2.0 : 0.0;
    const double length = flat.length();
    if (length > limit)
    {
        flat = flat * (limit / length);
        q.x = flat.x;
        q.z = flat.z;
        // Only x and z were changed, in the transformed frame; the result goes back to the mesh's
        // frame.
        centre = inverted(m).transformPoint(q);
    }
}

void HealingAbutment::buildDome(TriangleMesh& mesh, const std::vector<int>& top, Point3& centre,
                                std::vector<int>& ends)
{
    ends.clear();
    if (top.empty())
        return;
    computeDomeCentre(mesh, top, centre);
    // Saved before the lift, because getBoreHandlePoint applies the bore height itself.
    boreReferencePoint = centre;
    centre.y -= abutmentParameters.getHealingHeightBore();
    const Point3 z = centre;
    const Vector3 a = axis();
    const int curveVertices = domeSegments[0] + domeSegments[1];
    bool searched = false;
    double previousX = mesh.getVertex(top[0]).x;
    std::vector<int> previous;
    std::vector<int> first;
    // Stitches two neighbouring columns into a strip; both must have the same number of vertices.
    auto join = [&](const std::vector<int>& p, const std::vector<int>& q)
    {
        for (std::size_t i = 0; i + 1 < q.size(); ++i)
        {
            mesh.addTriangle(p[i], q[i], q[i + 1]);
            mesh.addTriangle(p[i], q[i + 1], p[i + 1]);
        }
    };
    for (std::size_t h = 0; h < top.size(); ++h)
    {
        const Point3 r = mesh.getVertex(top[h]);
        const Point3 pa = r - a * domeRise;
        const Vector3 u = Vector3(z - pa).getNormalized();
        // Provisional; it only serves to place pe and is recomputed below.
        Point3 pb = pa + u * domeRise;
        Point3 pe = pb + (z - pb) * 0.5;
        // Level with the apex, so the curve's last leg is horizontal and the dome arrives flat at
        // the centre.
        pe.y = z.y;
        Vector3 u2 = Vector3(pe - pa).getNormalized();
        // Positive y points down; removing it keeps the curve from dipping below pa when the apex
        // is low.
        if (u2.y > 0.0)
            u2.y = 0.0;
        pb = pa + u2 * (1.5 * domeRise);
        domeControlPoints1.push_back(pa);
        domeControlPoints2.push_back(pb);
        std::vector<int> profile{top[h]};
        addCurveVertices({r, pa, pb, pe, z}, curveVertices, mesh, profile);
        ends.push_back(profile.back());
        // A sign change of x with z above 0 marks the column passing the lingual middle. The flag
        // limits the search to the first such column.
        if (h >= 1 && !searched && previousX * r.x < 0.0 && r.z > 0.0)
        {
            dimpleFound = findDimplePosition(mesh, profile, dimplePoint, dimpleDirection);
            searched = true;
        }
        previousX = r.x;
        if (h >= 1)
            join(previous, profile);
        else
            first = profile;
        previous = profile;
    }
    join(previous, first);
}

bool HealingAbutment::findDimplePosition(TriangleMesh& mesh, const std::vector<int>& profile, Point3& point,
                                         Vector3& direction)
{
    if (profile.empty())
        return false;
    const XForm m = getTransform();
    auto radius = [&](int id)
    {
        const Point3 p = m.transformPoint(mesh.getVertex(id));
        return std::sqrt(p.x * p.x + p.z * p.z);
    };
    // Radii are measured from the y axis of the transformed frame, the same axis that limits the
    // dome centre.
    const double r0 = radius(profile[0]);
    const double rc = counterBore ? counterBore->radius : 0.0;
    // There must be room between bore and rim for the dimple and the rounded edge; otherwise no
    // dimple is made.
    if (r0 <= rc + dimpleSize + domeRise)
        return false;
    // Aims midway between the bore and the start of the rounding: r0 = 5, domeRise = 1 and rc = 1
    // give half = 1.5, so the first vertex closer than 2.5 is taken.
    const double half = (r0 - domeRise - rc) / 2.0;
    for (std::size_t i = 0; i < profile.size(); ++i)
    {
        if (radius(profile[i]) >= rc + half)
            continue;
        point = mesh.getVertex(profile[i]);
        // Neighbour indices are clamped at both ends of the profile, so the chord never reads
        // outside it.
        const int p = profile[i == 0 ? 0 : i - 1];
        const int q = profile[i + 1 < profile.size() ? i + 1 : profile.size() - 1];
        // Perpendicular to the chord and to x. As the profile climbs inward from +z, this points
        // down into the solid, which lets cutDimple place its sphere centre on the outer side.
        direction =
            Vector3(1.0, 0.0, 0.0).cross(Vector3(mesh.getVertex(q) - mesh.getVertex(p))).getNormalized();
        return true;
    }
    return true;
}

bool HealingAbutment::cutDimple(TriangleMesh& mesh, const Point3& point, const Vector3& direction,
                                TriangleMesh& result)
{
    // An opening wider than the sphere has no sphere centre: the mesh stays as it was.
    if (!(dimpleSize <= dimpleRadius) || !(dimpleRadius > 0.0))
    {
        result = mesh;
        return false;
    }
    const double r = dimpleRadius;
    // Pythagoras puts the centre where the sphere opens with radius dimpleSize at the point: r = 5
    // and size 3 give an offset of 4.
    const Point3 centre = point - direction * std::sqrt(r * r - dimpleSize * dimpleSize);
    const int n = mesh.getNumberOfVertices();
    std::vector<double> distance(static_cast<std::size_t>(n));
    // Signed distance to the sphere, negative inside; the clip below cuts where it passes 0.
    for (int i = 0; i < n; ++i)
        distance[static_cast<std::size_t>(i)] = Vector3(mesh.getVertex(i) - centre).length() - r;
    mesh.clearVertexData();
    mesh.setVertexData(0, distance);

    std::vector<std::int32_t> rim;
    std::vector<Point3> second;
    if (!clipMeshAndTraceCut(mesh, 0.0, result, rim, second, false) || rim.empty())
        return false;
    // Cut points lie on straight mesh edges and only near the sphere, so the rim is projected onto
    // it before filling.
    auto onSphere = [&](const Point3& v) { return centre + Vector3(v - centre).getNormalized() * r; };
    for (std::int32_t id : rim)
        result.setVertex(id, onSphere(result.getVertex(id)));

    const std::vector<int> polygon(rim.begin(), rim.end());
    std::vector<int> added;
    bool filled = tesselateMonothonePolygonSubdivide(result, polygon, 2, 0, 0.05, &added, nullptr, nullptr) &&
                  added.size() >= kMinimumFillVertices;
    if (!filled)
    {
        // Second try on a copy whose rim is stretched along z away from the x-z axes.
        TriangleMesh stretched(result);
        Point3 g(0.0, 0.0, 0.0);
        for (int id : polygon)
            g = g + result.getVertex(id);
        g = g / static_cast<double>(polygon.size());
        for (int id : polygon)
        {
            Point3 e = stretched.getVertex(id);
            const Vector3 flat = Vector3(e.x - g.x, 0.0, e.z - g.z).getNormalized();
            const double theta = flat.angle(Vector3(0.0, 0.0, 1.0));
            e.z = (e.z - g.z) * (1.0 + std::fabs(theta - 90.0) / 90.0);
            stretched.setVertex(id, e);
        }
        added.clear();
        filled =
            tesselateMonothonePolygonSubdivide(stretched, polygon, 2, 0, 0.05, &added, nullptr, &result) &&
            added.size() >= kMinimumFillVertices;
        if (!filled)
        {
            m_logger->debug("AbutmentSolid: failed tessellate indexing feature");
            return false;
        }
    }
    // The fill is created without regard to the sphere; projecting its new vertices gives the
    // dimple its round floor.
    for (int id : added)
        result.setVertex(id, onSphere(result.getVertex(id)));
    return true;
}

} // namespace KTV
