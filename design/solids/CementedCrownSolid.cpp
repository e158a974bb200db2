/*
 * Builds a cemented crown's body from an inner surface facing the abutment, an outer crown
 * surface, a butt band between the margins and a wall around the screw opening. update() compares
 * the inputs with snapshots, rebuilds the two surfaces where needed, then derives wall, band and
 * output and saves the snapshots. That order counts: the wall reads the meshes, hole ids and
 * counterbore points of both rebuilds, and the output depends on whether a band exists. Crown
 * styles other than 0 and 1 first pass through computePartialCutback, which clips two crowns along
 * profile curves and joins their edges with a blended strip.
 */
#include "design/solids/CementedCrownSolid.h"

#include "design/features/CObj3D.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/models/AbutmentCore.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/models/Crown.h"
#include "design/models/Margin.h"
#include "design/models/OcclusalProfile.h"
#include "design/solids/ASA.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/CBoreCut.h"
#include "design/solids/MarginSeam.h"
#include "geometry/curves/PolylineProcessing.h"
#include "geometry/mesh/MeshClosure.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/nurbs/NurbsBasis.h"
#include "geometry/nurbs/NurbsCurve.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/vocabulary/OrientedPoint3.h"
#include "geometry/vocabulary/Point4.h"
#include "geometry/vtk/VtkConversions.h"
#include "services/Config.h"
#include "services/Logger.h"

#include <vtkAppendPolyData.h>
#include <vtkCellArray.h>
#include <vtkClipPolyData.h>
#include <vtkDoubleArray.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>

