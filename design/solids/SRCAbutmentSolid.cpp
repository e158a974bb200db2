/*
 * Builds a crown solid in stages: the input models are updated, the crown is tessellated, the
 * counterbore is cut when enabled, and the base is added either in the rebuild or later by
 * getSolidMesh. clearChanges keeps copies of the input records, and needsUpdate compares the live
 * records with them. m_baseInMesh says that the rebuild put the base in, baseAppended that
 * getSolidMesh did; together they keep a second copy out. getCylinderSection uses the same state
 * to obtain a mesh without the base.
 */
#include "design/solids/SRCAbutmentSolid.h"

#include "design/models/AnatomicalCrown.h"
#include "design/models/BaseSurface.h"
#include "design/models/Crown.h"
#include "design/models/Margin.h"
#include "design/models/PosteriorCrown.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/CBoreCut.h"
#include "design/solids/MarginSeam.h"
#include "geometry/mesh/MeshClosure.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/vtk/MeshFilters.h"
#include "geometry/vtk/VtkConversions.h"
#include "services/Logger.h"

#include <vtkPolyData.h>

#include <cmath>
#include <mutex>

namespace KTV
{

namespace
{

const char* const kClassName = "SRCAbutmentSolid";

// Includes the hex rotation, which the frame built in getCylinderSection leaves out.
Transformer placementOf(const TransformParameters& t)
{
    Transformer out;
    makePoiTransformRotated(t.getCenterFl(), t.getCenterMd(), t.getAngleFl(), t.getAngleMd(),
                            t.getHexRotation(), out);
    return out;
}

} // namespace

SRCAbutmentSolid::SRCAbutmentSolid()
    : polyData(vtkSmartPointer<vtkPolyData>::New()),
      m_logger(std::make_shared<Logger>("morvane.models.srcabutmentsolid"))
{
    cut = std::make_unique<CBoreCut>();
}

SRCAbutmentSolid::~SRCAbutmentSolid() = default;

// A mesh already counted through another holder adds nothing here: insert reports in second
// whether the address is new to the set.
std::size_t SRCAbutmentSolid::byteSize(std::unordered_set<const void*>& counted) const
{
    std::size_t bytes = 0;
    if (solidMesh && counted.insert(solidMesh.get()).second)
        bytes += solidMesh->byteSize();
    return bytes + polyDataByteSize(polyData, counted);
}

int SRCAbutmentSolid::update()
{
    return updateLocked(*m_logger, kClassName);
}

// Compares by value with the copies clearChanges took, so an edit made directly on a base or crown
// record is noticed without any call to this object. A model that is not set is skipped.
bool SRCAbutmentSolid::needsUpdate()
{
    if (dirty || offsets.isModified() || abutmentParameters.isBaseChanged())
        return true;
    if (base && (base->abutmentParameters.isBaseChanged() || base->abutmentParameters != abutmentParameters))
        return true;
    if (crown && (crown->needsUpdate() || crown->parameters != crownParameters))
        return true;
    if (margin && margin->changedSince(marginParameters))
        return true;
    return transformChanged();
}

// The models are updated first because the tessellation, the cut and the base mesh read them.
// computed stays false until clearChanges, which is how getSolidMesh recognises a rebuild that did
// not finish.
void SRCAbutmentSolid::recompute()
{
    if (margin)
        margin->update();
    if (base)
        base->update();
    if (crown)
        crown->update();

    solidMesh = std::make_unique<TriangleMesh>();
    computed = false;
    baseAppended = false;
    m_baseInMesh = false;
    if (crown)
        crown->tessellate(*solidMesh, resolution.NumMarginPoints, resolution.NumCoreProfilePoints);

    if (resolution.cutEnabled)
    {
        applyCutParameters();
        // Without a crown both points are the origin, so the cut direction becomes the zero
        // vector.
        const Point3 a = crown ? crown->getSurfacePoint2() : Point3(0.0, 0.0, 0.0);
        const Point3 b = crown ? crown->getSurfacePoint1() : Point3(0.0, 0.0, 0.0);
        cut->counterbore = counterbore;
        cut->setTransformParameters(getTransformSource());
        cut->cutDirection = Vector3(a - b);
        cut->heightLimitEnabled = false;
        cut->heightLimit = b.z;
        cut->coreMesh = solidMesh.get();
        TriangleMesh* result = cut->computeCut();
        // The borrowed pointer is dropped before the next line frees the mesh it refers to. The
        // copy of the result is complete before that mesh goes.
        cut->coreMesh = nullptr;
        solidMesh = std::make_unique<TriangleMesh>(*result);
        // A failed cut does not stop the build: its mesh is kept, and its violation point and text
        // become this solid's.
        if (!cut->valid)
        {
            setViolationPoint(cut->getViolationPoint());
            setViolationText(cut->getViolationText());
            valid = false;
        }
    }

    if (includeBase)
    {
        TriangleMesh baseMesh;
        buildBaseMesh(baseMesh);
        // The triangle count before the append marks where the base's faces begin, so the
        // stitching can tell the two sides of the seam apart.
        const int baseStart = solidMesh->getNumberOfTriangles();
        solidMesh->append(baseMesh);
        stitchOpenLoops(*solidMesh, baseStart, kMarginSeamGap);
        m_baseInMesh = true;
    }
    if (makePolyData)
        updatePolyData();
}

// The base's record is copied before setBaseChanged, since the copy may bring a set flag with it.
void SRCAbutmentSolid::clearChanges()
{
    offsets.setModified(false);
    if (base)
        abutmentParameters = base->abutmentParameters;
    if (crown)
        crownParameters = crown->parameters;
    if (margin)
        marginParameters = margin->parameters;
    abutmentParameters.setBaseChanged(false);
    dirty = false;
    computed = true;
}

TriangleMesh* SRCAbutmentSolid::getSolidMesh()
{
    std::lock_guard<std::mutex> lock(updateMutex());
    // A base added by an earlier call, or a mesh whose rebuild never reached clearChanges, rules
    // out reuse, so either one forces a rebuild.
    if (baseAppended || (solidMesh && !computed))
        dirty = true;
    updateUnlocked(*m_logger, kClassName);
    baseAppended = false;
    // Keeps the returned pointer non-null and gives the append below a mesh to work on.
    if (!solidMesh)
        solidMesh = std::make_unique<TriangleMesh>();
    // A rebuild with includeBase already carries the base; a second copy would double the base
    // in the milling mesh.
    if (!m_baseInMesh)
    {
        TriangleMesh baseMesh;
        buildBaseMesh(baseMesh);
        const int baseStart = solidMesh->getNumberOfTriangles();
        solidMesh->append(baseMesh);
        stitchOpenLoops(*solidMesh, baseStart, kMarginSeamGap);
        baseAppended = true;
    }
    return solidMesh.get();
}

vtkSmartPointer<vtkPolyData> SRCAbutmentSolid::getPolyData()
{
    return accessUpdated(*m_logger, kClassName, [this] { return polyData; });
}

// Works on a copy, so the lock covers only the update and the copying, and the solid's own mesh
// keeps its coordinates.
void SRCAbutmentSolid::getCylinderSection(std::vector<Point3>& out, double radius)
{
    out.clear();
    TriangleMesh copy;
    Transformer frame;
    {
        std::lock_guard<std::mutex> lock(updateMutex());
        const bool withBase = includeBase;
        if (withBase)
        {
            // Makes the rebuild leave the base out. The setting is restored below while
            // m_baseInMesh stays false, so a later getSolidMesh adds the base itself.
            includeBase = false;
            dirty = true;
        }
        updateUnlocked(*m_logger, kClassName);
        // Still set here only if the update above rebuilt nothing, since recompute clears it. The
        // mesh then holds a base from getSolidMesh, and a second rebuild removes it.
        if (baseAppended)
            dirty = true;
        updateUnlocked(*m_logger, kClassName);
        baseAppended = false;
        if (solidMesh)
            copy = *solidMesh;
        includeBase = withBase;
        if (const TransformParameters* t = cut->getTransformSource())
            makePoiTransform(t->getCenterFl(), t->getCenterMd(), t->getAngleFl(), t->getAngleMd(), frame);
        else
            makePoiTransform(0.0, 0.0, 90.0, 90.0, frame);
    }
    copy.transform(frame);
    // The values are zero on the cylinder, so the contour at 0.0 is the section.
    copy.addVertexData(AbutmentSolid::radialDistances(copy.vertexList(), Point3(0.0, 0.0, 0.0), radius));
    std::vector<Point3> second;
    if (!contourMesh(copy, 0.0, true, out, second) || out.empty())
        out.clear();
}

std::vector<Point3> SRCAbutmentSolid::getCrownCurvePoints()
{
    return accessUpdated(*m_logger, kClassName,
                         [this]
                         {
                             crownCurve = crown ? crown->sampleCurve(80) : std::vector<Point3>();
                             return crownCurve;
                         });
}

// Reads the crown as it stands, without updating the solid. A is surface point 1 and B surface
// point 2, the pair whose difference gives the cut direction.
Point3 SRCAbutmentSolid::getCrownPointA()
{
    return crown ? crown->getSurfacePoint1() : Point3(0.0, 0.0, 0.0);
}

Point3 SRCAbutmentSolid::getCrownPointB()
{
    return crown ? crown->getSurfacePoint2() : Point3(0.0, 0.0, 0.0);
}

Point3 SRCAbutmentSolid::getCrownPointC()
{
    return crown ? crown->getSurfacePoint3() : Point3(0.0, 0.0, 0.0);
}

Point3 SRCAbutmentSolid::getCrownPointD()
{
    return crown ? crown->getSurfacePoint4() : Point3(0.0, 0.0, 0.0);
}

// The posterior cast is tried first, so a crown that passed both casts would give its occlusal
// point.
Point3 SRCAbutmentSolid::getCrownFirstReferencePoint()
{
    if (auto* posterior = dynamic_cast<PosteriorCrown*>(crown))
        return posterior->getLeftOcclusalPoint();
    if (auto* anatomical = dynamic_cast<AnatomicalCrown*>(crown))
        return anatomical->getLandmark1();
    return crown ? crown->getFossaPoint() : Point3(0.0, 0.0, 0.0);
}

Point3 SRCAbutmentSolid::getCrownLastReferencePoint()
{
    if (auto* posterior = dynamic_cast<PosteriorCrown*>(crown))
        return posterior->getRightOcclusalPoint();
    if (auto* anatomical = dynamic_cast<AnatomicalCrown*>(crown))
        return anatomical->getLandmark2();
    return crown ? crown->getFossaPoint() : Point3(0.0, 0.0, 0.0);
}

// Without a base, default transform parameters stand in for its placement.
void SRCAbutmentSolid::getBaseToSolidTransform(Transformer& out)
{
    const TransformParameters* baseSource = base ? base->getTransformSource() : nullptr;
    Transformer tb = baseSource ? placementOf(*baseSource) : placementOf(TransformParameters());
    Transformer ts;
    getTransform().toTransformer(ts);
    // inverse(inverse(Tb) x Ts) = inverse(Ts) x Tb.
    tb.invert();
    out.multiply(tb, ts);
    out.invert();
}

// The comparison has to come before the assignment; setting equal values then causes no rebuild.
void SRCAbutmentSolid::setResolution(const AbutmentSolidResolutionParameters& parameters)
{
    if (parameters != resolution)
        dirty = true;
    resolution = parameters;
    applyCutParameters();
}

// Edits a copy of the whole record, so the other settings survive and setResolution can still see
// the difference.
void SRCAbutmentSolid::setToolCut(bool enabled, double toolRadius)
{
    AbutmentSolidResolutionParameters next = resolution;
    next.ToolCut = enabled;
    next.toolRadius = toolRadius;
    setResolution(next);
}

void SRCAbutmentSolid::setTopCut(bool enabled, double topCutWidth)
{
    AbutmentSolidResolutionParameters next = resolution;
    next.TopCut = enabled;
    next.TopCutWidth = topCutWidth;
    setResolution(next);
}

void SRCAbutmentSolid::applyCutParameters()
{
    if (!cut)
        return;
    cut->setCutParameters(resolution.ToolCut, resolution.toolRadius, resolution.TopCut, 4.0, 2.0,
                          resolution.TopCutWidth, resolution.TopCutHeight, resolution.wallRowCount,
                          resolution.counterboreFairing);
}

void SRCAbutmentSolid::buildBaseMesh(TriangleMesh& mesh)
{
    if (!base)
        return;
    TriangleMesh own;
    base->getSurfaceMesh(own, 0, 0);
    Transformer move;
    getBaseToSolidTransform(move);
    // Skipping a near-identity move leaves the vertices exactly as the base gave them.
    if (!isIdentity(move, 1e-6))
        own.transform(move);
    mesh.append(own);
    m_logger->debug("total base mesh #triangles = " + std::to_string(own.getNumberOfTriangles()));
}

// A new object is made instead of refilling the old one, so references handed out earlier do not
// follow later rebuilds.
void SRCAbutmentSolid::updatePolyData()
{
    resetPolyData(polyData);
    polyData = vtkSmartPointer<vtkPolyData>::New();
    if (solidMesh)
        triangleMeshToPolyData(*solidMesh, polyData);
    polyData->Modified();
}

} // namespace KTV