namespace KTV
{

namespace
{

// The largest finite float, held as a double; both ray casts below pass it as their last argument.
const double kFar = 3.4028234663852886e38;

// Premolars and molars in the Universal numbering from 1 to 32. The front teeth 6 to 11 and 22 to
// 27 give false, and so does a number outside the range, such as the 0 passed when there is no
// crown.
bool isPosteriorTooth(int tooth)
{
    return (tooth >= 1 && tooth <= 5) || (tooth >= 12 && tooth <= 21) || (tooth >= 28 && tooth <= 32);
}

Transformer toTransformer(const XForm& x)
{
    Transformer t;
    x.toTransformer(t);
    return t;
}

// Vertices and triangles of the surface, without its per-vertex data.
void toBareMesh(vtkPolyData* surface, TriangleMesh& out)
{
    // Cleared before the null test, so a null surface gives an empty mesh and not the mesh of an
    // earlier call.
    out.clear();
    if (!surface)
        return;
    TriangleMesh converted;
    polyDataToTriangleMesh(surface, converted);
    out.setVertices(converted.vertexList());
    const std::vector<int>& ids = converted.indexList();
    for (std::size_t k = 0; k + 2 < ids.size(); k += 3)
        out.addTriangle(ids[k], ids[k + 1], ids[k + 2]);
}

// A copy of the surface with the corners of every polygon in reverse order; its points and their
// data stay as they are.
vtkSmartPointer<vtkPolyData> turnedCopy(vtkPolyData* surface)
{
    // The deep copy keeps the source as it is: innerSurface stays a member with its own facing,
    // and only the piece that goes into the body is turned.
    auto copy = vtkSmartPointer<vtkPolyData>::New();
    copy->DeepCopy(surface);
    auto polys = vtkSmartPointer<vtkCellArray>::New();
    std::vector<vtkIdType> corners;
    vtkIdType count = 0;
    const vtkIdType* ids = nullptr;
    vtkCellArray* source = copy->GetPolys();
    for (source->InitTraversal(); source->GetNextCell(count, ids);)
    {
        // The ids are copied out because the cell array hands them over as const and valid only
        // until the next cell is read. A triangle (4, 7, 9) becomes (9, 7, 4).
        corners.assign(ids, ids + count);
        std::reverse(corners.begin(), corners.end());
        polys->InsertNextCell(count, corners.data());
    }
    copy->SetPolys(polys);
    return copy;
}

// Replaces *slot by a new poly data filled from the mesh.
void replaceFromMesh(vtkPolyData*& slot, const TriangleMesh& mesh)
{
    // The slot owns one reference through a raw pointer, so the old object must be given up before
    // the pointer is overwritten. A slot that points to data owned elsewhere has to be set to null
    // before it comes here.
    if (slot)
        slot->Delete();
    slot = vtkPolyData::New();
    triangleMeshToPolyData(mesh, slot);
}

// Leaves null behind, so a second release does nothing and later steps can tell from the pointer
// whether the piece exists; assembleOutput chooses its path that way.
void release(vtkPolyData*& slot)
{
    if (slot)
        slot->Delete();
    slot = nullptr;
}

Point3 morphPoint(LSMCrown* crown, int index)
{
    Point3 p(0.0, 0.0, 0.0);
    crown->getControlPointPosition(p, index, false);
    return p;
}

// A null margin gives an empty list, which computeButtSurface takes as no band. The margin is
// updated first so that its points match its present parameters.
std::vector<Point3> marginPointsOf(Margin* margin)
{
    std::vector<Point3> points;
    if (margin)
    {
        margin->update();
        margin->getMarginPoints(points, XForm());
    }
    return points;
}

// (1 - t)^2 a + 2 t (1 - t) m + t^2 b: the clamped quadratic B-spline over three control points.
Point3 quadratic(const Point3& a, const Point3& m, const Point3& b, double t)
{
    // At t = 0.4 the weights are 0.36, 0.48 and 0.16. They add up to 1 for any t, and the curve
    // starts at a and ends at b but does not reach m.
    const double u = 1.0 - t;
    return Point3(u * u * a + 2.0 * t * u * m + t * t * b);
}

} // namespace

// Works on the caller's crown when it is an LSMCrown. A null pointer or a crown of another type
// fails the cast, and a new crown is made for the tooth; crownBorrowed records which case holds,
// since the destructor deletes only a crown made here. The creation may give null as well, so the
// other methods test crown before using it.
CementedCrownSolid::CementedCrownSolid(int toothNumber, Crown* crownModel)
    : innerRingOpenMesh(std::make_unique<TriangleMesh>()),
      m_logger(std::make_shared<Logger>("morvane.models.CementedCrownSolid")),
      m_innerMesh(std::make_unique<TriangleMesh>()), m_outerMesh(std::make_unique<TriangleMesh>())
{
    counterboreCut = std::make_unique<CBoreCut>();
    crown = dynamic_cast<LSMCrown*>(crownModel);
    crownBorrowed = crown != nullptr;
    if (!crown)
    {
        crown = createLSMCrown(toothNumber, "");
        if (crown)
            crown->madeBySolid = true;
    }
    if (crown)
    {
        crown->updatesSuspended = true;
        crown->setShoulderEnabled(Config::getBool("CementedCrown", "EnableShoulder"));
        crown->shoulderBaseWidth = Config::getDouble("CementedCrown", "ShoulderBaseWidth");
        crown->shoulderBaseHeight = Config::getDouble("CementedCrown", "ShoulderBaseHeight");
    }
    const bool posterior = isPosteriorTooth(toothNumber);
    core = std::make_unique<AbutmentCore>(posterior ? 1 : 0);
    occlusion = std::make_unique<AbutmentOcclusion>(posterior ? 1 : 0);
    occlusalProfile = std::make_unique<OcclusalProfile>(posterior);
    // From here on the models are joined by raw pointers: the occlusion refers to the core, the
    // profile to the occlusion, and the inner solid to all three. The unique_ptr members of this
    // class own them, so none may be replaced without setting these links again.
    occlusion->core = core.get();
    occlusalProfile->occlusionModel = occlusion.get();
    if (core->margin)
        occlusalProfile->marginParameters = core->margin->parameters;
    innerSolid = std::make_unique<AbutmentSolid>(posterior);
    innerSolid->core = core.get();
    innerSolid->occlusion = occlusion.get();
    innerSolid->occlusalProfile = occlusalProfile.get();
    // The cut starts switched off; rebuildInnerSurface turns it on or off at each rebuild,
    // according to counterboreEnabled and the crown's morph points.
    innerSolid->setCBoreCutEnabled(false);
    innerSolid->makePolyData = true;
    appendFilter = vtkAppendPolyData::New();
    partialCutbackBlendRadius = Config::getDouble("Crown", "PartialCutbackBlendRadius");
}

// The set of counted addresses is carried through the calls, so a mesh reached by more than one
// path adds its size just once.
std::size_t CementedCrownSolid::byteSize(std::unordered_set<const void*>& counted) const
{
    std::size_t bytes = innerSolid ? innerSolid->byteSize(counted) : 0;
    for (const TriangleMesh* held : {m_innerMesh.get(), innerRingOpenMesh.get(), m_outerMesh.get()})
        if (held && counted.insert(held).second)
            bytes += held->byteSize();
    for (vtkPolyData* surface : {innerSurface, outerSurface, buttSurface, wallSurface, cutbackSurface,
                                 static_cast<vtkPolyData*>(output)})
        bytes += polyDataByteSize(surface, counted);
    return bytes;
}

// Takes the models down in the reverse of the order in which they refer to each other: the inner
// solid first, as it points to the profile, the occlusion and the core, and the core after them.
// The surfaces are raw VTK pointers and need an explicit release.
CementedCrownSolid::~CementedCrownSolid()
{
    innerSolid.reset();
    occlusalProfile.reset();
    occlusion.reset();
    core.reset();
    counterboreCut.reset();
    if (!crownBorrowed)
        delete crown;
    crown = nullptr;
    if (appendFilter)
        appendFilter->Delete();
    release(innerSurface);
    // outerSurface is released only while this object holds its own reference to it;
    // rebuildOuterSurface sets the flag once it has put a new surface there.
    if (ownsOuterSurface)
        release(outerSurface);
    release(buttSurface);
    release(wallSurface);
    release(cutbackSurface);
}

// Takes the update mutex and leaves the work to updateHeld. Code that already holds the mutex must
// call updateHeld, because a std::mutex cannot be locked twice by one thread. The result is 0 even
// when a cut fails; failure shows in valid and in the violation text.
int CementedCrownSolid::update()
{
    std::lock_guard<std::mutex> lock(updateMutex());
    updateHeld();
    return 0;
}

// Expects the caller to hold the update mutex.
void CementedCrownSolid::updateHeld()
{
    m_logger->debug("+++++ CementedCrownSolid Model: recompute geometry");
    // valid is set to true first because the rebuild steps can only lower it. When neither surface
    // was rebuilt, no step has judged the geometry, so the earlier verdict is put back.
    const bool wasValid = valid;
    valid = true;
    // Both results are stored before they are combined. With the two calls joined directly by ||,
    // a changed inner surface would keep the outer one from being rebuilt.
    const bool innerChanged = innerSurfaceEnabled && rebuildInnerSurface();
    const bool outerChanged = rebuildOuterSurface();
    if (innerChanged || outerChanged)
    {
        updateWallSurface();
        computeButtSurface();
        assembleOutput();
        // Saved only after both rebuilds: inner and outer share some tests, such as
        // counterboreEnabled against its last value, and a snapshot taken between them would hide
        // the change from the outer surface.
        saveSnapshots();
    }
    else
        valid = wasValid;
}

bool CementedCrownSolid::needsUpdate()
{
    if (forceUpdate || counterboreEnabled != lastCounterboreEnabled)
        return true;
    if (innerSolid->abutmentParameters != abutmentParametersSnapshot)
        return true;
    if (crownInputsChanged())
        return true;
    if (innerMargin && innerMargin->parameters != innerMarginSnapshot)
        return true;
    if (innerMarginTransformChanged() || crownMarginTransformChanged())
        return true;
    return channelEnabled && innerChannel && outerChannel &&
           (innerChannel->needsUpdate() || outerChannel->needsUpdate());
}

// Keeps the margins' transforms by value beside the base class's own. The comparison is with the
// contents of the records, so an edit made in place is noticed although the pointer stays the
// same.
void CementedCrownSolid::storeTransformParameters()
{
    ModelBase::storeTransformParameters();
    if (innerMargin && innerMargin->getTransformSource())
        innerMarginTransformSnapshot = *innerMargin->getTransformSource();
    if (crownMargin && crownMargin->getTransformSource())
        crownMarginTransformSnapshot = *crownMargin->getTransformSource();
}

// Hands out three records: the tooth's to this solid and its crown, the abutment's to the inner
// solid and the models and margins it is built from, and a separate one to the crown margin. The
// difference between tooth and abutment placement is made up later by computePartTransform.
void CementedCrownSolid::setTransforms(TransformParameters* toothTransform,
                                       TransformParameters* abutmentTransform,
                                       TransformParameters* crownMarginTransform)
{
    setTransformParameters(toothTransform);
    if (innerMargin)
        innerMargin->setTransformParameters(abutmentTransform);
    innerSolid->setTransformParameters(abutmentTransform);
    core->setTransformParameters(abutmentTransform);
    occlusion->setTransformParameters(abutmentTransform);
    occlusalProfile->setTransformParameters(abutmentTransform);
    if (innerSolid->margin)
        innerSolid->margin->setTransformParameters(abutmentTransform);
    if (crownMargin)
        crownMargin->setTransformParameters(crownMarginTransform);
    if (crown)
        crown->setTransformParameters(toothTransform);
}

// A margin that is missing or has no transform record counts as unchanged, so it causes no
// rebuild.
bool CementedCrownSolid::innerMarginTransformChanged()
{
    return innerMargin && innerMargin->getTransformSource() &&
           *innerMargin->getTransformSource() != innerMarginTransformSnapshot;
}

bool CementedCrownSolid::crownMarginTransformChanged()
{
    return crownMargin && crownMargin->getTransformSource() &&
           *crownMargin->getTransformSource() != crownMarginTransformSnapshot;
}

// Asks only about inputs of the inner side, so that a change to the crown's shape leaves the
// abutment side alone. The solid's own transform counts here too, since computePartTransform
// depends on it.
bool CementedCrownSolid::innerSurfaceNeedsUpdate()
{
    if (forceUpdate || counterboreEnabled != lastCounterboreEnabled)
        return true;
    if (innerSolid->abutmentParameters != abutmentParametersSnapshot)
        return true;
    if (innerMargin && innerMargin->parameters != innerMarginSnapshot)
        return true;
    if (innerChannel && innerChannel->needsUpdate())
        return true;
    return innerMarginTransformChanged() || transformChanged();
}

// The counterpart for the crown's side. The force flag, the counterbore switch and the solid's own
// transform appear in both tests, because each of them affects both surfaces.
bool CementedCrownSolid::outerSurfaceNeedsUpdate()
{
    if (forceUpdate || crownParametersChanged || counterboreEnabled != lastCounterboreEnabled)
        return true;
    if (crownInputsChanged())
        return true;
    if (outerChannel && outerChannel->needsUpdate())
        return true;
    return crownMarginTransformChanged() || transformChanged();
}

// A pending shoulder counts only while the shoulder is enabled. The parameters, margin and offsets
// are compared by value with the snapshots, and a null pointer among them means no change.
bool CementedCrownSolid::crownInputsChanged()
{
    if (crown && (crown->needsUpdate() || (crown->isShoulderPending() && crown->isShoulderEnabled())))
        return true;
    if (crown && crown->parameters != crownParametersSnapshot)
        return true;
    if (crownMargin && crownMargin->parameters != crownMarginSnapshot)
        return true;
    return crownOffsets && *crownOffsets != crownOffsetsSnapshot;
}

// Updates first, then hands out the output. Each rebuild puts a new vtkPolyData into output and
// does not refill the old one, so a pointer kept by a caller goes on showing the earlier geometry.
vtkSmartPointer<vtkPolyData> CementedCrownSolid::getPolyData()
{
    update();
    return output;
}

// No snapshot of this switch exists, so a change is passed on by marking both channels modified:
// the two surface tests ask the channels whether they need an update, even while the channel is
// disabled. Setting the same value again marks nothing.
void CementedCrownSolid::setChannelEnabled(bool enabled)
{
    if (enabled != channelEnabled)
    {
        if (innerChannel)
            innerChannel->setModified(true);
        if (outerChannel)
            outerChannel->setModified(true);
    }
    channelEnabled = enabled;
}

void CementedCrownSolid::setAsaEnabled(bool enabled)
{
    setChannelEnabled(enabled);
}

void CementedCrownSolid::setCrownMarginParameters(const MarginParameters& parameters)
{
    crownMarginSnapshot = parameters;
    if (crown && crown->margin)
        crown->margin->parameters = parameters;
}

// Core, occlusion, profile and inner solid each take the direction through a setter of their own,
// so they are set together here; setting one alone would let them disagree about the axis.
void CementedCrownSolid::setPoi(double x, double y, double z)
{
    core->setPoiDirection(x, y, z);
    const double direction[3] = {x, y, z};
    occlusion->setPoiDirection(direction);
    occlusalProfile->setPoiDirection(x, y, z);
    innerSolid->setPoi(x, y, z);
}

// Gives the transform that takes the inner side's geometry from the abutment's frame into the one
// used for the assembled body. It is the inverse of the product of s inverted and v. When the
// rotated poi transform s equals v, the product is the identity, and callers then skip moving any
// points.
void CementedCrownSolid::computePartTransform(Transformer& out)
{
    Transformer s;
    const TransformParameters* t = getTransformSource();
    if (t)
        makePoiTransformRotated(t->getCenterFl(), t->getCenterMd(), t->getAngleFl(), t->getAngleMd(),
                                t->getHexRotation(), s);
    else
        s = toTransformer(XForm());
    const Transformer v = toTransformer(getTransform());
    s.invert();
    out.multiply(s, v);
    out.invert();
}

// Refreshes the inner surface alone; the wall, butt band, output and snapshots stay as they are
// until update() runs.
void CementedCrownSolid::updateInnerSurface()
{
    rebuildInnerSurface();
}

// Builds the abutment's surface in the abutment's own frame, cuts the counterbore or channel there
// and moves the result by the part transform at the end. Returns whether it rebuilt, not whether
// the cuts succeeded.
bool CementedCrownSolid::rebuildInnerSurface()
{
    if (!innerSurfaceNeedsUpdate())
        return false;
    Transformer part;
    computePartTransform(part);
    // The cut direction is the difference of morph points 2 and 1, so without morph points there
    // is no axis and the inner cut stays off.
    if (counterboreEnabled && crown && !crown->morphPoints.empty())
    {
        innerSolid->setCBoreCutEnabled(true);
        innerSolid->setToolCut(false, resolution.toolRadius);
        innerSolid->setTopCut(false, 0.0);
        const Point3 first = morphPoint(crown, 1);
        const Vector3 axis(morphPoint(crown, 2) - first);
        CBoreCut& cut = *innerSolid->counterboreCut;
        // These three differ from the defaults of CBoreCut. The wall is set to the other side, and
        // the floor is left open because updateWallSurface joins this opening to the one in the
        // crown.
        cut.wallSide = -1;
        cut.wallThicknessAbsolute = false;
        cut.closeFloor = false;
        innerSolid->counterBore = counterBore;
        cut.counterbore = counterBore;
        // The cut follows this solid's own transform record, unlike the rest of the inner solid,
        // which setTransforms ties to the abutment's.
        cut.setTransformParameters(getTransformSource());
        cut.cutDirection = axis;
        cut.heightLimitEnabled = false;
        cut.heightLimit = first.z;
    }
    else
        innerSolid->setCBoreCutEnabled(false);
    occlusion->core = core.get();
    occlusalProfile->occlusionModel = occlusion.get();
    if (core->margin)
        occlusalProfile->marginParameters = core->margin->parameters;
    // The cut settings and links set above are no part of abutmentParameters, so the change is
    // flagged by hand before the solid is updated.
    innerSolid->abutmentParameters.setCoreChanged(true);
    innerSolid->update();
    const std::shared_ptr<const TriangleMesh> built = innerSolid->getMesh();
    // Works on a copy, because the inner solid hands out its mesh as const and keeps it. A null
    // mesh becomes an empty one.
    TriangleMesh mesh = built ? *built : TriangleMesh();
    if (channelEnabled && innerChannel)
    {
        const Transformer frame = toTransformer(innerSolid->getPoiTransform());
        innerChannel->resetStartPlane();
        // Runs before the channel cut, on the same mesh and in the inner solid's frame. When the
        // cut fails, the mesh goes on without the hole and valid turns false.
        innerChannel->roundCounterboreFloor(mesh, frame);
        TriangleMesh result;
        if (!innerChannel->cutInnerSurface(mesh, result, frame, true, innerHoleIds))
        {
            setViolationText("Unable to cut inner crown surface with ASA");
            valid = false;
        }
        else
            mesh = result;
    }
    // The abutment's core is open along its lowest ring, where a base band would join it.
    TriangleMesh ringOpen = mesh;
    // Closes mesh only. ringOpen was copied just before and keeps its open ring, which
    // assembleOutput needs to stitch the crown's rim to.
    innerSolid->closeMarginRing(mesh);
    // Both versions must move together, since either of them may end up in the body. Up to this
    // point everything is in the abutment's frame.
    if (!isIdentity(part, 1e-6))
    {
        mesh.transform(part);
        ringOpen.transform(part);
    }
    *innerRingOpenMesh = std::move(ringOpen);
    *m_innerMesh = mesh;
    replaceFromMesh(innerSurface, mesh);
    return true;
}

void CementedCrownSolid::updateOuterSurface()
{
    rebuildOuterSurface();
}

// Takes the crown's surface, or its partial cutback, and cuts the channel or the counterbore into
// it; with both enabled, the channel wins. Without a crown it does nothing and returns false.
bool CementedCrownSolid::rebuildOuterSurface()
{
    if (!outerSurfaceNeedsUpdate() || !crown)
        return false;
    crown->update();
    vtkPolyData* surface = crown->polyData.Get();
    // Styles 0 and 1 use the crown's surface as it is. The others get a fresh poly data, which
    // stays empty when computePartialCutback lacks one of its inputs.
    if (crownStyle != 0 && crownStyle != 1)
    {
        release(cutbackSurface);
        cutbackSurface = vtkPolyData::New();
        computePartialCutback(cutbackSurface);
        surface = cutbackSurface;
    }
    // Only refers to the crown's own surface or to cutbackSurface, so it must not be released.
    crownSurface = surface;
    if (ownsOuterSurface)
        release(outerSurface);
    // Set to null even when the surface was not owned, because replaceFromMesh deletes whatever
    // the slot still points to.
    outerSurface = nullptr;
    TriangleMesh mesh;
    toBareMesh(surface, mesh);
    if (channelEnabled && outerChannel)
    {
        const Transformer frame = toTransformer(getPoiTransform());
        TriangleMesh result;
        if (!outerChannel->cutOuterSurface(mesh, result, frame, outerHoleIds))
        {
            setViolationText("Unable to cut outer crown surface with ASA");
            valid = false;
        }
        else
            mesh = result;
        // Runs whether or not the channel cut succeeded: after a failure the surface is the uncut
        // crown, so there is still something to show beside the violation.
        replaceFromMesh(outerSurface, mesh);
    }
    else if (counterboreEnabled)
    {
        const AbutmentSolidResolutionParameters& r = resolution;
        counterboreCut->setCutParameters(false, r.toolRadius, false, r.toolRadius, r.topCutRadiusFactor,
                                         r.TopCutWidth, r.TopCutHeight, r.wallRowCount, r.counterboreFairing);
        // Without morph points the two fallbacks give the direction second - first = (0, -1, 0),
        // so the outer cut still has an axis.
        const Point3 first = crown->morphPoints.empty() ? Point3(0.0, 0.0, 0.0) : morphPoint(crown, 1);
        const Point3 second = crown->morphPoints.empty() ? Point3(0.0, -1.0, 0.0) : morphPoint(crown, 2);
        counterboreCut->closeFloor = false;
        counterboreCut->counterbore = counterBore;
        counterboreCut->setTransformParameters(getTransformSource());
        counterboreCut->cutDirection = Vector3(second - first);
        counterboreCut->heightLimitEnabled = false;
        counterboreCut->heightLimit = first.z;
        // coreMesh is a borrowed pointer, here to a local variable. It is cleared straight after
        // the cut so that the long-lived cut object does not keep the address of a mesh that is
        // gone when this method returns.
        counterboreCut->coreMesh = &mesh;
        const TriangleMesh* cut = counterboreCut->computeCut();
        counterboreCut->coreMesh = nullptr;
        // The returned mesh stays the property of counterboreCut, hence the copy. It is used even
        // when the cut is not valid; the violation is passed on below.
        mesh = *cut;
        replaceFromMesh(outerSurface, mesh);
        if (!counterboreCut->valid)
        {
            setViolationPoint(counterboreCut->getViolationPoint());
            setViolationText(counterboreCut->getViolationText());
            valid = false;
        }
    }
    else
    {
        // With no cut to make, the surface is deep-copied from the poly data itself and not from
        // the bare mesh, so its per-point data survive.
        outerSurface = vtkPolyData::New();
        if (surface)
            outerSurface->DeepCopy(surface);
    }
    ownsOuterSurface = true;
    *m_outerMesh = mesh;
    if (crown->parameters != crownParametersSnapshot)
        crownParametersSnapshot = crown->parameters;
    crownParametersChanged = false;
    return true;
}

// Joins the opening in the inner surface to the one in the outer surface. Both rebuilds must have
// run before, as it reads their meshes with the hole ids, or the counterbore points of both cuts.
// With neither channel nor counterbore it leaves an empty surface, not null.
void CementedCrownSolid::updateWallSurface()
{
    release(wallSurface);
    wallSurface = vtkPolyData::New();
    if (channelEnabled && outerChannel)
    {
        const Transformer frame = toTransformer(getPoiTransform());
        TriangleMesh wall;
        outerChannel->buildWall(*m_outerMesh, *m_innerMesh, outerHoleIds, innerHoleIds, frame, wall);
        triangleMeshToPolyData(wall, wallSurface);
        return;
    }
    if (!counterboreEnabled)
        return;
    Transformer part;
    computePartTransform(part);
    // The inner cut's points are still in the abutment's frame and have to be moved as the inner
    // mesh was; the outer cut's points need no such step.
    std::vector<Point3> inside = innerSolid->counterboreCut->counterborePoints;
    if (!isIdentity(part, 1e-6))
        for (Point3& p : inside)
            p = transformPoint(part.m, p);
    const std::vector<Point3>& outside = counterboreCut->counterborePoints;
    if (inside.empty() || outside.empty())
        return;
    const Transformer frame = toTransformer(getPoiTransform());
    struct Loop
    {
        std::vector<Point3> points;
        std::vector<double> angles;
    };
    // Orders a loop by its angle about the axis of frame, so that two loops with different point
    // counts can be merged by angle.
    auto parametrize = [&frame](const std::vector<Point3>& loop)
    {
        Loop out;
        std::vector<int> ids;
        std::vector<Point3> positions;
        std::vector<double> heights;
        parametrizeLoopByAngle(loop, &frame, ids, positions, out.angles, heights);
        for (int id : ids)
            out.points.push_back(loop[static_cast<std::size_t>(id)]);
        // Closes the loop by repeating its first point. The copy gets the last angle plus 1e-6 and
        // not the first angle, so the angles go on rising, as the merge below expects. A loop
        // whose ends already meet within 1e-6 is left alone.
        if (!out.points.empty() && out.points.front().distance(out.points.back()) > 1e-6)
        {
            out.points.push_back(out.points.front());
            out.angles.push_back(out.angles.back() + 1e-6);
        }
        return out;
    };
    const Loop in = parametrize(inside);
    const Loop out = parametrize(outside);
    if (in.points.empty() || out.points.empty())
        return;
    TriangleMesh mesh;
    mesh.addVertex(in.points[0]);
    mesh.addVertex(out.points[0]);
    int previousInside = 0;
    int previousOutside = 1;
    const std::size_t nIn = in.points.size();
    const std::size_t nOut = out.points.size();
    std::size_t h = 0;
    std::size_t o = 0;
    std::size_t addedIn = 0;
    std::size_t addedOut = 0;
    while (h < nIn || o < nOut)
    {
        // The point with the smaller angle comes next, and the inside wins a tie: with 0.30 inside
        // and 0.25 outside, the outside point is taken. The outside's last point is held back
        // until the inside is used up, and once it is, the rest comes from outside.
        const bool takeInside = h < nIn && (o >= nOut || o + 1 == nOut || out.angles[o] >= in.angles[h]);
        const int id = mesh.getNumberOfVertices();
        mesh.addVertex(takeInside ? in.points[h] : out.points[o]);
        // Each step bridges the latest inside vertex, the latest outside vertex and the new one,
        // which then replaces the latest on its own side.
        mesh.addTriangle(previousInside, previousOutside, id);
        if (takeInside)
        {
            previousInside = id;
            ++addedIn;
        }
        else
        {
            previousOutside = id;
            ++addedOut;
        }
        h = std::min(addedIn + 1, nIn);
        o = std::min(addedOut + 1, nOut);
    }
    triangleMeshToPolyData(mesh, wallSurface);
}

// Spans a curved band between the crown's margin and the inner solid's margin. In every case where
// it builds no band it releases the old one, since assembleOutput takes a null buttSurface as
// leave to join or cap the crown's rim.
void CementedCrownSolid::computeButtSurface()
{
    if (buttHeight < 1e-6)
    {
        m_logger->debug("CementedCrownSolid::computeButtSurface(): skip butt surface computation due to the "
                        "height too small");
        // A band of earlier margins must not stay in the output.
        release(buttSurface);
        return;
    }
    Transformer part;
    computePartTransform(part);
    Margin* outerMargin = crown && crown->margin ? crown->margin : crownMargin;
    const std::vector<Point3> a = marginPointsOf(outerMargin);
    const std::vector<Point3> b = marginPointsOf(innerSolid->margin);
    // The points are paired by index, so the lists must be equally long; after that test, one
    // check for empty covers both.
    if (a.size() != b.size() || a.empty())
    {
        m_logger->debug("CementedCrownSolid::computeButtSurface(): margins have different size");
        release(buttSurface);
        return;
    }
    TriangleMesh mesh;
    const int n = static_cast<int>(a.size());
    for (int i = 0; i < n; ++i)
    {
        const Point3& p = a[static_cast<std::size_t>(i)];
        // The control point stands buttHeight straight above the crown's margin point, so the band
        // leaves that margin along y. The curve itself rises less: with both margins at y = 0 and
        // a height of 1.0, the samples at t = 0.4 and 0.6 reach 0.48.
        const Point3 middle(p.x, p.y + buttHeight, p.z);
        // Six vertices per margin point, so column i starts at vertex 6 * i; the triangle indices
        // below depend on this count.
        for (int k = 0; k <= 5; ++k)
            mesh.addVertex(quadratic(p, middle, b[static_cast<std::size_t>(i)], k / 5.0));
    }
    for (int i = 0; i < n; ++i)
    {
        const int s = 6 * i;
        // The modulo joins the last column to the first: with 100 margin points, column 99 is
        // followed by vertex 0.
        const int next = 6 * ((i + 1) % n);
        for (int k = 0; k < 5; ++k)
        {
            mesh.addTriangle(s + k, next + k, next + k + 1);
            mesh.addTriangle(s + k, next + k + 1, s + k + 1);
        }
    }
    if (!isIdentity(part, 1e-6))
        mesh.transform(part);
    replaceFromMesh(buttSurface, mesh);
}

// Tries one stitched shell first, then falls back to separate pieces gathered by the append
// filter, which does not merge coincident points. It must run after the wall and band steps,
// because their pointers decide which way is taken.
void CementedCrownSolid::assembleOutput()
{
    appendFilter->RemoveAllInputs();
    // With no butt band to its margin and no cut or channel in it, the crown surface's rim and the
    // abutment surface's margin ring both lie on the margin: they are stitched there into one shell,
    // the cavity open towards the abutment (the abutment's surface facing into it). Where they do not
    // meet, the crown surface closes over its open rim with a fan, so the body holds no hole there;
    // that shell faces outward, around the capped abutment.
    if (outerSurface && innerSurface && !buttSurface && !channelEnabled && !counterboreEnabled &&
        innerRingOpenMesh->getNumberOfTriangles() > 0)
    {
        TriangleMesh body = *innerRingOpenMesh;
        for (int t = 0; t < body.getNumberOfTriangles(); ++t)
        {
            // Swapping two corners turns the abutment's surface so that it faces into the cavity.
            // This is done on a copy; innerRingOpenMesh keeps its facing.
            int a, b, c;
            body.getTriangle(t, a, b, c);
            body.setTriangle(t, a, c, b);
        }
        // Marks where the crown's triangles begin, so stitchOpenLoops can tell the two parts of
        // the body apart.
        const int crownStart = body.getNumberOfTriangles();
        TriangleMesh crownMesh;
        toBareMesh(outerSurface, crownMesh);
        orientOutward(crownMesh);
        body.append(crownMesh);
        // A successful stitch is not enough: a remaining gap elsewhere would leave the body open,
        // so closure is checked as well. When either test fails, body is dropped, and the steps
        // below start again from the unchanged surfaces.
        if (stitchOpenLoops(body, crownStart, kMarginSeamGap) > 0 && checkClosure(body).isClosedSolid())
        {
            output = vtkSmartPointer<vtkPolyData>::New();
            triangleMeshToPolyData(body, output);
            return;
        }
        m_logger->debug("CementedCrownSolid: the crown's rim does not meet the abutment's margin ring; "
                        "the crown surface is capped");
    }
    vtkSmartPointer<vtkPolyData> closedOuter;
    // A butt band, channel or counterbore leaves openings in the crown that other pieces border,
    // and capping them would block the opening. With no open loop to cap, the original surface is
    // appended as it is.
    if (outerSurface && !buttSurface && !channelEnabled && !counterboreEnabled)
    {
        TriangleMesh mesh;
        toBareMesh(outerSurface, mesh);
        if (capOpenLoops(mesh) > 0)
        {
            orientOutward(mesh);
            closedOuter = vtkSmartPointer<vtkPolyData>::New();
            triangleMeshToPolyData(mesh, closedOuter);
        }
    }
    vtkPolyData* outer = closedOuter ? closedOuter.Get() : outerSurface;
    // The abutment's surface bounds the crown's cavity: in the body it faces into the cavity, so the
    // body's volume is the crown's less the abutment's.
    const vtkSmartPointer<vtkPolyData> cavity = innerSurface ? turnedCopy(innerSurface) : nullptr;
    // The raw pointer in this list is held by the cavity variable above, so the turned copy lives
    // until the filter has taken it.
    for (vtkPolyData* piece : {cavity.Get(), outer, buttSurface, wallSurface})
        if (piece)
            appendFilter->AddInputData(piece);
    // With no piece at all the output is an empty surface, so callers of getPolyData still get an
    // object after a rebuild.
    if (appendFilter->GetNumberOfInputConnections(0) == 0)
    {
        output = vtkSmartPointer<vtkPolyData>::New();
        return;
    }
    appendFilter->Update();
    output = vtkSmartPointer<vtkPolyData>::New();
    // The output is an object of its own, so the next run of the long-lived filter refills the
    // filter's result and not the surface already handed out.
    output->ShallowCopy(appendFilter->GetOutput());
}

// Records each input as it was for the geometry just built. An input added to the tests for needed
// updates must be recorded here too; otherwise its difference would remain and force a rebuild at
// each update.
void CementedCrownSolid::saveSnapshots()
{
    abutmentParametersSnapshot = innerSolid->abutmentParameters;
    if (crown)
        crownParametersSnapshot = crown->parameters;
    if (innerMargin)
        innerMarginSnapshot = innerMargin->parameters;
    if (crownMargin)
        crownMarginSnapshot = crownMargin->parameters;
    innerSolid->abutmentParameters.setBaseChanged(false);
    storeTransformParameters();
    if (crownOffsets)
        crownOffsetsSnapshot = *crownOffsets;
    forceUpdate = false;
    lastCounterboreEnabled = counterboreEnabled;
    if (channelEnabled)
    {
        if (innerChannel)
            innerChannel->setModified(false);
        if (outerChannel)
            outerChannel->setModified(false);
    }
}

// Fills thickness with one value per oriented point of the crown, in the same order, so that the
// two can be matched by index. It stays empty without a crown, an inner surface or faces in that
// surface.
void CementedCrownSolid::computeThicknessMap()
{
    thickness.clear();
    if (!innerSurface || !crown)
        return;
    CObj3D inner;
    polyDataToCObj3D(innerSurface, inner);
    if (inner.getFaceList().empty())
        return;
    inner.ensureOctree();
    std::vector<OrientedPoint3> vertices;
    crown->getOrientedPoints(vertices);
    for (const OrientedPoint3& p : vertices)
    {
        Point3 hit;
        double distance = 0.0;
        int triangle = -1;
        // The ray runs against the point's direction, from the crown's outside towards the
        // abutment side.
        const Vector3 direction = -Vector3(p.direction);
        if (inner.intersectRay(p, direction, hit, distance, triangle, false, false, kFar))
            thickness.push_back(p.distance(hit));
        else
        {
            Triplet foot;
            // A ray may miss, for example past the rim of the inner surface. The distance to the
            // closest point stands in, so that each vertex still gets a value.
            inner.closestPoint(p, foot, triangle);
            thickness.push_back(p.distance(foot));
        }
    }
}

// Refreshes only the outer surface, then copies its points into the member list and returns that
// list by value.
std::vector<Point3> CementedCrownSolid::getOuterSurfacePoints()
{
    updateOuterSurface();
    outerSurfacePoints.clear();
    if (outerSurface && outerSurface->GetPoints())
        for (vtkIdType i = 0; i < outerSurface->GetNumberOfPoints(); ++i)
        {
            double x[3];
            outerSurface->GetPoint(i, x);
            outerSurfacePoints.emplace_back(x[0], x[1], x[2]);
        }
    return outerSurfacePoints;
}

// Returns the edge kept by the last computePartialCutback; nothing is recomputed here.
std::vector<Point3> CementedCrownSolid::getCoreEdgeCurve()
{
    return coreEdgePoints;
}

// Like the core edge, as the last computePartialCutback left it.
std::vector<Point3> CementedCrownSolid::getGrooveEdgeCurve()
{
    return grooveEdgePoints;
}

// With a channel, this loop and the outside one both come from outerChannel. With a counterbore,
// the inner cut's points are moved by the part transform to lie on the assembled body.
std::vector<Point3> CementedCrownSolid::getInsideChannelCurve()
{
    update();
    if (channelEnabled)
        return outerChannel ? outerChannel->innerLoop : std::vector<Point3>();
    if (!counterboreEnabled)
        return {};
    std::vector<Point3> loop = innerSolid->counterboreCut->counterborePoints;
    Transformer part;
    computePartTransform(part);
    if (!isIdentity(part, 1e-6))
        for (Point3& p : loop)
            p = transformPoint(part.m, p);
    return loop;
}

// The outer cut's points need no part transform, unlike the inside loop above.
std::vector<Point3> CementedCrownSolid::getOutsideChannelCurve()
{
    update();
    if (channelEnabled)
        return outerChannel ? outerChannel->outerLoop : std::vector<Point3>();
    return counterboreCut->counterborePoints;
}

namespace
{

// Drops x, because the cutback profiles are drawn in the y-z plane and computeCutbackScalars sets
// x to 0 in the same way.
Point3 flat(const Point3& p)
{
    return Point3(0.0, p.y, p.z);
}

Point3 mid(const Point3& a, const Point3& b)
{
    return Point3((a + b) / 2.0);
}

Point3 shifted(const Point3& p, double dy, double dz)
{
    return Point3(p.x, p.y + dy, p.z + dz);
}

Point3 landmark(LSMCrown* crown, int index)
{
    Point3 p(0.0, 0.0, 0.0);
    crown->getControlPointPosition(p, index, false);
    return p;
}

// The control-point count of a partial cutback style; throws for the other styles.
int cutbackPointCount(int style)
{
    // Matches the lists laid by initCutbackControlPoints: start point included, style 2 has three
    // points, style 3 six and style 4 four. Style 4 on a posterior tooth carries a fifth point,
    // and its branch in deriveCutbackOffsets does not use this count.
    static const std::map<int, int> counts{{2, 3}, {3, 6}, {4, 4}};
    const auto it = counts.find(style);
    if (it == counts.end())
        throw std::out_of_range("invalid map<K, T> key");
    return it->second;
}

// Distance, triangle and the behind flag are dropped; hit is to be read only when the result is
// true.
bool castRay(LSMCrown* crown, const Point3& origin, const Vector3& direction, Point3& hit)
{
    double distance = 0.0;
    int triangle = -1;
    bool behind = false;
    return crown->getOctree().intersectRay(origin, direction, hit, distance, triangle, false, behind, false,
                                           kFar);
}

// Difference sequence averaged pairwise: d0, (d_i + d_{i+1}) / 2, last d.
std::vector<Vector3> averagedTangents(const std::vector<Point3>& points)
{
    // Returns as many tangents as there are points: positions 0, 1 and 3 on a line have
    // differences 1 and 2 and give 1, 1.5 and 2. A single point gets a zero vector. The tangents
    // are not normalised.
    std::vector<Vector3> d;
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        d.emplace_back(points[i + 1] - points[i]);
    std::vector<Vector3> out;
    if (d.empty())
    {
        out.assign(points.size(), Vector3(0.0, 0.0, 0.0));
        return out;
    }
    out.push_back(d.front());
    for (std::size_t i = 0; i + 1 < d.size(); ++i)
        out.emplace_back((d[i] + d[i + 1]) / 2.0);
    out.push_back(d.back());
    return out;
}

// Normalised running length along the points.
std::vector<double> runningLength(const std::vector<Point3>& points)
{
    std::vector<double> s(points.size(), 0.0);
    for (std::size_t i = 1; i < points.size(); ++i)
        s[i] = s[i - 1] + points[i].distance(points[i - 1]);
    // Steps of 1 and 3 give 0, 0.25 and 1. When all points coincide, the total is 0 and the
    // division is skipped, so the values stay 0.
    if (!s.empty() && s.back() > 0.0)
        for (double& v : s)
            v /= s.back();
    return s;
}

// The loop of boundary edges whose two points carry a scalar within 1e-6 of 0, as ids and points.
bool extractZeroLoop(vtkPolyData* pd, std::vector<int>& ids, std::vector<Point3>& points)
{
    ids.clear();
    points.clear();
    vtkDataArray* scalars = pd->GetPointData() ? pd->GetPointData()->GetScalars() : nullptr;
    if (!scalars || !pd->GetPolys())
        return false;
    auto marked = [&](vtkIdType id) { return std::fabs(scalars->GetComponent(id, 0)) <= 1e-6; };
    std::map<std::pair<vtkIdType, vtkIdType>, int> edgeUse;
    vtkCellArray* polys = pd->GetPolys();
    vtkIdType n = 0;
    const vtkIdType* cell = nullptr;
    for (polys->InitTraversal(); polys->GetNextCell(n, cell);)
        for (vtkIdType k = 0; k < n; ++k)
        {
            const vtkIdType a = cell[k];
            const vtkIdType b = cell[(k + 1) % n];
            // The smaller id comes first in the key, so the two cells on either side of an edge
            // raise the same counter although they run along it in opposite directions.
            if (marked(a) && marked(b))
                ++edgeUse[std::minmax(a, b)];
        }
    std::map<vtkIdType, std::vector<vtkIdType>> next;
    for (const auto& e : edgeUse)
        if (e.second == 1)
        {
            next[e.first.first].push_back(e.first.second);
            next[e.first.second].push_back(e.first.first);
        }
    if (next.empty())
        return false;
    vtkIdType previous = -1;
    vtkIdType current = next.begin()->first;
    const vtkIdType start = current;
    std::set<vtkIdType> seen;
    // Walks from neighbour to neighbour, starting at the lowest id on the border. Recording
    // visited ids ends the walk when it comes round, and the first point is not repeated at the
    // end.
    while (seen.insert(current).second)
    {
        ids.push_back(static_cast<int>(current));
        double x[3];
        pd->GetPoint(current, x);
        points.emplace_back(x[0], x[1], x[2]);
        vtkIdType following = -1;
        for (vtkIdType candidate : next[current])
            if (candidate != previous && !seen.count(candidate))
            {
                following = candidate;
                break;
            }
        if (following < 0)
            break;
        previous = current;
        current = following;
    }
    (void)start;
    // ids and points keep what was walked even when the result is false for fewer than three
    // points.
    return ids.size() >= 3;
}

} // namespace

// Combines two crowns: the parts of crown with positive values and of cutbackCrown with negative
// values, each measured from its own profile. The second pair of profiles is the first pair
// shifted by shares of the blend radius, which leaves a gap that stitchCutbackBlend fills. If an
// input is missing, the surface is left untouched.
void CementedCrownSolid::computePartialCutback(vtkPolyData* surface)
{
    if (!cutbackCrown || !crown || !crownOffsets || !surface)
        return;
    const bool savedOption = cutbackCrown->morphingOn;
    cutbackCrown->setUpdateOption(true);
    cutbackCrown->update();
    crown->update();
    // Deep copies, because the scalars are replaced below and the crowns' own surfaces must keep
    // theirs.
    vtkSmartPointer<vtkPolyData> cutbackPoly = vtkSmartPointer<vtkPolyData>::New();
    vtkSmartPointer<vtkPolyData> crownPoly = vtkSmartPointer<vtkPolyData>::New();
    if (cutbackCrown->polyData)
        cutbackPoly->DeepCopy(cutbackCrown->polyData);
    if (crown->polyData)
        crownPoly->DeepCopy(crown->polyData);
    bool anyEmpty = false;
    for (int k = 0; k < 4; ++k)
        anyEmpty = anyEmpty || crownOffsets->getControlPoints(k).empty();
    // Lays only lists 0 and 1; deriveCutbackOffsets then sets lists 2 and 3 from them in each run,
    // so it has to come after this.
    if (anyEmpty)
        initCutbackControlPoints(cutbackCrown, crown);
    deriveCutbackOffsets(partialCutbackBlendRadius);
    // l holds the lists from before the fitting and is what the scalars are measured on; f
    // receives the fitted lists, which go back into crownOffsets.
    std::vector<Point3> l[4];
    for (int k = 0; k < 4; ++k)
        l[k] = crownOffsets->getControlPoints(k);
    const double x0 = crownOffsets->getAuxValue5();
    std::vector<Point3> f[4];
    fitCutbackListsToCrown(cutbackCrown, l[0], l[1], f[0], f[1]);
    fitCutbackListsToCrown(crown, l[2], l[3], f[2], f[3]);
    for (int k = 0; k < 4; ++k)
        crownOffsets->setControlPoints(k, f[k]);
    computeCutbackScalars(crown, l[2], l[3], x0, crownPoly);
    computeCutbackScalars(cutbackCrown, l[0], l[1], x0, cutbackPoly);

    vtkSmartPointer<vtkClipPolyData> grooveClip = vtkSmartPointer<vtkClipPolyData>::New();
    grooveClip->SetInputData(cutbackPoly);
    grooveClip->SetValue(0.0);
    // Keeps the cutback crown where the value is at or below 0, whereas the clip of the crown
    // below keeps the other side. Points given the fallback value 10 therefore come from the
    // crown.
    grooveClip->InsideOutOn();
    grooveClip->Update();
    vtkSmartPointer<vtkClipPolyData> coreClip = vtkSmartPointer<vtkClipPolyData>::New();
    coreClip->SetInputData(crownPoly);
    coreClip->SetValue(0.0);
    coreClip->Update();
    vtkPolyData* groovePart = grooveClip->GetOutput();
    vtkPolyData* corePart = coreClip->GetOutput();

    grooveEdgePoints.clear();
    coreEdgePoints.clear();
    std::vector<int> grooveIds;
    std::vector<int> coreIds;
    // The loops are taken from the two parts before they are joined, so the ids are in each part's
    // own numbering.
    extractZeroLoop(groovePart, grooveIds, grooveEdgePoints);
    extractZeroLoop(corePart, coreIds, coreEdgePoints);

    vtkSmartPointer<vtkAppendPolyData> append = vtkSmartPointer<vtkAppendPolyData>::New();
    append->AddInputData(corePart);
    append->AddInputData(groovePart);
    append->Update();
    surface->DeepCopy(append->GetOutput());
    const int coreCount = static_cast<int>(corePart->GetNumberOfPoints());
    // The append places the core's points first, so groove ids move up by the core's point count:
    // with 5000 core points, groove id 12 becomes 5012. Changing the order of the two inputs would
    // break this.
    for (int& id : grooveIds)
        id += coreCount;
    stitchCutbackBlend(surface, coreIds, grooveIds, coreEdgePoints, grooveEdgePoints,
                       partialCutbackBlendRadius);
    cutbackCrown->setUpdateOption(savedOption);
}

// Lays the left and right profiles from the margin's end points and the crown's landmarks, in the
// y-z plane. Both sides end in the same point. Styles outside 2 to 4 leave the offsets as they
// are.
void CementedCrownSolid::initCutbackControlPoints(LSMCrown* cutback, LSMCrown* /*crown*/)
{
    if (!cutback || !crownOffsets || crownStyle < 2 || crownStyle > 4)
        return;
    const XForm m = cutback->getMarginFrame();
    const Point3 L =
        cutback->margin ? m.transformPoint(cutback->margin->getLeftPoint()) : Point3(0.0, 0.0, 0.0);
    const Point3 R =
        cutback->margin ? m.transformPoint(cutback->margin->getRightPoint()) : Point3(0.0, 0.0, 0.0);
    const bool posterior = isPosteriorTooth(cutback->toothNumber);
    const Point3 leftStart(0.0, L.y + 0.5, L.z - 0.5);
    const Point3 rightStart(0.0, R.y + 0.5, R.z - 0.5);
    std::vector<Point3> left{leftStart};
    std::vector<Point3> right{rightStart};
    auto styleTwoTop = [&]()
    {
        Point3 t = flat(landmark(cutback, posterior ? 8 : 17));
        t.z += 0.2;
        if (!posterior)
            t.y -= 0.5;
        return t;
    };
    auto sideOfNine = [&](const Point3& side, int index)
    { return shifted(mid(flat(landmark(cutback, index)), Point3(0.0, side.y + 0.5, side.z)), 0.0, -0.2); };
    if (crownStyle == 2)
    {
        const Point3 t = styleTwoTop();
        // One corner point, at the top's height and the margin point's z, lets the curve turn from
        // the side towards the top.
        left.insert(left.end(), {Point3(0.0, t.y, L.z), t});
        right.insert(right.end(), {Point3(0.0, t.y, R.z), t});
    }
    else if (crownStyle == 3)
    {
        const Point3 t = styleTwoTop();
        const Point3 c = mid(flat(landmark(cutback, 9)), flat(landmark(cutback, 10)));
        const Point3 c1 = shifted(c, -0.7, -0.7);
        const Point3 c2 = shifted(c, -0.7, 0.7);
        const Point3 e = shifted(mid(t, c2), 0.5, 0.0);
        // From the third point on, both lists are the same; the sides differ only in their start
        // and in the point next to it.
        left.insert(left.end(), {sideOfNine(L, 9), c1, c2, e, t});
        right.insert(right.end(), {sideOfNine(R, 10), c1, c2, e, t});
    }
    else
    {
        const Point3 h = shifted(mid(flat(landmark(cutback, 10)), flat(landmark(cutback, 9))), 0.0, -0.5);
        const Point3 b = shifted(flat(landmark(cutback, 0)), -1.0, 0.0);
        Point3 t = landmark(cutback, 3);
        if (posterior)
            t = Point3(0.7 * t + 0.3 * b);
        else
            t.z += 0.2;
        // Flattened only now, after the blend with b, so the end point has x = 0.
        t = shifted(flat(t), -1.0, 0.0);
        left.insert(left.end(), {sideOfNine(L, 9), h});
        right.insert(right.end(), {sideOfNine(R, 10), h});
        if (posterior)
        {
            Point3 g = mid(t, h);
            // An extra point for posterior teeth: its y is halfway between t and h, while its z
            // lies just 0.1 below t, so the curve is led almost straight into the end point.
            g.z = t.z - 0.1;
            left.push_back(g);
            right.push_back(g);
        }
        left.push_back(t);
        right.push_back(t);
    }
    crownOffsets->setControlPoints(0, left);
    crownOffsets->setControlPoints(1, right);
    // The last point was flattened in each style, so this dividing x is 0 after the initial
    // layout; computeCutbackScalars uses it to choose between left and right.
    crownOffsets->setAuxValue5(left.back().x);
}

// Writes lists 2 and 3 as shifted copies of lists 0 and 1, which stay as they are. The shifts are
// mostly shares of x, the blend radius, so a wider blend moves the two profiles further apart.
void CementedCrownSolid::deriveCutbackOffsets(double x)
{
    if (!crownOffsets)
        return;
    const int n = cutbackPointCount(crownStyle);
    std::vector<Point3> lists[2] = {crownOffsets->getControlPoints(0), crownOffsets->getControlPoints(1)};
    const bool posterior =
        isPosteriorTooth(cutbackCrown ? cutbackCrown->toothNumber : (crown ? crown->toothNumber : 0));
    if (!lists[0].empty() && !lists[1].empty())
        for (std::vector<Point3>& list : lists)
        {
            auto change = [&list](int index, double dy, double dz)
            {
                // An index beyond the list is ignored, so a shorter list is shifted as far as it
                // goes.
                if (index >= 0 && static_cast<std::size_t>(index) < list.size())
                    list[static_cast<std::size_t>(index)] =
                        shifted(list[static_cast<std::size_t>(index)], dy, dz);
            };
            const int last = n - 1;
            change(0, 0.0, -0.1);
            if (crownStyle == 2)
            {
                // With x = 1.0 the corner drops by 0.5 in y and the end point by 1.0, so the gap
                // widens towards the end.
                change(1, -x / 2.0, 0.0);
                change(last, -x, 0.0);
            }
            else if (crownStyle == 3)
            {
                change(1, 0.0, -0.3 * x);
                change(2, -0.4 * x, -0.3 * x);
                change(3, -0.4 * x, 0.3 * x);
                change(4, -0.4 * x, 0.3 * x);
                change(last, -x, 0.0);
            }
            else if (posterior)
            {
                change(1, 0.0, -0.3 * x);
                change(2, 0.0, -0.4 * x);
                change(3, 0.0, -0.5 * x);
                change(3, x, -0.7 * x);
            }
            else
            {
                change(1, 0.0, -0.3 * x);
                change(2, 0.0, -0.5 * x);
                change(last, -0.5 * x, -0.5 * x);
            }
        }
    crownOffsets->setControlPoints(2, lists[0]);
    crownOffsets->setControlPoints(3, lists[1]);
}

// Makes the profile's end pass through the target's surface and keeps the points before it in
// order. Unequal lists, or a ray that finds no surface on the way back, give empty results;
// computePartialCutback stores these, and its next run then lays the points anew.
void CementedCrownSolid::fitCutbackListsToCrown(LSMCrown* target, const std::vector<Point3>& leftIn,
                                                const std::vector<Point3>& rightIn,
                                                std::vector<Point3>& fittedLeft,
                                                std::vector<Point3>& fittedRight)
{
    fittedLeft.clear();
    fittedRight.clear();
    if (!target || leftIn.size() < 2 || leftIn.size() != rightIn.size())
        return;
    const std::size_t n = leftIn.size();
    std::vector<Point3> left = leftIn;
    std::vector<Point3> right = rightIn;
    const bool posterior = isPosteriorTooth(target->toothNumber);
    // The direction in which the profile's end enters the crown: along y for style 4 on posterior
    // teeth, otherwise along negative z.
    const Vector3 v = crownStyle == 4 && posterior ? Vector3(0.0, 1.0, 0.0) : Vector3(0.0, 0.0, -1.0);
    Point3 hit;
    if (castRay(target, left.back(), -v, hit))
    {
        // Puts the end 0.2 beyond the surface, against v: with v = (0, 0, -1) and a hit at z =
        // 5.0, the end lies at z = 5.2. If this ray misses, the end stays where it was.
        const Point3 end(hit - 0.2 * v);
        left.back() = end;
        right.back() = end;
    }
    if (!castRay(target, left.back(), v, hit))
        return;
    for (std::vector<Point3>* list : {&left, &right})
    {
        // Two helper points go in before the end, in the same example at z = 4.8 and 4.9. They
        // serve as the limits for the points before them and are dropped again at the end.
        list->insert(list->end() - 1, {Point3(hit + 0.2 * v), Point3(hit + 0.1 * v)});
        std::vector<Point3>& p = *list;
        // Works from p[3] back to p[1], because each limit uses the point just corrected: with y
        // values of 3.0, 2.5 and 3.0 for p[3], p[2] and p[1], the results are 3.0, 3.1 and 3.2.
        auto chainY = [&p]()
        {
            if (p[2].y < p[3].y + 0.1)
                p[2].y = p[3].y + 0.1;
            if (p[1].y < p[2].y + 0.1)
                p[1].y = p[2].y + 0.1;
        };
        if (crownStyle == 2 && p.size() > 2)
        {
            if (p[1].z > p[2].z - 0.1)
                p[1].z = p[2].z - 0.1;
        }
        else if (crownStyle == 4 && posterior && p.size() > 4)
        {
            if (p[3].y < p[4].y + 1.0)
                p[3].y = p[4].y + 1.0;
            chainY();
        }
        else if (crownStyle == 4 && p.size() > 3)
        {
            if (p[2].z > p[3].z - 0.1)
                p[2].z = p[3].z - 0.1;
            chainY();
        }
        else if (crownStyle == 3 && p.size() > 5)
        {
            // The corrections run from the inserted point backwards for the same reason: moving
            // p[4] changes the limit for p[3], and that one the limit for p[2].
            if (p[4].z > p[5].z - 0.1)
                p[4].z = p[5].z - 0.1;
            if (p[4].y > p[5].y)
                p[4].y = p[5].y;
            if (p[3].z > p[4].z - 0.1)
                p[3].z = p[4].z - 0.1;
            if (p[2].z > p[3].z - 0.1)
                p[2].z = p[3].z - 0.1;
            if (p[1].y < p[2].y + 0.1)
                p[1].y = p[2].y + 0.1;
        }
    }
    // Takes the first n - 1 points and the end, which leaves out the two inserted points, so the
    // fitted list is as long as the one that came in.
    fittedLeft.assign(left.begin(), left.begin() + static_cast<std::ptrdiff_t>(n - 1));
    fittedLeft.push_back(left.back());
    fittedRight.assign(right.begin(), right.begin() + static_cast<std::ptrdiff_t>(n - 1));
    fittedRight.push_back(right.back());
}

// Samples the control points as a clamped B-spline at even parameter steps and gives each sample a
// tangent and a normal. An empty list or a count below 2 leaves all three results empty.
void CementedCrownSolid::sampleCutbackProfile(const std::vector<Point3>& list, int count,
                                              std::vector<Point3>& points, std::vector<Vector3>& tangents,
                                              std::vector<Vector3>& normals)
{
    points.clear();
    tangents.clear();
    normals.clear();
    if (list.empty() || count < 2)
        return;
    // The degree drops with the number of points: two points give a straight line, and a single
    // one has no curve, so it is simply repeated.
    const int degree = std::min<int>(2, static_cast<int>(list.size()) - 1);
    if (degree < 1)
    {
        points.assign(static_cast<std::size_t>(count), list.front());
    }
    else
    {
        std::vector<double> knots(list.size() + static_cast<std::size_t>(degree) + 1);
        makeClampedUniformKnots(degree, 1.0, knots);
        std::vector<Point4> control(list.begin(), list.end());
        const NurbsCurve curve(degree, knots, control);
        for (int i = 0; i < count; ++i)
            points.push_back(curve.evaluate(static_cast<double>(i) / (count - 1)));
    }
    tangents = averagedTangents(points);
    // For a tangent (0, ty, tz) this gives (0, -tz, ty), so a profile running along y has its
    // positive side towards z. Reversing the order of the control points would swap the two sides
    // of the clip. The length is not normalised, as only the sign of a dot product is used.
    for (const Vector3& t : tangents)
        normals.push_back(Vector3(1.0, 0.0, 0.0).cross(t));
}

// Gives each point its signed distance to the profile on its side, which the clip filters then cut
// at 0. The profile acts like a sheet drawn out along x, since the point's x only selects left or
// right.
void CementedCrownSolid::computeCutbackScalars(LSMCrown* /*target*/, const std::vector<Point3>& left,
                                               const std::vector<Point3>& right, double x0,
                                               vtkPolyData* polyData)
{
    if (!polyData)
        return;
    const int tooth = cutbackCrown ? cutbackCrown->toothNumber : (crown ? crown->toothNumber : 0);
    const int count = crownStyle == 3 && !isPosteriorTooth(tooth) ? 180 : 140;
    struct Side
    {
        std::vector<Point3> samples;
        std::vector<Vector3> tangents;
        std::vector<Vector3> normals;
        double lowZ = 100.0;
        double lowY = 100.0;
    };
    Side sides[2];
    const std::vector<Point3>* lists[2] = {&left, &right};
    for (int k = 0; k < 2; ++k)
    {
        sampleCutbackProfile(*lists[k], count, sides[k].samples, sides[k].tangents, sides[k].normals);
        for (const Point3& p : *lists[k])
        {
            sides[k].lowZ = std::min(sides[k].lowZ, p.z);
            sides[k].lowY = std::min(sides[k].lowY, p.y);
        }
        // Points more than 1 below the lowest control point in y or z keep the value 10, so the
        // profile's extension cannot cut far away from it.
        sides[k].lowZ -= 1.0;
        sides[k].lowY -= 1.0;
    }
    vtkSmartPointer<vtkDoubleArray> values = vtkSmartPointer<vtkDoubleArray>::New();
    values->SetNumberOfComponents(1);
    const vtkIdType n = polyData->GetNumberOfPoints();
    values->SetNumberOfTuples(n);
    for (vtkIdType i = 0; i < n; ++i)
    {
        double x[3];
        polyData->GetPoint(i, x);
        Point3 p(x[0], x[1], x[2]);
        const Side& side = x0 > p.x ? sides[0] : sides[1];
        double value = 10.0;
        if (!(p.z < side.lowZ || p.y < side.lowY) && !side.samples.empty())
        {
            p.x = 0.0;
            std::size_t best = 0;
            // Compared with squared distances, so it stands for a distance of 100; beyond that the
            // first sample remains the chosen one.
            double bound = 10000.0;
            for (std::size_t s = 0; s < side.samples.size(); ++s)
            {
                const double dy = p.y - side.samples[s].y;
                const double dz = p.z - side.samples[s].z;
                const double d = dy * dy + dz * dz;
                if (d < bound)
                {
                    bound = d;
                    best = s;
                }
            }
            // The distance is to the nearest sample, not to the curve between samples, so the
            // sample count limits how finely the cut follows the profile. With d = (0, 0.3, 0.4)
            // the value is 0.5 or -0.5, depending on the side the normal points to.
            const Vector3 d(p - side.samples[best]);
            const double dotValue = side.normals[best].dot(d);
            value = dotValue == 0.0 ? 0.0 : (dotValue > 0.0 ? d.length() : -d.length());
        }
        values->SetValue(i, value);
    }
    // Makes these values the active scalars, which the clip filters use and which extractZeroLoop
    // looks up to find the cut edge.
    polyData->GetPointData()->SetScalars(values);
}

// Fills the gap between the two cut edges with a strip of columns, each running from a core point
// through seven blend points to a groove point. New points and triangles are added directly to
// result, so the ids must already be in its numbering.
void CementedCrownSolid::stitchCutbackBlend(vtkPolyData* result, const std::vector<int>& coreIdsIn,
                                            const std::vector<int>& grooveIdsIn,
                                            const std::vector<Point3>& corePointsIn,
                                            const std::vector<Point3>& groovePointsIn, double blendRadius)
{
    if (!result || corePointsIn.empty() || groovePointsIn.empty() ||
        coreIdsIn.size() != corePointsIn.size() || grooveIdsIn.size() != groovePointsIn.size())
        return;
    std::vector<int> coreIds = coreIdsIn;
    std::vector<Point3> corePoints = corePointsIn;
    std::vector<int> grooveIds = grooveIdsIn;
    std::vector<Point3> groovePoints = groovePointsIn;
    // Starts the core edge at an end with x not below 0, which fixes the direction of the strip
    // and with it the facing of its triangles. The groove edge is then turned to start near the
    // same end, as the strip would otherwise cross itself.
    if (corePoints.front().x < 0.0)
    {
        std::reverse(coreIds.begin(), coreIds.end());
        std::reverse(corePoints.begin(), corePoints.end());
    }
    if (groovePoints.front().distance(corePoints.front()) > groovePoints.front().distance(corePoints.back()))
    {
        std::reverse(grooveIds.begin(), grooveIds.end());
        std::reverse(groovePoints.begin(), groovePoints.end());
    }
    // Fractions of the total length make two edges of different length and point count comparable.
    const std::vector<double> coreS = runningLength(corePoints);
    std::vector<Vector3> coreT = averagedTangents(corePoints);
    for (Vector3& t : coreT)
        t.normalize();
    const std::vector<double> grooveS = runningLength(groovePoints);

    vtkPoints* pts = result->GetPoints();
    if (!pts)
        return;
    vtkCellArray* polys = result->GetPolys();
    if (!polys)
    {
        vtkSmartPointer<vtkCellArray> fresh = vtkSmartPointer<vtkCellArray>::New();
        result->SetPolys(fresh);
        polys = fresh;
    }
    auto column = [&](std::size_t c, std::size_t g)
    {
        std::vector<Point3> inner;
        insertBlendPoints(corePoints[c], groovePoints[g], blendRadius, coreT[c], 7, inner);
        std::vector<vtkIdType> ids{coreIds[c]};
        // Each column gets fresh inner points, even when its core or groove end is the same as
        // before; only the ends reuse existing ids.
        for (const Point3& p : inner)
            ids.push_back(pts->InsertNextPoint(p.x, p.y, p.z));
        ids.push_back(grooveIds[g]);
        return ids;
    };
    auto triangle = [&](vtkIdType a, vtkIdType b, vtkIdType c)
    {
        const vtkIdType ids[3] = {a, b, c};
        polys->InsertNextCell(3, ids);
    };
    std::size_t c = 0;
    std::size_t g = 0;
    const std::size_t lastC = corePoints.size() - 1;
    const std::size_t lastG = groovePoints.size() - 1;
    std::vector<vtkIdType> previous = column(0, 0);
    while (c < lastC || g < lastG)
    {
        bool coreKept = false;
        bool grooveKept = false;
        if (c == lastC)
        {
            ++g;
            coreKept = true;
        }
        else if (g == lastG || grooveS[g + 1] >= coreS[c + 1])
        {
            ++c;
            grooveKept = true;
        }
        else
        {
            ++g;
            coreKept = true;
        }
        const std::vector<vtkIdType> current = column(c, g);
        for (std::size_t k = 0; k + 1 < current.size(); ++k)
        {
            // One end is shared with the previous column, so the quad there shrinks to a single
            // triangle; two would include one without area. A column has nine ids, so a step adds
            // 15 triangles and not 16.
            if (k == 0 && coreKept)
            {
                triangle(current[0], previous[1], current[1]);
                continue;
            }
            if (k + 2 == current.size() && grooveKept)
            {
                triangle(current.back(), current[k], previous[k]);
                continue;
            }
            triangle(current[k], previous[k], current[k + 1]);
            triangle(previous[k], previous[k + 1], current[k + 1]);
        }
        previous = current;
    }
    // Points and cells were added to the arrays in place, so the poly data has to be told that it
    // changed.
    result->Modified();
}

// Puts count points between a and b on a curve that bulges sideways, perpendicular to both the
// edge's tangent and the line from a to b. The end points are left out, since they already exist
// in the mesh: for a count of 7, s runs from 1/8 to 7/8.
void CementedCrownSolid::insertBlendPoints(const Point3& a, const Point3& b, double blendRadius,
                                           const Vector3& tangent, int count, std::vector<Point3>& points)
{
    const Vector3 v(b - a);
    const Vector3 t = tangent.getNormalized();
    const Vector3 projected(v - t.dot(v) * t);
    const double len = projected.length();
    Vector3 u = t.cross(v);
    u.normalize();
    for (int i = 1; i <= count; ++i)
    {
        const double s = static_cast<double>(i) / (count + 1);
        Point3 p(a + s * v);
        // Ends that lie close together across the tangent get a straight line. The bulge starts
        // from 0 at half the blend radius and stops growing at the full radius: with radius 1.0,
        // the middle is pushed out by 0.05 for a distance of 0.6 and by 0.25 from 1.0 on.
        if (blendRadius / 2.0 < len)
        {
            const double g = std::min(blendRadius, len);
            p = Point3(p + (s - s * s) * 2.0 * (g - blendRadius / 2.0) * u);
        }
        points.push_back(p);
    }
}

} // namespace KTV
