/*
 * Builds a crown surface from a statistical tooth model and keeps it in step with its placement,
 * the user's edits and the crown record. Mean shape, modes and coefficients give the shape mesh;
 * placement, morph-point warp, margin snap and offsets follow, and getMesh() picks which result
 * counts as current. Edits mostly raise flags and notify the listeners, and update() later
 * rebuilds under the update mutex and writes measurements back to the record. A parametric partner
 * crown answers what the mesh cannot. Control points can be asked for once initialise() has filled
 * the morph-point list.
 */
#include "design/lsmcrown/LSMCrown.h"

#include "design/features/CObj3DWarpThread.h"
#include "design/lsmcrown/LSMCrownData.h"
#include "design/lsmcrown/Nnls.h"
#include "design/lsmcrown/SurfaceTexture.h"
#include "design/models/AnteriorCrown.h"
#include "design/models/Margin.h"
#include "design/models/PosteriorCrown.h"
#include "design/models/TemplateTypeConverter.h"
#include "editor/base/NotifyEventCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/bus/DesignFlags.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/octree/Octree.h"
#include "geometry/transforms/PointRegistration.h"
#include "geometry/vocabulary/PointVector.h"
#include "geometry/vtk/VtkConversions.h"
#include "services/Config.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>
#include <vtkPolyDataNormals.h>

#include <cblas.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <locale>
#include <sstream>
#include <stdexcept>

namespace KTV
{

namespace
{

// A Boolean of section "AnatomicalCrownModel"; fallback when the item is missing.
bool setting(const char* name, bool fallback)
{
    // An item that is present but holds another word, such as "no" or "2", gives false; the
    // fallback is used only when the lookup throws. Lower-casing first lets "YES" and "True" count
    // as well.
    try
    {
        std::string value = Config::getString("AnatomicalCrownModel", name);
        toLower(value);
        return value == "yes" || value == "true" || value == "on" || value == "1";
    }
    catch (const std::exception&)
    {
        return fallback;
    }
}

// y += A x with A rows x cols, column-major.
void multiply(const double* a, int rows, int cols, const double* x, double* y)
{
    // BLAS demands a leading dimension of at least one, so an empty matrix returns before the call
    // and leaves y unchanged.
    if (rows <= 0 || cols <= 0)
        return;
    cblas_dgemv(CblasColMajor, CblasNoTrans, rows, cols, 1.0, a, rows, x, 1, 1.0, y, 1);
}

// y += A^T x with A rows x cols, column-major.
void multiplyTransposed(const double* a, int rows, int cols, const double* x, double* y)
{
    if (rows <= 0 || cols <= 0)
        return;
    cblas_dgemv(CblasColMajor, CblasTrans, rows, cols, 1.0, a, rows, x, 1, 1.0, y, 1);
}

// points[i] = m (xyz[3 i], xyz[3 i + 1], xyz[3 i + 2], 1) in one pass, the same sums in the same order
// as copying the coordinates and then calling CObj3D::transform.
void placeCoordinates(const double* xyz, const XForm& m, std::vector<Point3>& points)
{
    // The matrix entries are read once into a local array, row by row, so the loop over the points
    // makes no accessor calls. The size of points sets the count, and xyz must hold three values
    // for each of them; nothing checks that here.
    double r[12];
    for (unsigned i = 0; i < 3; ++i)
        for (unsigned j = 0; j < 4; ++j)
            r[4 * i + j] = m.at(i, j);
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        const double x = xyz[3 * i], y = xyz[3 * i + 1], z = xyz[3 * i + 2];
        Point3& p = points[i];
        p.x = r[0] * x + r[1] * y + r[2] * z + r[3];
        p.y = r[4] * x + r[5] * y + r[6] * z + r[7];
        p.z = r[8] * x + r[9] * y + r[10] * z + r[11];
    }
}

// The steady clock does not jump when the system time is adjusted, so the result cannot turn
// negative.
double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The pointer comes in by reference and is set to null, so releasing it a second time, as the
// destructor may do after reinitialise(), deletes null, which does nothing.
void freeArray(double*& array)
{
    delete[] array;
    array = nullptr;
}

// Entry of control point index: through the mirror table for a mirrored crown and index < 23.
std::int32_t mirroredEntry(bool mirrored, std::int32_t index)
{
    // An index outside 0 to 22 passes unchanged, so added morph points from 23 on keep their own
    // entry and a negative index reaches the caller's range check.
    return mirrored && index >= 0 && index < 23 ? LSMCrown::mirrorTable[index] : index;
}

double distance(const Point3& a, const Point3& b)
{
    const double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Teeth 1-8 and 17-24 have model data of their own; the others use their partner's, mirrored.
bool hasOwnModelData(int tooth)
{
    return (tooth >= 1 && tooth <= 8) || (tooth >= 17 && tooth <= 24);
}

// The model steps after a shape change: reconstruction, then (unless the crown only follows the
// model, mode 1) the morph-point warp, the margin snapping while morphing is on, and the offsets.
void runModelSteps(LSMCrown& crown)
{
    // Reconstruction goes first because it overwrites the shape mesh. The offsets go last because
    // applyOffsets() copies whatever mesh getMesh() picks at that moment and pushes its vertices
    // along their normals.
    crown.reconstruct();
    if (crown.mode == 1)
        return;
    crown.applyMorphPoints();
    if (crown.morphingOn)
        crown.snapMargin();
    crown.applyOffsets(true);
}

// Box refinement of the placement from the crown offsets and the bounds (lo, hi): per axis the
// extent shrinks by the offsets of both sides and shifts by half their difference.
void computeBox(const CrownOffsetParameters& o, const Triplet& lo, const Triplet& hi, double* boxScale,
                double* boxShift)
{
    // Example for x from -4 to 4, scaled about 0, with a left offset of 0.5 and a right one of
    // 0.3: the scale is (8 - 0.8) / 8 = 0.9 and the shift 0.1, so the sides land at -3.5 and 3.7.
    // The occlusal offset enters both rows, which moves the low-y end in by the full offset and
    // leaves the other end in place. The extent must not be zero on any axis.
    const double F = o.getOffsetFacial(), Li = o.getOffsetLingual(), L = o.getOffsetLeft(),
                 R = o.getOffsetRight(), O = o.getOffsetOcclusal();
    const double total[3] = {L + R, O, F + Li};
    const double asymmetry[3] = {L - R, O, F - Li};
    for (int k = 0; k < 3; ++k)
    {
        boxScale[k] = (hi[k] - lo[k] - total[k]) / (hi[k] - lo[k]);
        boxShift[k] = 0.5 * asymmetry[k];
    }
}

// Per-axis weights of the box shift at p: anterior teeth fade the z shift in from the occlusal end.
void boxShiftWeights(bool anterior, const Point3& p, const Triplet& lo, const Triplet& hi, double* w)
{
    // For an anterior tooth the z weight is 0 at the lowest y, 0.5 a quarter of the way up and 1
    // at the highest y. The point p must come from the mesh that gave the bounds: a y below lo
    // would put a negative number under the root.
    w[0] = 1.0;
    w[1] = 1.0;
    w[2] = anterior ? std::sqrt((p.y - lo[1]) / (hi[1] - lo[1])) : 1.0;
}

// The model work arrays of the crown.
void freeArrays(LSMCrown& crown)
{
    freeArray(crown.meanShape);
    freeArray(crown.shapeOffset);
    freeArray(crown.pcaModes);
    freeArray(crown.clusterCentres);
    freeArray(crown.displacedCentres);
    freeArray(crown.centreBias);
    freeArray(crown.displacedCentreBias);
}

// The current-mesh vertex of control point index (mirror table applied).
Point3 controlPoint(LSMCrown& crown, std::int32_t index)
{
    // Throws std::out_of_range when the morph-point list has no such entry, as it does while no
    // model data is loaded.
    Point3 out;
    crown.getControlPointPosition(out, index, false);
    return out;
}

} // namespace

// Sets the defaults, reads the switches from the configuration and loads the model data, throwing
// when the load fails. With skipInitialisation the load is left to a later reinitialise().
LSMCrown::LSMCrown(std::int32_t toothNumber, std::int32_t method, std::int32_t mode, bool skipInitialisation)
    : AnatomicalCrown(toothNumber, method), mode(mode)
{
    m_logger = std::make_shared<Logger>("morvane.models.lsmcrown");
    bottomParameters.setBridgeToothBottomIndentFacial(0.5);
    bottomParameters.setBridgeToothBottomIndentMd(0.2);
    bottomParameters.setBridgeToothBottomIndentLingual(0.0);
    bottomParameters.setBridgeToothBottomExtentFacial(0.55);
    bottomParameters.setBridgeToothBottomExtentLingual(0.55);
    bottomParameters.setBridgeToothBottomExtentMd(0.45);
    keepWidthFixed = setting("KeepWidthFixed", false);
    morphingEnabled = setting("EnableMorphing", true);
    customMorphingEnabled = setting("EnableCustomMorphing", true);
    visualizeBase = setting("VisualizeDovrenBase", false);
    // A mode 1 crown runs neither the warp nor the margin snap in runModelSteps(), so morphing
    // starts switched off.
    if (mode == 1)
        morphingOn = false;
    resetPlacement();
    if (!skipInitialisation && !initialise())
        throw std::runtime_error("failed to initialize ACM");
    // Scale 1 and shift 0 are the neutral box: in applyPlacement() the centroid then cancels out
    // and only the plain scale and shift remain.
    for (int k = 0; k < 3; ++k)
    {
        boxShift[k] = 0.0;
        boxScale[k] = 1.0;
    }
}

LSMCrown::~LSMCrown()
{
    releaseBuffers();
}

// Rebuilds the crown if something changed and returns 0 in either case. The lock is a plain
// std::mutex held until the end, so code reached from here, listeners included, must not call
// update(), companion() or computeTexture() on the same crown, which take the same mutex.
int LSMCrown::update()
{
    std::lock_guard<std::mutex> lock(updateMutex());
    // Committed under the lock: the solver and the GUI thread update the same crown.
    commitDisplacementSet();
    if (needsUpdate())
    {
        ++updateCount;
        crownDistanceStale = true;
        cementedDistanceStale = true;
        m_offsetsOrShouldersChanged = true;
        if (partner)
        {
            partner->setTransformParameters(getTransformSource());
            partner->update();
        }
        if (mode == 0)
        {
            // The shape values must be worked into the model arrays before the crown update runs,
            // since reconstruct() only reads those arrays and never looks at the record's weights.
            if (shapeWeightsChanged)
                applyShapeValues();
            // The crown update takes no lock of its own; it runs computePolyData.
            Crown::update();
            notifyListeners();
        }
        else if (mode == 1)
        {
            if (firstUpdateDone)
                applyDisplayOptions();
            else
            {
                // The first update of a mode 1 crown builds the surface and stores its x extent in
                // initialWidth. Later ones go through applyDisplayOptions(), which does not
                // reconstruct.
                computePolyData();
                Triplet lo;
                Triplet hi;
                placedMesh.getBounds(lo, hi);
                initialWidth = hi[0] - lo[0];
                placedMesh.ensureOctree();
                firstUpdateDone = true;
            }
        }
        // The measurements go in through the record's setters, which can mark it as modified. The
        // mark is therefore cleared afterwards; in the other order the crown's own output could
        // pass for new input at the next update.
        writeMeasurements();
        parameters.setModified(false);
        valid = true;
    }
    else if (m_flag2 && m_offsetsOrShouldersChanged && !secondMargin)
    {
        // No shape change is pending here, so the shoulder warp and the display surface are redone
        // without a reconstruction.
        warpShoulder();
        refreshPolyData();
    }
    return 0;
}

bool LSMCrown::needsUpdate()
{
    // These flags catch edits that the base crown's own test may not see. computePolyData() clears
    // morphingChanged, shapeWeightsChanged and m_flag4, so a finished rebuild does not ask for
    // another one.
    return Crown::needsUpdate() || morphingChanged || shapeWeightsChanged || m_flag4;
}

void LSMCrown::setCrownParameters(const CrownParameters& p)
{
    m_logger->debug("LSMCrown: setting crown parameters...");
    parameters.assign(p);
    if (partner)
        partner->setCrownParameters(p);
}

void LSMCrown::setMargin(Margin* newMargin)
{
    m_logger->debug("LSMCrown: setting margin model...");
    // The margin is held by plain pointer and must stay alive for as long as it is set here. Its
    // transform is copied, so a later change of the margin's transform needs a new call; with a
    // null margin, or one without a transform, the former marginTransform stays.
    margin = newMargin;
    if (newMargin && newMargin->getTransformSource())
        marginTransform = *newMargin->getTransformSource();
    if (partner && partner->margin != newMargin)
        partner->setMargin(newMargin);
}

double LSMCrown::getWidthFL()
{
    // Both extents come from the record, where writeMeasurements() stores them for an anterior
    // crown, so the width is as fresh as the last update().
    if (anterior)
        return parameters.getFacialExtent() + parameters.getLingualExtent();
    return parameters.getContactWidthFl();
}

// The questions the mesh cannot answer go to the parametric companion, which shares the record,
// the margin and the placement and is brought up to date with this crown.
Crown& LSMCrown::companion()
{
    if (!partner)
        throw std::runtime_error("LSMCrown: no parametric companion before the shape data is loaded");
    // The companion's inputs (the record, the margin, the placement) are this crown's, and its update
    // reads nothing of the mesh: it is brought up to date alone, as this crown's update would, and
    // the mesh is left to whoever asks for it (a margin fit's evaluations ask only for the angles).
    std::lock_guard<std::mutex> lock(updateMutex());
    partner->setTransformParameters(getTransformSource());
    partner->update();
    return *partner;
}

double LSMCrown::getEmergenceAngle(double u)
{
    return companion().getEmergenceAngle(u);
}

Point3 LSMCrown::getFacialCuspTip()
{
    return controlPoint(*this, 0);
}

// Control point 0 serves this question as well as getFacialCuspTip().
Point3 LSMCrown::getFirstReferencePoint()
{
    return controlPoint(*this, 0);
}

Point3 LSMCrown::getLingualCuspTip()
{
    return controlPoint(*this, 4);
}

Point3 LSMCrown::getFossaPoint()
{
    return controlPoint(*this, 3);
}

Point3 LSMCrown::getLeftContactPoint()
{
    return controlPoint(*this, 9);
}

Point3 LSMCrown::getRightContactPoint()
{
    return controlPoint(*this, 10);
}

Point3 LSMCrown::getLandmark1()
{
    // Index 0 stands for a contact not chosen yet, so the default is filled in before the vertex
    // is read. Vertex 0 can therefore not be kept as a contact of the user's choice.
    if (parameters.getContactIndexLeft() == 0)
        setDefaultContacts(true, false);
    Point3 out;
    getVertex(out, parameters.getContactIndexLeft(), false);
    return out;
}

Point3 LSMCrown::getLandmark2()
{
    if (parameters.getContactIndexRight() == 0)
        setDefaultContacts(false, true);
    Point3 out;
    getVertex(out, parameters.getContactIndexRight(), false);
    return out;
}

Point3 LSMCrown::getFacialContactPoint()
{
    return controlPoint(*this, 7);
}

Point3 LSMCrown::getLingualContactPoint()
{
    return controlPoint(*this, 8);
}

double LSMCrown::getMinimumRadius()
{
    return companion().getMinimumRadius();
}

Point3 LSMCrown::getSurfacePoint1()
{
    return controlPoint(*this, 1);
}

Point3 LSMCrown::getSurfacePoint2()
{
    return controlPoint(*this, 2);
}

Point3 LSMCrown::getSurfacePoint3()
{
    return controlPoint(*this, 5);
}

Point3 LSMCrown::getSurfacePoint4()
{
    return controlPoint(*this, 6);
}

// From here to getLandmark14() the control points run on from 11 to 22, the last entry that the
// mirror table covers.
Point3 LSMCrown::getLandmark3()
{
    return controlPoint(*this, 11);
}

Point3 LSMCrown::getLandmark4()
{
    return controlPoint(*this, 12);
}

Point3 LSMCrown::getLandmark5()
{
    return controlPoint(*this, 13);
}

Point3 LSMCrown::getLandmark6()
{
    return controlPoint(*this, 14);
}

Point3 LSMCrown::getLandmark7()
{
    return controlPoint(*this, 15);
}

Point3 LSMCrown::getLandmark8()
{
    return controlPoint(*this, 16);
}

Point3 LSMCrown::getLandmark9()
{
    return controlPoint(*this, 17);
}

Point3 LSMCrown::getLandmark10()
{
    return controlPoint(*this, 18);
}

Point3 LSMCrown::getLandmark11()
{
    return controlPoint(*this, 19);
}

Point3 LSMCrown::getLandmark12()
{
    return controlPoint(*this, 20);
}

Point3 LSMCrown::getLandmark13()
{
    return controlPoint(*this, 21);
}

Point3 LSMCrown::getLandmark14()
{
    return controlPoint(*this, 22);
}

// The shape comes from the model, not from the record's values: no limit of the parametric crowns
// applies, so the copy is unchanged.
bool LSMCrown::clampParameters(CrownParameters& out, std::string& report)
{
    report.clear();
    out.assign(parameters);
    return false;
}

void LSMCrown::tessellate(TriangleMesh& out, int, int)
{
    // The two integer arguments are ignored, because the triangles are fixed by the mesh. The
    // surface is computed only if there is none yet; pending edits are not worked in here, so a
    // caller who needs them calls update() first.
    if (!polyData)
        computePolyData();
    TriangleMesh converted;
    polyDataToTriangleMesh(polyData, converted);
    // The output keeps vertices and triangles only, no per-vertex data.
    out.clear();
    out.setVertices(converted.vertexList());
    const std::vector<int>& indices = converted.indexList();
    // The test on k + 2 drops an incomplete triple at the end of the index list.
    for (std::size_t k = 0; k + 2 < indices.size(); k += 3)
        out.addTriangle(indices[k], indices[k + 1], indices[k + 2]);
}

// The statistical crown is a mesh: it has no NURBS surfaces.
std::vector<NurbsSurf> LSMCrown::computeSurfaces()
{
    return {};
}

// Produces the display surface, running the model steps first unless geometryCurrent says that an
// edit has just run them. moveControlPoints(), scaleAlong(), smoothAt() and resetDisplacements()
// set that flag to save a second run; it is cleared here, so it holds for one call and the next
// change reconstructs again.
void LSMCrown::computePolyData()
{
    const auto start = std::chrono::steady_clock::now();
    if (!geometryCurrent)
    {
        runModelSteps(*this);
        // With morphing on, each run of the model steps can move the lower edge, so the closed
        // bottom is rebuilt each time. With morphing off it is built only after the first update
        // and while bottomBuilt is unset.
        if (closedBottom && (morphingOn || (firstUpdateDone && !bottomBuilt)))
            buildBottom();
    }
    refreshPolyData();
    m_flag4 = false; // geometry dirty
    geometryCurrent = false;
    morphingChanged = false;
    shapeWeightsChanged = false;
    (void)getMarginFrame();
    if (m_logger->isDebugEnabled())
        m_logger->debug("LSMCrown::computePolyData() time: " + toString(secondsSince(start)) + " sec.");
}

void LSMCrown::setDisplacementsSuspended(bool suspended)
{
    // Nothing is recomputed here. The next applyOffsets() reads the flag and then applies the
    // normal offsets without the displacement set.
    displacementsSuspended = suspended;
}

// Takes one of four routes. Outside landmark mode the shape is warped and the model refitted to
// it; in landmark mode the call scales the crown, picks a new contact vertex, or edits morph
// points. The lists pair up by index, and the scale and contact routes read just the first pair.
// An empty list changes nothing.
void LSMCrown::moveControlPoints(const std::vector<Point3>& from, const std::vector<Point3>& to, bool force,
                                 bool contactMode, bool scaleMode)
{
    if (from.empty() || to.empty())
        return;
    // Model move: a radial-basis warp of the shape with the boundary (every 40th vertex) and the
    // morph points away from the sources held, then a coefficient fit.
    auto modelMove = [this](std::vector<Point3> sources, std::vector<Point3> targets)
    {
        // The number of real sources is kept before the fixed points are appended, so that the
        // distance test below compares the morph points with the moved points alone.
        const std::size_t moved = sources.size();
        for (std::size_t k = 0; k < boundaryLoop.size(); k += 40)
        {
            const std::int32_t v = boundaryLoop[k];
            if (v < 0 || static_cast<std::size_t>(v) >= shapeMesh.points.size())
                continue;
            // A pair with equal source and target tells the warp to hold that vertex where it is.
            sources.push_back(shapeMesh.points[static_cast<std::size_t>(v)]);
            targets.push_back(shapeMesh.points[static_cast<std::size_t>(v)]);
        }
        refreshMorphAnchors();
        for (const MorphPoint& entry : morphPoints)
        {
            // The anchor is the entry's vertex in the shape mesh.
            if (entry.vertexId < 0 || static_cast<std::size_t>(entry.vertexId) >= shapeMesh.points.size())
                continue;
            const Point3 anchor = shapeMesh.points[static_cast<std::size_t>(entry.vertexId)];
            bool far = true;
            // A morph point closer than 0.1 to a moved point is not held. Holding it would ask
            // nearly the same place to move and to stay, which bends the warp sharply.
            for (std::size_t k = 0; k < moved && far; ++k)
                far = distance(anchor, sources[k]) >= 0.1;
            if (far)
            {
                sources.push_back(anchor);
                targets.push_back(anchor);
            }
        }
        const std::vector<double> widths(sources.size(), 16.0);
        std::vector<Point3> coefficients;
        computeWarpCoefficients(sources, targets, coefficients, widths, true, false);
        shapeMesh.warp(coefficients, sources, {}, widths, 0.1, true, false);
        // solveCoefficients() compares in the model's own frame, so the warped mesh goes back
        // through the inverse of modelToCrown first. Without this step the fit would take the
        // frame change for a change of shape.
        shapeMesh.transform(XForm(!modelToCrown));
        solveCoefficients(shapeMesh);
        // The warped vertices are replaced by the nearest shape the model can express, so a
        // dragged point may stop short of its target.
        reconstruct();
        m_flag3 = true;
        m_flag4 = true;
        notifyListeners();
    };
    m_logger->debug("moving points...");
    const auto start = std::chrono::steady_clock::now();
    if (!landmarkMoveMode)
        modelMove(from, to);
    else if (scaleMode)
    {
        // With sign 1 a drag towards the positive axis enlarges the crown, as for control points
        // 10 and 8. For the others a drag towards the negative axis does: a move of -1 times sign
        // -1 adds 1 to the extent.
        const double sign = isControlPointAt(from[0], 10) || isControlPointAt(from[0], 8) ? 1.0 : -1.0;
        scaleAlong(Vector3(to[0].x - from[0].x, to[0].y - from[0].y, to[0].z - from[0].z), sign);
    }
    else if (contactMode)
    {
        // A contact is stored as the vertex nearest to the target, so it follows that vertex
        // through later shape changes.
        const std::int32_t nearest = findNearestControlPoint(to[0], false);
        const bool onPlaced = nearest >= 0 && static_cast<std::size_t>(nearest) < placedMesh.points.size();
        // The start point tells which contact is meant and must lie within 0.001 of it; if it
        // matches neither contact, nothing changes.
        if (distance(from[0], getLandmark1()) < 0.001)
        {
            if (onPlaced)
                parameters.setContactIndexLeft(nearest);
        }
        else if (distance(from[0], getLandmark2()) < 0.001 && onPlaced)
            parameters.setContactIndexRight(nearest);
    }
    else
    {
        std::vector<std::int32_t> entries;
        // One start point that matches no morph point cancels the whole move, before anything is
        // changed.
        if (!findMorphPointIndices(from, entries))
            return;
        std::vector<Point3> sources;
        std::vector<Point3> targets;
        for (std::size_t i = 0; i < entries.size() && i < to.size(); ++i)
        {
            MorphPoint& entry = morphPoints[static_cast<std::size_t>(entries[i])];
            const Point3 source = shapeMesh.points.at(static_cast<std::size_t>(entry.vertexId));
            // The drag is measured on the scaled crown, while displacements are kept in the
            // unscaled shape mesh. A drag of 1.2 along an axis with scale 1.2 is therefore stored
            // as 1.0.
            const Point3 delta((to[i].x - from[i].x) / m_scale[0], (to[i].y - from[i].y) / m_scale[1],
                               (to[i].z - from[i].z) / m_scale[2]);
            // With morphing enabled, an added point (entry above 22) takes the move as a
            // displacement of its own, and a standard one does so when force or morphCrownShape is
            // set. In the other cases the move goes into the model coefficients.
            if ((force || morphCrownShape || entries[i] > 22) && morphingEnabled)
                entry.displacement = Point3(entry.displacement.x + delta.x, entry.displacement.y + delta.y,
                                            entry.displacement.z + delta.z);
            else
            {
                sources.push_back(source);
                targets.emplace_back(source.x + delta.x, source.y + delta.y, source.z + delta.z);
                modelMove(sources, targets);
            }
            runModelSteps(*this);
        }
        m_flag3 = true;
        m_flag4 = true;
        // The model steps have already run for this edit, so the next computePolyData() only needs
        // to refresh the surface.
        geometryCurrent = true;
        notifyListeners();
    }
    if (m_logger->isDebugEnabled())
        m_logger->debug("LSMCrown: total time to move a control point: " + toString(secondsSince(start)) +
                        " sec.");
}

Octree& LSMCrown::getOctree()
{
    CObj3D& mesh = getMesh(false);
    const bool stale = !mesh.octreeValid;
    mesh.ensureOctree();
    // In mode 1 the vertices stay unplaced, so the tree gets the placement as a transform. It has
    // to be set again after the tree was rebuilt or while m_flag3 reports a changed shape or
    // placement.
    if (mode == 1 && (stale || m_flag3))
        mesh.octree.setTransform(XForm(m_rotationAngles[0], m_rotationAngles[1], m_rotationAngles[2],
                                       Triplet(m_shift[0], m_shift[1], m_shift[2]),
                                       Triplet(m_scale[0], m_scale[1], m_scale[2])));
    return mesh.octree;
}

CObj3D& LSMCrown::getMorphedOrPlacedMesh()
{
    // The reference returned points to a member that later updates rewrite, so it should not be
    // kept across edits. Updating first makes sure the mesh holds the latest ones.
    update();
    return morphingOn ? morphedMesh : placedMesh;
}

// Puts placement, coefficients and contacts back to their defaults and clears the morph
// displacements. Added morph points stay in the list with no displacement, and the normal offsets
// and displacement sets are kept and applied again.
void LSMCrown::resetShape()
{
    resetPlacement();
    resetCoefficients();
    for (MorphPoint& p : morphPoints)
    {
        p.size = 1.75;
        p.displacement = Point3(0.0, 0.0, 0.0);
    }
    setDefaultContacts(true, true);
    reconstruct();
    if (mode == 0)
    {
        applyMorphPoints();
        if (morphingOn)
            snapMargin();
        applyOffsets(true);
    }
    m_flag3 = true;
    m_flag4 = true;
    update();
}

bool LSMCrown::isMirrored()
{
    return mirrored;
}

std::vector<Point3>& LSMCrown::getCurrentVertices()
{
    return getMesh(false).points;
}

void LSMCrown::getOrientedPoints(std::vector<OrientedPoint3>& out)
{
    CObj3D& mesh = getMesh(false);
    mesh.buildVertexFaceLists();
    out.clear();
    for (std::size_t i = 0; i < mesh.points.size(); ++i)
        out.emplace_back(mesh.points[i], mesh.getVertexNormal(static_cast<int>(i)));
}

std::map<std::string, std::vector<std::uint32_t>>& LSMCrown::getRegions()
{
    return regions;
}

void LSMCrown::getPlacedBounds(Point3& min, Point3& max)
{
    Triplet lo;
    Triplet hi;
    // The bounds are those of the placed mesh, so the extents derived from them leave out
    // morphing, surface offsets and a closed bottom. scaleAlong() measures the same mesh, which
    // keeps the getters and setters of the extents consistent.
    placedMesh.getBounds(lo, hi);
    min = lo;
    max = hi;
}

void LSMCrown::reinitialise()
{
    // Releasing first matters because initialise() creates a partner crown only when there is
    // none. After a failed load there is no partner, and companion() then throws.
    releaseBuffers();
    // A failed load is logged by initialise; the crown then keeps no model data.
    if (!initialise())
        return;
    m_flag4 = true;
    notifyListeners();
    update();
}

void LSMCrown::applyDisplayOptions()
{
    bool shapeChanged = false;
    if (m_offsetsChanged && m_flag1)
    {
        // New offsets change the reduced mesh, so it is derived again from the shape mesh before a
        // closed bottom is built and shown.
        reduceBoundingBox(shapeMesh);
        shapeChanged = true;
    }
    else if (!bottomModeChanged && bottomBuilt)
    {
        // The built bottom still fits here. If just the choice between open and closed changed,
        // getMesh() picks another mesh and a refresh of the surface is enough.
        if (closedBottomChanged)
            refreshPolyData();
        m_offsetsChanged = false;
        closedBottomChanged = false;
        bottomModeChanged = false;
        return;
    }
    if (closedBottom)
    {
        buildBottom();
        refreshPolyData();
    }
    else if (shapeChanged || closedBottomChanged)
    {
        refreshPolyData();
    }
    m_offsetsChanged = false;
    closedBottomChanged = false;
    bottomModeChanged = false;
}

double LSMCrown::getHeight()
{
    Point3 lo, hi;
    getPlacedBounds(lo, hi);
    return hi.y - lo.y;
}

double LSMCrown::getFacialExtent()
{
    Point3 lo, hi;
    getPlacedBounds(lo, hi);
    // The facial side points to negative z, so a lowest z of -4.2 gives an extent of 4.2. It is
    // measured from the origin of the crown frame, not from the middle of the box.
    return -lo.z;
}

double LSMCrown::getLingualExtent()
{
    Point3 lo, hi;
    getPlacedBounds(lo, hi);
    return hi.z;
}

double LSMCrown::getFirstProximalExtent()
{
    // The first side is the left one for teeth 1 to 8 and 17 to 24 and the right one for the
    // others, so a tooth and its mirror partner answer for the matching side.
    return hasOwnModelData(toothNumber) ? getLeftExtent() : getRightExtent();
}

double LSMCrown::getSecondProximalExtent()
{
    return hasOwnModelData(toothNumber) ? getRightExtent() : getLeftExtent();
}

double LSMCrown::getLeftExtent()
{
    Point3 lo, hi;
    getPlacedBounds(lo, hi);
    return -lo.x;
}

double LSMCrown::getRightExtent()
{
    Point3 lo, hi;
    getPlacedBounds(lo, hi);
    return hi.x;
}

void LSMCrown::setHeight(double value)
{
    // The occlusal end lies at negative y, so going from height 8 to 9 passes y = -1 with sign -1,
    // and the extent grows by 1. scaleAlong() leaves an axis alone when its new scale would be out
    // of range, so the height afterwards can differ from the one asked for.
    scaleAlong(Vector3(0.0, -(value - getHeight()), 0.0), -1.0);
}

void LSMCrown::setFacialExtent(double value)
{
    scaleAlong(Vector3(0.0, 0.0, -(value - getFacialExtent())), -1.0);
}

void LSMCrown::setLingualExtent(double value)
{
    scaleAlong(Vector3(0.0, 0.0, value - getLingualExtent()), 1.0);
}

void LSMCrown::setFirstProximalExtent(double value)
{
    if (hasOwnModelData(toothNumber))
        setLeftExtent(value);
    else
        setRightExtent(value);
}

void LSMCrown::setSecondProximalExtent(double value)
{
    if (hasOwnModelData(toothNumber))
        setRightExtent(value);
    else
        setLeftExtent(value);
}

void LSMCrown::setLeftExtent(double value)
{
    scaleAlong(Vector3(-(value - getLeftExtent()), 0.0, 0.0), -1.0);
}

void LSMCrown::setRightExtent(double value)
{
    scaleAlong(Vector3(value - getRightExtent(), 0.0, 0.0), 1.0);
}

Octree& LSMCrown::getBottomOctree()
{
    CObj3D& mesh = closedBottom ? bottomMesh : reducedMesh;
    mesh.ensureOctree();
    return mesh.octree;
}

void LSMCrown::getRegionPoints(std::vector<Point3>& out, std::int32_t regionType)
{
    const std::vector<std::uint32_t>& indices = getRegionIndices(regionType);
    const std::vector<Point3>& vertices = getMesh(false).points;
    out.clear();
    // The mesh in use may have fewer vertices than the region list refers to. Such indices are
    // left out, so the result can be shorter than the region and its positions need not match
    // those of the index list.
    for (std::uint32_t v : indices)
        if (v < vertices.size())
            out.push_back(vertices[v]);
}

std::vector<Point3>& LSMCrown::getAuxiliaryVertices()
{
    return auxiliaryMesh.points;
}

std::vector<std::uint32_t>& LSMCrown::getRegionIndices(std::int32_t regionType)
{
    static const char* const names[5] = {"occlusal", "facial", "lingual", "left", "right"};
    // An unknown number and a region that the loaded template lacks raise the same exception, so a
    // caller needs one handler for both.
    if (regionType < 0 || regionType > 4)
        throw std::out_of_range("invalid map<K, T> key");
    std::map<std::string, std::vector<std::uint32_t>>& map = getRegions();
    const auto it = map.find(names[regionType]);
    if (it == map.end())
        throw std::out_of_range("invalid map<K, T> key");
    return it->second;
}

// Loads the template data and rebuilds what depends on it, in an order that matters. The tooth
// choice sets mirrored, which the mean shape, the modes and the control point lookup read, and the
// morph points must be listed before the default contacts take their vertices. Returns false after
// logging an error when the data is missing or the modes do not fit.
bool LSMCrown::initialise()
{
    std::string templateName;
    std::string toothName;
    chooseTemplateTooth(templateName, toothName);
    data = LSMCrownData::instance(templateName, toothName, modelMethod, mirrored);
    if (!data)
    {
        m_logger->error("Failed to load LSMCrownData for tooth " + std::to_string(toothNumber));
        return false;
    }
    m_logger->info("Loaded LSMCrownData for " + std::to_string(toothNumber));
    m_logger->info(std::string("Initializing anatomical crown model using ") +
                   (modelMethod == 1   ? "k-means clustering"
                    : modelMethod == 2 ? "PCA"
                                       : "average model"));
    m_logger->info("  using tooth template " + templateName);

    polyData = vtkSmartPointer<vtkPolyData>::New();
    cobj3dToPolyData(data->averageMesh, polyData);

    // A repeated call allocates the arrays anew, so the old ones are freed first.
    freeArrays(*this);
    const std::size_t n3 = 3 * data->averageMesh.points.size();
    meanShape = new double[n3];
    {
        // Six significant digits, as the mean shape was always stored.
        std::ostringstream text;
        text.imbue(std::locale::classic());
        for (const Point3& p : data->averageMesh.points)
            text << p.x << ' ' << p.y << ' ' << p.z << ' ';
        std::istringstream in(text.str());
        in.imbue(std::locale::classic());
        for (std::size_t i = 0; i < n3; ++i)
        {
            in >> meanShape[i];
            // The values run x, y, z, so i % 3 == 1 picks y. A mirrored crown uses its partner's
            // data with y reversed in the model frame, and convertModes() turns the modes the same
            // way; doing only one of the two would distort the shape.
            if (mirrored && i % 3 == 1)
                meanShape[i] = -meanShape[i];
        }
    }
    // K-means keeps its displacements in the centres and needs no separate offset. For the other
    // methods the trailing parentheses zero the array, so a reconstruction without shape values
    // shows the bare mean.
    if (modelMethod != 1)
        shapeOffset = new double[n3]();

    eigenvalueList.clear();
    for (unsigned i = 0; i < data->eigenvalues.rows(); ++i)
        eigenvalueList.push_back(data->eigenvalues.cols() > 0 ? data->eigenvalues(i, 0) : 0.0);
    // At most 30 modes take part, or fewer when the data lists fewer eigenvalues. The coefficient
    // matrix has one row for each mode in use and can be empty.
    modesInUse = std::min<std::uint32_t>(30, static_cast<std::uint32_t>(eigenvalueList.size()));
    coefficients.resize(modesInUse, 1);
    resetCoefficients();

    if (modelMethod == 1 || modelMethod == 2)
    {
        const Matrix<float>& modes = data->modes;
        // reconstruct() and solveCoefficients() read n3 rows and modesInUse columns through raw
        // pointers without further checks, so data of another size has to be turned away here.
        if (modes.rows() != n3 || modes.cols() < modesInUse)
        {
            m_logger->error("Shape modes do not fit the mean shape of tooth " + std::to_string(toothNumber));
            return false;
        }
        const std::size_t size = n3 * modes.cols();
        if (modelMethod == 1)
        {
            clusterCentres = new double[size];
            centreBias = new double[n3];
            convertModes(modes, clusterCentres, true, centreBias);
            // clusterCentres keeps the loaded values and displacedCentres is the working copy.
            // applyShapeValues() can thus start from the undisturbed centres each time instead of
            // adding to an earlier displacement.
            displacedCentres = new double[size];
            std::copy(clusterCentres, clusterCentres + size, displacedCentres);
            displacedCentreBias = new double[n3];
            std::copy(centreBias, centreBias + n3, displacedCentreBias);
        }
        else
        {
            pcaModes = new double[size];
            convertModes(modes, pcaModes, false, nullptr);
        }
    }

    defaultMeshCopy = data->defaultMesh;
    basePoints = defaultMeshCopy.points;
    vertexCount = static_cast<std::uint32_t>(basePoints.size());
    referencePoints = data->referencePoints;
    defaultTransform = data->defaultTransform;
    boundaryLoop = data->boundaryIndices;
    morphPoints.clear();
    // The control points must be entered first and in the order of the data: mirroring, export and
    // restore tell the standard points from added ones by an entry number below 23.
    for (std::int32_t index : data->controlIndices)
    {
        MorphPoint point;
        point.vertexId = index;
        point.size = 1.75;
        morphPoints.push_back(point);
    }
    proximityWeights = data->proximityToBoundary;
    regions = data->regions;
    shapeMesh = defaultMeshCopy;
    if (mode == 0)
        shapeMesh.buildVertexFaceLists();
    placedMesh = shapeMesh;

    // The parametric companion crown, owned here.
    if (!partner)
        partner = anterior ? static_cast<Crown*>(new AnteriorCrown(this)) : new PosteriorCrown(this);
    if (!partner->margin && margin)
        partner->setMargin(margin);

    if (parameters.getContactIndexLeft() == 0)
        setDefaultContacts(true, false);
    if (parameters.getContactIndexRight() == 0)
        setDefaultContacts(false, true);
    computeModelTransform();
    applyShapeValues();

    keepFinalMesh = false;
    loadDisplacementSetsPending = true;
    smoothedWhileMorphing = true;
    currentDisplacementSet = 0;
    displacementsReset = false;
    m_value1 = 1.5; // brush radius
    m_value2 = 0.3; // brush strength
    displacementsSuspended = false;
    return true;
}

bool LSMCrown::isValidVertex(std::int32_t index)
{
    return index >= 0 && static_cast<std::size_t>(index) < shapeMesh.points.size();
}

bool LSMCrown::isControlPointAt(const Point3& point, std::int32_t controlPoint)
{
    // The match is by position on the mesh that is current now, so a point picked before the last
    // shape change may no longer be recognised.
    const std::int32_t vertex = getMorphPointId(controlPoint);
    const std::vector<Point3>& points = getMesh(false).points;
    if (vertex < 0 || static_cast<std::size_t>(vertex) >= points.size())
        return false;
    return distance(points[static_cast<std::size_t>(vertex)], point) < 0.001;
}

// Copies the modes into a double array, with row i of mode k at k * rows + i, the column-major
// layout that multiply() passes to BLAS. If asked to, it also fills sum with each row's total
// times coefficientOffset, the share of a coordinate that comes from a constant offset on the
// coefficients. A row of 2 and 3 with an offset of 0.5 gives 2.5.
void LSMCrown::convertModes(const Matrix<float>& modes, double* target, bool withSum, double* sum)
{
    const unsigned rows = modes.rows();
    const unsigned cols = modes.cols();
    maxModes = cols;
    m_logger->info("Uses maximum " + std::to_string(cols) + " modes.");
    for (unsigned k = 0; k < cols; ++k)
        for (unsigned i = 0; i < rows; ++i)
        {
            const double f = mirrored && i % 3 == 1 ? -1.0 : 1.0;
            target[static_cast<std::size_t>(k) * rows + i] = static_cast<double>(modes.at(i, k)) * f;
        }
    if (!withSum)
        return;
    for (unsigned i = 0; i < rows; ++i)
    {
        double total = 0.0;
        for (unsigned k = 0; k < cols; ++k)
            total += target[static_cast<std::size_t>(k) * rows + i];
        sum[i] = coefficientOffset * total;
    }
}

void LSMCrown::resetCoefficients()
{
    double value = 0.0;
    if (modelMethod == 1 && modesInUse > 0)
    {
        char text[32];
        // K-means coefficients are blending weights, so they start out equal, rounded to three
        // decimals: 30 modes give 0.033 each, which sums to 0.99. For the other methods the value
        // stays 0, which means the mean shape.
        std::snprintf(text, sizeof text, "%.3f", 1.0 / modesInUse);
        std::istringstream in(text);
        in.imbue(std::locale::classic());
        in >> value;
    }
    for (unsigned i = 0; i < coefficients.rows(); ++i)
        for (unsigned j = 0; j < coefficients.cols(); ++j)
            coefficients(i, j) = value;
}

// Finds modelToCrown, the way from model coordinates in inches to the crown frame in millimetres,
// by fitting the reference points and their places after the default transform onto each other.
void LSMCrown::computeModelTransform()
{
    // The reference points are in inches; the default transform works in millimetres.
    std::vector<Point3> placed;
    placed.reserve(referencePoints.size());
    for (const Point3& p : referencePoints)
    {
        const Point3 q = defaultTransform.transformPoint(Point3(25.4 * p.x, 25.4 * p.y, 25.4 * p.z));
        placed.emplace_back(q.x / 25.4, q.y / 25.4, q.z / 25.4);
    }
    XForm fit;
    double scale = computeSimilarityTransform(placed, referencePoints, fit);
    // The negated test also catches a scale that is not a number, which a plain comparison with
    // zero from below would let through.
    if (!(scale > 0.0))
    {
        // The fit logged its error (or the points coincide): a scale of -1 would mirror the crown,
        // so the model frame stays the unit fit.
        fit.setIdentity();
        scale = 1.0;
    }
    for (unsigned i = 0; i < 3; ++i)
        for (unsigned j = 0; j < 4; ++j)
            fit(i, j) /= scale;
    XForm inches;
    inches.setIdentity();
    for (unsigned i = 0; i < 3; ++i)
        inches(i, i) = 25.4;
    // Read from the right: the inverse fit acts first, still in inches, and the factor 25.4 turns
    // the result into millimetres. The fit's own scale was divided out above, so the crown keeps
    // the size of the model.
    modelToCrown = static_cast<const Matrix<double>&>(inches) * !fit;
}

void LSMCrown::refreshPolyData()
{
    vtkSmartPointer<vtkPolyData> surface = vtkSmartPointer<vtkPolyData>::New();
    cobj3dToPolyData(getMesh(false), surface);
    if (crownNormalsEnabled)
    {
        vtkNew<vtkPolyDataNormals> normals;
        normals->SetInputData(surface);
        // VTK splits sharp edges by default, which duplicates points. The normals would then
        // outnumber the points of the surface they are attached to below, and no longer match them
        // by index.
        normals->SplittingOff();
        normals->ConsistencyOff();
        normals->AutoOrientNormalsOff();
        normals->NonManifoldTraversalOff();
        normals->ComputePointNormalsOn();
        normals->ComputeCellNormalsOff();
        normals->Update();
        surface->GetPointData()->SetNormals(normals->GetOutput()->GetPointData()->GetNormals());
    }
    // A new object replaces the old surface, so whoever still holds the former one through a smart
    // pointer keeps it unchanged.
    polyData = surface;
    closedBottomChanged = false;
}

// Computes the model shape from the coefficients and moves it into the crown frame. PCA gives mean
// plus offset plus modes times coefficients, the average model stops after mean plus offset, and
// k-means blends the displaced centres. Without loaded data it returns and the meshes stay as they
// are.
void LSMCrown::reconstruct()
{
    if (!data || !meanShape)
        return;
    const auto start = std::chrono::steady_clock::now();
    const int n3 = static_cast<int>(3 * data->averageMesh.points.size());
    const int m = static_cast<int>(modesInUse);
    // Kept between calls: a new buffer per edit costs an allocation and, past 128 kB, its page faults.
    std::vector<double>& y = reconstructionBuffer;
    y.resize(static_cast<std::size_t>(n3));
    std::vector<double> x(static_cast<std::size_t>(m));
    for (int k = 0; k < m; ++k)
        x[static_cast<std::size_t>(k)] = coefficients(static_cast<unsigned>(k), 0);
    if (modelMethod == 1)
    {
        // The centres are whole shapes, not deviations from a mean, so the sum starts from zero.
        // Weights of 0.25 and 0.75 on centres with x = 4 and x = 8 give x = 7.
        std::fill(y.begin(), y.end(), 0.0);
        multiply(displacedCentres, n3, m, x.data(), y.data());
    }
    else
    {
        // y = mean + offset, exactly, in BLAS's vector loops (the compiler leaves this loop scalar).
        cblas_dcopy(n3, meanShape, 1, y.data(), 1);
        cblas_daxpy(n3, 1.0, shapeOffset, 1, y.data(), 1);
        if (modelMethod == 2)
            multiply(pcaModes, n3, m, x.data(), y.data());
    }
    const std::size_t count = std::min(shapeMesh.points.size(), static_cast<std::size_t>(n3 / 3));
    if (count == shapeMesh.points.size())
        placeCoordinates(y.data(), modelToCrown, shapeMesh.points);
    else
    {
        // A mesh of another vertex count: its first vertices take the shape, then all are moved.
        for (std::size_t i = 0; i < count; ++i)
        {
            Point3& p = shapeMesh.points[i];
            p.x = y[3 * i];
            p.y = y[3 * i + 1];
            p.z = y[3 * i + 2];
        }
        shapeMesh.transform(modelToCrown);
    }
    // The vertices were moved in place, so a search tree built over them no longer fits;
    // ensureOctree() has to build a new one before the next search.
    shapeMesh.octreeValid = false;
    if (mode == 1)
    {
        placedMesh = shapeMesh;
        if (m_flag1)
            reduceBoundingBox(shapeMesh);
    }
    else if (landmarkMoveMode)
        applyPlacement(shapeMesh);
    m_flag3 = true;
    if (m_logger->isDebugEnabled())
    {
        m_logger->debug("PCA crown model: current scale factors: " + toString(m_scale[0]) + ", " +
                        toString(m_scale[1]) + ", " + toString(m_scale[2]));
        m_logger->debug("PCA crown model: current shift offsets: " + toString(m_shift[0]) + ", " +
                        toString(m_shift[1]) + ", " + toString(m_shift[2]));
        m_logger->debug("LSMCrown: reconstruction time: " + toString(secondsSince(start)) + " sec.");
    }
}

void LSMCrown::reduceBoundingBox(const CObj3D& mesh)
{
    reducedMesh = mesh;
    const CrownOffsetParameters& o = m_crownOffsets;
    // With each offset below 1e-6 the plain copy made above is already the result.
    if (o.getOffsetFacial() < 1e-6 && o.getOffsetLingual() < 1e-6 && o.getOffsetLeft() < 1e-6 &&
        o.getOffsetRight() < 1e-6 && o.getOffsetOcclusal() < 1e-6)
        return;
    Triplet lo;
    Triplet hi;
    mesh.getBounds(lo, hi);
    Triplet g;
    mesh.getCentroid(g);
    computeBox(o, lo, hi, boxScale, boxShift);
    const std::size_t count = std::min(mesh.points.size(), reducedMesh.points.size());
    for (std::size_t i = 0; i < count; ++i)
    {
        const Point3& p = mesh.points[i];
        double w[3];
        boxShiftWeights(anterior, p, lo, hi, w);
        Point3 q;
        // Each point is shrunk about the centroid and then shifted. With a centroid of 1, a box
        // scale of 0.9, a shift of 0.1 and full weight, a coordinate of 5 becomes 3.6 + 1 + 0.1 =
        // 4.7.
        for (int k = 0; k < 3; ++k)
            q[k] = (p[k] - g[k]) * boxScale[k] + g[k] + w[k] * boxShift[k];
        reducedMesh.points[i] = q;
    }
    reducedMesh.octreeValid = false;
}

// Finds the coefficients whose shape comes closest to the target, which must be given in the model
// frame. PCA projects the difference onto the modes, the least-squares answer when the modes are
// orthonormal; k-means solves a least-squares problem with non-negative unknowns. The average
// model has nothing to fit and returns at once. The meshes do not change until reconstruct() runs.
void LSMCrown::solveCoefficients(const CObj3D& target)
{
    if (!data || !meanShape || (modelMethod != 1 && modelMethod != 2))
        return;
    const auto start = std::chrono::steady_clock::now();
    const int n3 = static_cast<int>(3 * data->averageMesh.points.size());
    const int m = static_cast<int>(modesInUse);
    // Vertices are matched by index, so the target needs at least as many as the model; surplus
    // ones are ignored.
    if (target.points.size() * 3 < static_cast<std::size_t>(n3))
    {
        m_logger->error("LSMCrown: the fit target has fewer vertices than the model");
        return;
    }
    std::vector<double> b(static_cast<std::size_t>(n3));
    for (int i = 0; i < n3; ++i)
    {
        const double t = target.points[static_cast<std::size_t>(i / 3)][i % 3];
        // What remains is the part the coefficients have to explain. For k-means the bias comes
        // off because the solver works with values that lack coefficientOffset, which is added to
        // them afterwards.
        b[static_cast<std::size_t>(i)] =
            t - (modelMethod == 1 ? displacedCentreBias[i] : meanShape[i] + shapeOffset[i]);
    }
    std::vector<double> result(static_cast<std::size_t>(m), 0.0);
    if (modelMethod == 2)
    {
        multiplyTransposed(pcaModes, n3, m, b.data(), result.data());
        if (clampCoefficients)
            for (int k = 0; k < m && static_cast<std::size_t>(k) < eigenvalueList.size(); ++k)
            {
                // An eigenvalue is the variance along its mode, so its root is a standard
                // deviation. With a limit factor of 3 and an eigenvalue of 4, the coefficient
                // stays between -6 and 6.
                const double limit =
                    coefficientLimit * std::sqrt(eigenvalueList[static_cast<std::size_t>(k)]);
                result[static_cast<std::size_t>(k)] =
                    std::max(-limit, std::min(limit, result[static_cast<std::size_t>(k)]));
            }
    }
    else
    {
        int rows = n3 + 1;
        int cols = m;
        // The solver overwrites its matrix and right side, so it gets a copy of the centres. The
        // copy goes column by column because each column here is one entry longer than in the
        // source.
        std::vector<double> a(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
        for (int k = 0; k < m; ++k)
        {
            std::copy(displacedCentres + static_cast<std::size_t>(k) * static_cast<std::size_t>(n3),
                      displacedCentres + static_cast<std::size_t>(k + 1) * static_cast<std::size_t>(n3),
                      a.begin() + static_cast<std::ptrdiff_t>(k) * rows);
            a[static_cast<std::size_t>(k) * static_cast<std::size_t>(rows) + static_cast<std::size_t>(n3)] =
                2.0;
        }
        // The extra row of twos asks the final coefficients to sum to 1, as one weighted equation
        // among the others and not as a strict condition. With 30 modes and an offset of -0.1,
        // say, the right side is 8, so the solved values aim at a sum of 4, and adding the offset
        // 30 times brings them to 1.
        b.push_back(2.0 - 2.0 * coefficientOffset * m);
        std::vector<double> w(static_cast<std::size_t>(cols));
        std::vector<double> zz(static_cast<std::size_t>(rows));
        std::vector<int> index(static_cast<std::size_t>(cols));
        double rnorm = 0.0;
        int solverMode = 0;
        int mda = rows;
        nnls_(a.data(), &mda, &rows, &cols, b.data(), result.data(), &rnorm, w.data(), zz.data(),
              index.data(), &solverMode);
        // The solver returns values of zero or more, so after this step coefficientOffset, not
        // zero, is the lower bound of a coefficient.
        for (double& c : result)
            c += coefficientOffset;
    }
    setCoefficients(result);
    if (m_logger->isDebugEnabled())
        m_logger->debug("LSMCrown: solving time: " + toString(secondsSince(start)) + " sec.");
}

void LSMCrown::setCoefficients(const std::vector<double>& values)
{
    // Resetting first leaves the coefficients that a short list does not reach at their neutral
    // value. Surplus values are dropped.
    resetCoefficients();
    const std::size_t count = std::min<std::size_t>(values.size(), coefficients.rows());
    for (std::size_t k = 0; k < count; ++k)
        coefficients(static_cast<unsigned>(k), 0) = values[k];
}

void LSMCrown::setPlacementAndCoefficients(const std::vector<double>& values)
{
    // The list holds three scales, three shifts and then the coefficients, the order in which
    // getModelCoefficients() writes them. Seven values are the shortest list with a coefficient in
    // it; a shorter one resets the coefficients and leaves the placement alone.
    if (values.size() < 7)
    {
        resetCoefficients();
        update();
        return;
    }
    for (int k = 0; k < 3; ++k)
    {
        m_scale[k] = values[static_cast<std::size_t>(k)];
        m_shift[k] = values[static_cast<std::size_t>(k) + 3];
    }
    setCoefficients(std::vector<double>(values.begin() + 6, values.end()));
    m_flag3 = true;
    m_flag4 = true;
    placementChanged = true;
    notifyListeners();
    update();
}

Point3 LSMCrown::scaleAndShiftPoint(const Point3& point)
{
    return Point3(m_scale[0] * point.x + m_shift[0], m_scale[1] * point.y + m_shift[1],
                  m_scale[2] * point.z + m_shift[2]);
}

// Turns the three percentages of the record into one displacement per coordinate and works it into
// the arrays that reconstruct() reads. A sharpness of 50 adds half of the sharpness field. The sum
// starts from zero at each call, so calling it twice does not double the effect.
void LSMCrown::applyShapeValues()
{
    if (!data)
        return;
    const std::size_t n = data->averageMesh.points.size();
    const double weights[3] = {parameters.getSharpness() / 100.0, parameters.getIncisaledge() / 100.0,
                               parameters.getLineangle() / 100.0};
    const std::vector<Point3>* fields[3] = {&data->sharpnessDisplacement, &data->incisalEdgeDisplacement,
                                            &data->lineAngleDisplacement};
    std::vector<double> d(3 * n, 0.0);
    // A field with fewer entries than the mesh has vertices is left out as a whole, which also
    // covers a tooth without data of that kind.
    for (int f = 0; f < 3; ++f)
        if (fields[f]->size() >= n)
            for (std::size_t i = 0; i < n; ++i)
                for (int k = 0; k < 3; ++k)
                    d[3 * i + static_cast<std::size_t>(k)] += weights[f] * (*fields[f])[i][k];
    if (modelMethod != 1)
    {
        if (shapeOffset)
            std::copy(d.begin(), d.end(), shapeOffset);
    }
    else if (displacedCentres)
    {
        const std::size_t columns = data->modes.cols();
        // The same displacement goes onto each centre, so the blended shape moves by it once,
        // provided the weights sum to 1. The bias depends on the centres and is computed again
        // below over the modes in use.
        for (std::size_t k = 0; k < columns; ++k)
            for (std::size_t i = 0; i < 3 * n; ++i)
                displacedCentres[k * 3 * n + i] = clusterCentres[k * 3 * n + i] + d[i];
        for (std::size_t i = 0; i < 3 * n; ++i)
        {
            double total = 0.0;
            for (std::size_t k = 0; k < modesInUse; ++k)
                total += displacedCentres[k * 3 * n + i];
            displacedCentreBias[i] = coefficientOffset * total;
        }
    }
    shapeWeightsChanged = false;
    notifyListeners();
}

void LSMCrown::setShapeWeightA(double value)
{
    // A tooth without this field, or a value within 1e-6 of the present one, leaves the flags
    // alone and so causes no rebuild.
    if (!data || data->sharpnessDisplacement.empty() || std::fabs(value - parameters.getSharpness()) <= 1e-6)
        return;
    parameters.setSharpness(value);
    shapeWeightsChanged = true;
    if (mode == 1)
    {
        reconstruct();
        refreshPolyData();
    }
}

void LSMCrown::setShapeWeightB(double value)
{
    if (!data || data->incisalEdgeDisplacement.empty() ||
        std::fabs(value - parameters.getIncisaledge()) <= 1e-6)
        return;
    parameters.setIncisaledge(value);
    shapeWeightsChanged = true;
}

void LSMCrown::setShapeWeightC(double value)
{
    if (!data || data->lineAngleDisplacement.empty() || std::fabs(value - parameters.getLineangle()) <= 1e-6)
        return;
    parameters.setLineangle(value);
    shapeWeightsChanged = true;
}

double LSMCrown::overlapPenalty(const std::set<std::int32_t>& vertices,
                                const std::map<std::int32_t, double>& distances)
{
    double sum = 0.0;
    for (std::int32_t v : vertices)
    {
        const auto it = distances.find(v);
        if (it == distances.end())
            throw std::out_of_range("invalid map<K, T> key");
        const double d = it->second;
        if (d < 0.0)
            sum += std::min(25.0, (d - 0.5) * (d - 0.5));
    }
    return sum;
}

void LSMCrown::setBottomParameters(const CrownBottomParameters& p)
{
    bottomParameters.assign(p);
}

void LSMCrown::markBottomChanged()
{
    // Clearing this flag lets computePolyData() build the bottom again even while morphing is off.
    bottomBuilt = false;
    m_flag4 = true;
    notifyListeners();
}

void LSMCrown::setDisplayFlag(bool closed)
{
    if (closed == closedBottom)
        return;
    closedBottom = closed;
    closedBottomChanged = true;
    notifyListeners();
}

void LSMCrown::setDisplayMode(std::int32_t value)
{
    if (value == bottomMode)
        return;
    bottomMode = value;
    bottomModeChanged = true;
    notifyListeners();
}

// Returns whether a switch of morphing is still waiting to be worked in, so a second call with the
// same value goes on returning true until computePolyData() clears the flag. While updates are
// suspended the request is dropped.
bool LSMCrown::setUpdateOption(bool morphing)
{
    if (updatesSuspended)
        return false;
    const bool changed = morphingChanged || morphing != morphingOn;
    morphingChanged = changed;
    morphingOn = morphing;
    if (changed)
    {
        m_flag3 = true; // shape dirty
        // An earlier edit may have marked the geometry as done. That no longer holds after the
        // switch, since the warp and the margin snap have to run, or be left out, under the new
        // setting.
        geometryCurrent = false;
    }
    return changed;
}

void LSMCrown::setNormalOffsetsAndUpdate(const std::vector<double>& offsets)
{
    normalOffsets = offsets;
    // An empty list counts as no offsets, so applyOffsets() then returns before it builds an
    // offset mesh.
    normalOffsetsSet = !offsets.empty();
    m_flag3 = true;
    m_flag4 = true;
    update();
}

void LSMCrown::clearNormalOffsets()
{
    normalOffsets.clear();
    normalOffsetsSet = false;
    m_flag3 = true;
    m_flag4 = true;
}

void LSMCrown::setAllOffsets(double value)
{
    m_crownOffsets.setOffsetFacial(value);
    m_crownOffsets.setOffsetLingual(value);
    m_crownOffsets.setOffsetLeft(value);
    m_crownOffsets.setOffsetRight(value);
    m_crownOffsets.setOffsetOcclusal(value);
    if (m_offsetsChanged)
        notifyListeners();
}

void LSMCrown::setDefaultContacts(bool left, bool right)
{
    // Teeth 7 to 10 and 23 to 26 start with a contact shape of -0.5 and the others with 0.
    const double shape =
        (toothNumber >= 7 && toothNumber <= 10) || (toothNumber >= 23 && toothNumber <= 26) ? -0.5 : 0.0;
    if (left)
    {
        // The vertex comes from control point 9, after mirroring, so the morph points must be
        // loaded by now; otherwise the lookup throws.
        parameters.setContactIndexLeft(getMorphPointId(9));
        parameters.setContactSizeLeft(1.0);
        parameters.setContactShapeLeft(shape);
        parameters.setContactAngleHorzLeft(0.0);
        parameters.setContactAngleVertLeft(0.0);
    }
    if (right)
    {
        parameters.setContactIndexRight(getMorphPointId(10));
        parameters.setContactSizeRight(1.0);
        parameters.setContactShapeRight(shape);
        parameters.setContactAngleHorzRight(0.0);
        parameters.setContactAngleVertRight(0.0);
    }
}

void LSMCrown::copyShapeParametersFrom(LSMCrown* other)
{
    if (!other)
        return;
    const CrownParameters& o = other->parameters;
    parameters.setContactIndexLeft(o.getContactIndexLeft());
    parameters.setContactIndexRight(o.getContactIndexRight());
    // The copied contact shrinks with this crown's own side offset: a size of 1.0 and an offset of
    // 0.3 give 0.7. The lower bound of 0 keeps an offset above 1 from making the factor negative.
    parameters.setContactSizeLeft(o.getContactSizeLeft() *
                                  std::max(0.0, 1.0 - m_crownOffsets.getOffsetLeft()));
    parameters.setContactSizeRight(o.getContactSizeRight() *
                                   std::max(0.0, 1.0 - m_crownOffsets.getOffsetRight()));
    parameters.setContactShapeLeft(o.getContactShapeLeft());
    parameters.setContactShapeRight(o.getContactShapeRight());
    parameters.setContactAngleHorzLeft(o.getContactAngleHorzLeft());
    parameters.setContactAngleHorzRight(o.getContactAngleHorzRight());
    parameters.setContactAngleVertLeft(o.getContactAngleVertLeft());
    parameters.setContactAngleVertRight(o.getContactAngleVertRight());
    m_flag4 = true;
}

void LSMCrown::copyPlacementFrom(LSMCrown* other)
{
    if (!other)
        return;
    // The other crown is brought up to date first, so that settled values are copied. This takes
    // its update mutex, which the caller must not already hold.
    other->update();
    Triplet lo;
    Triplet hi;
    other->defaultMeshCopy.getBounds(lo, hi);
    coefficients = other->coefficients;
    for (int k = 0; k < 3; ++k)
    {
        m_scale[k] = other->m_scale[k];
        m_shift[k] = other->m_shift[k];
        m_rotationAngles[k] = other->m_rotationAngles[k];
    }
    // The offsets are this crown's own while the bounds come from the other's template mesh, so
    // two crowns that share a placement can still differ in their reduction.
    computeBox(m_crownOffsets, lo, hi, boxScale, boxShift);
    if (getTransformSource() && other->getTransformSource())
        *getTransformSource() = *other->getTransformSource();
    morphPoints = other->morphPoints;
    m_flag4 = true;
    notifyListeners();
}

void LSMCrown::writeMeasurements()
{
    const Point3 facialCusp = controlPoint(*this, 0);
    const Point3 lingualCusp = controlPoint(*this, 4);
    const Point3 fossa = controlPoint(*this, 3);
    const Point3 facial = controlPoint(*this, 7);
    const Point3 lingual = controlPoint(*this, 8);
    const Point3 first = controlPoint(*this, 9);
    const Point3 second = controlPoint(*this, 10);
    const Point3 cusp1 = controlPoint(*this, 1);
    const Point3 cusp2 = controlPoint(*this, 2);
    // In the record's signs, as a parametric crown reads its points from it: heights along -y (the
    // occlusal side of the crown frame), facial distances along -z, lingual ones along +z.
    parameters.setCuspHeightFacial(-facialCusp.y);
    parameters.setCuspHeightLingual(-lingualCusp.y);
    parameters.setFossaHeight(-fossa.y);
    parameters.setCuspLocFacial(-facialCusp.z);
    parameters.setCuspLocLingual(lingualCusp.z);
    parameters.setFossaLocation(fossa.z);
    parameters.setContactWidthFl(std::fabs(facial.z - lingual.z));
    parameters.setContactWidthMd(std::fabs(first.x - second.x));
    // This is the slope of the line from control point 1 to control point 2 against the x axis, in
    // degrees: a difference of 2 in y over 4 in x gives about 26.6.
    parameters.setCuspAngle(std::atan((cusp1.y - cusp2.y) / (cusp2.x - cusp1.x)) * 180.0 / M_PI);
    if (anterior)
    {
        parameters.setFacialExtent(-facial.z);
        parameters.setLingualExtent(lingual.z);
    }
    // The coefficient and morph-point lists are replaced without marking the record.
    std::vector<double> coefficientsList;
    getModelCoefficients(coefficientsList);
    bool modified = parameters.isModified();
    if (modelMethod == 1)
        parameters.setAcmCoef(coefficientsList);
    else if (modelMethod == 2)
        parameters.setPcaCoef(coefficientsList);
    parameters.setModified(modified);
    parameters.setModelMode(m_templateType);
    // The mark is read anew after setModelMode(), so a change that call makes to it is kept while
    // the two morph-point lists leave no trace.
    modified = parameters.isModified();
    std::vector<double> controls;
    std::vector<double> custom;
    exportMorphPoints(controls, custom);
    parameters.setAcmWarpPoints(controls);
    parameters.setAcmWarpIndexedPoints(custom);
    parameters.setModified(modified);
    parameters.setTextureMap(normalOffsetsSet ? normalOffsets : std::vector<double>());
}

void LSMCrown::commitDisplacementSet()
{
    // Only a pending reset is stored here; smoothAt() writes its result to the record itself.
    if (displacementSets.empty() || !displacementsReset)
        return;
    const std::int32_t last = static_cast<std::int32_t>(displacementSets.size()) - 1;
    const std::vector<Vector3>& set =
        displacementSets[static_cast<std::size_t>(std::max(0, std::min(currentDisplacementSet, last)))];
    std::vector<Point3> points;
    double largest = 0.0;
    for (const Vector3& v : set)
    {
        points.emplace_back(v.x, v.y, v.z);
        // The scale is the largest single component, not the longest vector: (3, 4, 0) counts as
        // 4.
        largest = std::max({largest, std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
    }
    parameters.setBumpMap(points);
    parameters.setBumpScale(largest);
    displacementsReset = false;
}

// Writes a standard point as four numbers, x, y, z and size, because its place in the list already
// tells which one it is. An added point gets its vertex index in front, which makes five.
// restoreMorphPoints() relies on this layout, so the two have to change together.
void LSMCrown::exportMorphPoints(std::vector<double>& first, std::vector<double>& second)
{
    first.clear();
    second.clear();
    for (std::size_t i = 0; i < morphPoints.size(); ++i)
    {
        const MorphPoint& p = morphPoints[i];
        std::vector<double>& list = i < 23 ? first : second;
        if (i >= 23)
            list.push_back(static_cast<double>(p.vertexId));
        list.insert(list.end(), {p.displacement.x, p.displacement.y, p.displacement.z, p.size});
    }
}

void LSMCrown::restoreMorphPoints(const std::vector<double>& first, const std::vector<double>& second)
{
    morphPoints.clear();
    const std::vector<std::int32_t> noIndices;
    const std::vector<std::int32_t>& controls = data ? data->controlIndices : noIndices;
    const std::size_t controlCount = std::min<std::size_t>(23, controls.size());
    for (std::size_t i = 0; i < controlCount; ++i)
    {
        MorphPoint p;
        p.vertexId = controls[i];
        p.size = 1.75;
        // An entry that the list does not fully cover keeps size 1.75 and no displacement. The
        // vertex comes from the loaded data in either case.
        if (first.size() >= 4 * (i + 1))
        {
            p.displacement = Point3(first[4 * i], first[4 * i + 1], first[4 * i + 2]);
            p.size = first[4 * i + 3];
        }
        morphPoints.push_back(p);
    }
    // An empty first list means that nothing was stored: the standard points stay at their
    // defaults, the second list is ignored and no update is started.
    if (first.empty())
        return;
    // Added points come in groups of five numbers, and an incomplete group at the end is dropped.
    for (std::size_t k = 0; k + 5 <= second.size(); k += 5)
    {
        MorphPoint p;
        p.vertexId = static_cast<std::int32_t>(second[k]);
        p.displacement = Point3(second[k + 1], second[k + 2], second[k + 3]);
        p.size = second[k + 4];
        morphPoints.push_back(p);
    }
    morphPointsEdited = true;
    m_flag3 = true;
    m_flag4 = true;
    notifyListeners();
    update();
}

void LSMCrown::loadDisplacementSets()
{
    m_logger->error("Try to load tooth " + std::to_string(toothNumber));
    const std::vector<Point3> stored = parameters.getBumpMap();
    if (stored.empty())
        return;
    std::vector<Vector3> set;
    set.reserve(stored.size());
    for (const Point3& p : stored)
        set.emplace_back(p.x, p.y, p.z);
    // applyOffsets() returns early unless this flag is set, so the stored displacements would
    // otherwise not show. Any sets held before are replaced by the stored one.
    normalOffsetsSet = true;
    displacementSets = {set};
    currentDisplacementSet = 0;
}

void LSMCrown::setModelMode(std::int32_t templateType)
{
    const int current = m_templateType;
    if (templateType == current || templateType == 0)
        return;
    // Template types 1 to 3 are anterior. A change between the two groups is refused without a
    // message; initialise() picks the partner's class by the anterior flag, which this method does
    // not change.
    const bool currentAnterior = current >= 1 && current <= 3;
    const bool newAnterior = templateType >= 1 && templateType <= 3;
    if (currentAnterior != newAnterior)
        return;
    m_templateType = templateType;
    reinitialise();
}

void LSMCrown::resetStretch()
{
    for (int axis = 0; axis < 3; ++axis)
    {
        stretchFactors[axis] = 1.0;
        stretchOffsets[axis] = 0.0;
    }
}

bool LSMCrown::hasModelData()
{
    return data != nullptr;
}

void LSMCrown::getWarpLists(std::vector<double>& first, std::vector<double>& second)
{
    exportMorphPoints(first, second);
}

void LSMCrown::setWarpLists(const std::vector<double>& first, const std::vector<double>& second)
{
    restoreMorphPoints(first, second);
}

std::vector<double> LSMCrown::getTextureData()
{
    std::vector<double> out;
    getNormalOffsets(out);
    return out;
}

void LSMCrown::setTextureData(const std::vector<double>& texture)
{
    setNormalOffsets(texture);
    notifyListeners();
}

void LSMCrown::removeTexture()
{
    clearNormalOffsets();
    notifyListeners();
}

std::vector<double> LSMCrown::computeTexture(const CObj3D& object)
{
    // The mesh is copied under the lock and the texture is computed from the copy, so the
    // computation neither blocks update() nor sees a half-built mesh.
    CObj3D current;
    {
        std::lock_guard<std::mutex> lock(updateMutex());
        current = getMesh(false);
    }
    return computeSurfaceTexture(current, object);
}

XForm LSMCrown::getXForm() const
{
    return XForm(m_rotationAngles[0], m_rotationAngles[1], m_rotationAngles[2],
                 Triplet(m_shift[0], m_shift[1], m_shift[2]), Triplet(m_scale[0], m_scale[1], m_scale[2]));
}

void LSMCrown::getPlacement(Vector3& scale, Vector3& shift, Vector3& angles) const
{
    scale = Vector3(m_scale[0], m_scale[1], m_scale[2]);
    shift = Vector3(m_shift[0], m_shift[1], m_shift[2]);
    angles = Vector3(m_rotationAngles[0], m_rotationAngles[1], m_rotationAngles[2]);
}

void LSMCrown::setPlacement(const Vector3& scale, const Vector3& shift, const Vector3& angles)
{
    const double values[9] = {scale.x, scale.y,  scale.z,  shift.x, shift.y,
                              shift.z, angles.x, angles.y, angles.z};
    double* targets[9] = {&m_scale[0],          &m_scale[1],          &m_scale[2],
                          &m_shift[0],          &m_shift[1],          &m_shift[2],
                          &m_rotationAngles[0], &m_rotationAngles[1], &m_rotationAngles[2]};
    for (int k = 0; k < 9; ++k)
        *targets[k] = values[k];
    placementChanged = true;
    m_flag3 = true;
    m_flag4 = true;
    notifyListeners();
}

void LSMCrown::translate(double dx, double dy, double dz)
{
    // The shift is added after the scaling, so the crown moves by just this distance whatever its
    // scale is.
    m_shift[0] += dx;
    m_shift[1] += dy;
    m_shift[2] += dz;
    placementChanged = true;
    m_flag3 = true;
    m_flag4 = true;
    notifyListeners();
}

bool LSMCrown::addMorphPoint(std::int32_t vertexId, bool markEdited)
{
    // A vertex carries at most one morph point. A second request for it returns false and leaves
    // the selection as it was.
    for (const MorphPoint& p : morphPoints)
        if (p.vertexId == vertexId)
            return false;
    // Taken before the point is appended, the size of the list is the index of the new entry,
    // which thereby becomes the selected one.
    selectedMorphPoint = static_cast<std::int32_t>(morphPoints.size());
    MorphPoint point;
    point.position = Point3(0.0, 0.0, 0.0);
    point.anchor = Point3(0.0, 0.0, 0.0);
    point.displacement = Point3(0.0, 0.0, 0.0);
    point.size = 1.75;
    point.vertexId = vertexId;
    morphPoints.push_back(point);
    if (markEdited)
        morphPointsEdited = true;
    m_flag3 = true;
    m_flag4 = true;
    notifyListeners();
    return true;
}

void LSMCrown::resizeSelectedMorphPoint(bool grow)
{
    if (selectedMorphPoint < 0 || static_cast<std::size_t>(selectedMorphPoint) >= morphPoints.size())
        return;
    MorphPoint& p = morphPoints[static_cast<std::size_t>(selectedMorphPoint)];
    // The limits are tested before the step, so one step beyond them is possible: from 1.0 the
    // size still goes down to 0.75 and from 7.5 up to 7.75, where it stops.
    if ((!grow && p.size < 1.0) || (grow && p.size > 7.5))
        return;
    p.size += grow ? 0.25 : -0.25;
}

void LSMCrown::getSelectedMorphPointPosition(Point3& out)
{
    if (selectedMorphPoint < 0 || static_cast<std::size_t>(selectedMorphPoint) >= morphPoints.size())
        out = Point3(0.0, 0.0, 0.0);
    else
        out = morphPoints[static_cast<std::size_t>(selectedMorphPoint)].position;
}

double LSMCrown::getSelectedMorphPointSize()
{
    if (selectedMorphPoint < 0 || static_cast<std::size_t>(selectedMorphPoint) >= morphPoints.size())
        return 0.0;
    return morphPoints[static_cast<std::size_t>(selectedMorphPoint)].size;
}

std::int32_t LSMCrown::getMorphPointId(std::int32_t index)
{
    // Callers number the control points as on an unmirrored tooth; the mirror table turns that
    // number into this crown's entry before the range is checked.
    const std::int32_t entry = mirroredEntry(mirrored, index);
    if (entry < 0 || static_cast<std::size_t>(entry) >= morphPoints.size())
        throw std::out_of_range("vector::_M_range_check");
    return morphPoints[static_cast<std::size_t>(entry)].vertexId;
}

void LSMCrown::getControlPointPosition(Point3& out, std::int32_t index, bool base)
{
    getVertex(out, getMorphPointId(index), base);
}

void LSMCrown::getVertex(Point3& out, std::int32_t vertex, bool base)
{
    // A negative vertex becomes a huge unsigned number, so at() throws for it just as for one past
    // the end.
    out = getMesh(base).points.at(static_cast<std::size_t>(vertex));
}

bool LSMCrown::findMorphPointIndices(const std::vector<Point3>& points, std::vector<std::int32_t>& indices)
{
    indices.clear();
    if (morphPoints.empty())
        return false;
    const std::vector<Point3>& vertices = getMesh(false).points;
    for (const Point3& point : points)
    {
        std::int32_t found = -1;
        for (std::size_t e = 0; e < morphPoints.size() && found < 0; ++e)
        {
            const std::int32_t v = morphPoints[e].vertexId;
            if (v >= 0 && static_cast<std::size_t>(v) < vertices.size() &&
                distance(vertices[static_cast<std::size_t>(v)], point) < 0.001)
                found = static_cast<std::int32_t>(e);
        }
        // One point without a match fails the whole search. The entries found before it stay in
        // indices, so a caller should use the list only when the result is true.
        if (found < 0)
            return false;
        indices.push_back(found);
    }
    return true;
}

std::int32_t LSMCrown::nearestMorphPoint(const Point3& point, double maxDistance)
{
    // The value -1 means that nothing was found yet and lets the first point within reach in,
    // whatever its distance. Of two equally near points the earlier entry stays.
    std::int32_t best = -1;
    double bestDistance = 0.0;
    for (std::size_t e = 0; e < morphPoints.size(); ++e)
    {
        const double d = distance(morphPoints[e].position, point);
        if (d <= maxDistance && (best < 0 || d < bestDistance))
        {
            best = static_cast<std::int32_t>(e);
            bestDistance = d;
        }
    }
    return best;
}

std::int32_t LSMCrown::nearestMorphPointToVertex(std::int32_t vertex, double maxDistance)
{
    const std::vector<Point3>& shape = shapeMesh.points;
    if (vertex < 0 || static_cast<std::size_t>(vertex) >= shape.size())
        return -1;
    // Both points are scaled, so maxDistance is measured on the placed crown: two vertices 1.0
    // apart along x count as 1.5 apart at an x scale of 1.5. The shift is the same for both and
    // cancels out.
    const Point3 target = scaleAndShiftPoint(shape[static_cast<std::size_t>(vertex)]);
    std::int32_t best = -1;
    double bestDistance = 0.0;
    for (std::size_t e = 0; e < morphPoints.size(); ++e)
    {
        const std::int32_t v = morphPoints[e].vertexId;
        if (v < 0 || static_cast<std::size_t>(v) >= shape.size())
            continue;
        const double d = distance(scaleAndShiftPoint(shape[static_cast<std::size_t>(v)]), target);
        if (d <= maxDistance && (best < 0 || d < bestDistance))
        {
            best = static_cast<std::int32_t>(e);
            bestDistance = d;
        }
    }
    return best;
}

std::int32_t LSMCrown::findNearestControlPoint(const Point3& point, bool preferMorphPoints)
{
    const std::vector<Point3>& vertices = getMesh(false).points;
    // A morph point within 0.001 of the query wins over any other vertex when this is asked for.
    // The result is a vertex index in either case, not the number of a control point.
    if (preferMorphPoints)
        for (const MorphPoint& p : morphPoints)
            if (p.vertexId >= 0 && static_cast<std::size_t>(p.vertexId) < vertices.size() &&
                distance(vertices[static_cast<std::size_t>(p.vertexId)], point) < 0.001)
                return p.vertexId;
    if (vertices.empty())
        return -1;
    double best = 3.4028234663852886e38;
    std::int32_t index = 0;
    for (std::size_t i = 0; i < vertices.size(); ++i)
    {
        const double dx = vertices[i].x - point.x, dy = vertices[i].y - point.y, dz = vertices[i].z - point.z;
        // Squared distances sort the same way as distances, so the root can be left out. On a tie
        // the lower index stays.
        const double d2 = dx * dx + dy * dy + dz * dz;
        if (d2 < best)
        {
            best = d2;
            index = static_cast<std::int32_t>(i);
        }
    }
    return index;
}

// Takes over the shape, meshes and state of the other crown and swaps the sides: the left contact
// gets the right one's values and the reverse, with both angles negated. The shift is set to zero,
// so the caller has to place the crown anew.
void LSMCrown::copyFromContralateral(LSMCrown* other)
{
    if (!other)
        return;
    coefficients = other->coefficients;
    shapeMesh = other->shapeMesh;
    morphedMesh = other->morphedMesh;
    placedMesh = other->placedMesh;
    morphingOn = other->morphingOn;
    landmarkMoveMode = other->landmarkMoveMode;
    m_flag3 = other->m_flag3;
    m_flag4 = other->m_flag4;
    morphingChanged = other->morphingChanged;
    shapeWeightsChanged = other->shapeWeightsChanged;
    mirrorMorphPointsFrom(other);
    selectedMorphPoint = other->selectedMorphPoint;
    for (int k = 0; k < 3; ++k)
    {
        m_scale[k] = other->m_scale[k];
        m_shift[k] = 0.0;
    }
    const CrownParameters& o = other->parameters;
    // These tests come after shapeWeightsChanged was copied from the other crown, since the copy
    // would otherwise wipe out the mark set here. For the other two weights this tooth must also
    // have the matching field.
    if (std::fabs(o.getSharpness() - parameters.getSharpness()) > 1e-6)
    {
        parameters.setSharpness(o.getSharpness());
        shapeWeightsChanged = true;
    }
    if (data && !data->incisalEdgeDisplacement.empty() &&
        std::fabs(o.getIncisaledge() - parameters.getIncisaledge()) > 1e-6)
    {
        parameters.setIncisaledge(o.getIncisaledge());
        shapeWeightsChanged = true;
    }
    if (data && !data->lineAngleDisplacement.empty() &&
        std::fabs(o.getLineangle() - parameters.getLineangle()) > 1e-6)
    {
        parameters.setLineangle(o.getLineangle());
        shapeWeightsChanged = true;
    }
    parameters.setContactIndexLeft(o.getContactIndexRight());
    parameters.setContactIndexRight(o.getContactIndexLeft());
    parameters.setContactSizeLeft(o.getContactSizeRight());
    parameters.setContactSizeRight(o.getContactSizeLeft());
    parameters.setContactShapeLeft(o.getContactShapeRight());
    parameters.setContactShapeRight(o.getContactShapeLeft());
    parameters.setContactAngleHorzLeft(-o.getContactAngleHorzRight());
    parameters.setContactAngleHorzRight(-o.getContactAngleHorzLeft());
    parameters.setContactAngleVertLeft(-o.getContactAngleVertRight());
    parameters.setContactAngleVertRight(-o.getContactAngleVertLeft());
    m_flag4 = true;
}

void LSMCrown::mirrorMorphPointsFrom(LSMCrown* other)
{
    if (!other)
        return;
    // The entries trade places in pairs, so the values are read from a separate copy. Reading from
    // the list being written would return some that were already mirrored.
    const std::vector<MorphPoint> source = other->morphPoints;
    morphPoints = source;
    for (std::size_t i = 0; i < morphPoints.size(); ++i)
    {
        const std::size_t j = i < 23 ? static_cast<std::size_t>(mirrorTable[i]) : i;
        if (j >= source.size())
            continue;
        // Size and displacement come from the mirror partner, with x negated, while the vertex
        // index stays that of entry i.
        morphPoints[i].size = source[j].size;
        const Point3& d = source[j].displacement;
        morphPoints[i].displacement = Point3(-d.x, d.y, d.z);
    }
}

void LSMCrown::fitToCrown(LSMCrown* other)
{
    if (!other)
        return;
    CObj3D copy = other->shapeMesh;
    // The inverse of the other crown's own transform brings the copy into model coordinates, where
    // the fit takes place. The distances logged below tell how much of its shape this model cannot
    // express.
    copy.transform(XForm(!other->modelToCrown));
    solveCoefficients(copy);
    reconstruct();
    const std::size_t count = std::min(shapeMesh.points.size(), other->shapeMesh.points.size());
    double largest = 0.0;
    double sum = 0.0;
    for (std::size_t i = 0; i < count; ++i)
    {
        const double d = distance(shapeMesh.points[i], other->shapeMesh.points[i]);
        largest = std::max(largest, d);
        sum += d;
    }
    m_logger->warn("Max distance of projection: " + toString(largest));
    m_logger->warn("Avg distance of projection: " + toString(count ? sum / static_cast<double>(count) : 0.0));
}

void LSMCrown::notifyListeners()
{
    for (ModelBase* listener : observers)
        if (listener)
            listener->modelChanged(this);
}

// Picks the mesh that the other methods treat as current. The first match wins: offset mesh,
// closed bottom, morphed mesh or its variant, the reduced mesh in mode 1, and last the placed
// mesh. With base set it returns the shape mesh instead. A change of flags can make the next call
// return a different mesh, so the reference should be fetched again after an edit.
CObj3D& LSMCrown::getMesh(bool base)
{
    if (base)
        return shapeMesh;
    if (offsetMeshValid)
        return offsetMesh;
    if (!showUnmodified && closedBottom && !bottomMesh.points.empty())
        return bottomMesh;
    if (morphingOn && !morphedMesh.points.empty())
    {
        if (!showUnmodified && m_flag2 && !morphedMeshVariant.points.empty())
            return morphedMeshVariant;
        return morphedMesh;
    }
    if (mode == 1 && m_flag1)
        return reducedMesh;
    return placedMesh;
}

void LSMCrown::applyPlacement(const CObj3D& source)
{
    // The smallest of the three counts bounds the loop. The placed mesh keeps its own size, and
    // vertices beyond the count stay where they were.
    const std::size_t count =
        std::min({source.points.size(), static_cast<std::size_t>(vertexCount), placedMesh.points.size()});
    if (m_flag1)
    {
        Triplet c;
        source.getCentroid(c);
        Triplet lo;
        Triplet hi;
        source.getBounds(lo, hi);
        for (std::size_t i = 0; i < count; ++i)
        {
            const Point3& p = source.points[i];
            double f[3];
            boxShiftWeights(anterior, p, lo, hi, f);
            Point3 q;
            // The box shrinks the distance from the centroid, while its shift is added unscaled.
            // With a centroid of 1, a scale of 1.2, a box scale of 0.9, a box shift of 0.1 at full
            // weight and no shift, 3 becomes 1.2 + 2.16 + 0.1 = 3.46 instead of 3.6.
            for (int k = 0; k < 3; ++k)
                q[k] = c[k] * m_scale[k] + boxScale[k] * m_scale[k] * (p[k] - c[k]) + f[k] * boxShift[k] +
                       m_shift[k];
            placedMesh.points[i] = q;
        }
    }
    else if (mode != 0)
    {
        // This is the one branch that applies the rotation angles; the reduced box and mode 0 use
        // scale and shift alone.
        const XForm x(m_rotationAngles[0], m_rotationAngles[1], m_rotationAngles[2],
                      Triplet(m_shift[0], m_shift[1], m_shift[2]),
                      Triplet(m_scale[0], m_scale[1], m_scale[2]));
        for (std::size_t i = 0; i < count; ++i)
        {
            const Point3& p = source.points[i];
            Point3 q;
            for (unsigned r = 0; r < 3; ++r)
                q[static_cast<int>(r)] = x(r, 0) * p.x + x(r, 1) * p.y + x(r, 2) * p.z + x(r, 3);
            placedMesh.points[i] = q;
        }
    }
    else
        for (std::size_t i = 0; i < count; ++i)
            placedMesh.points[i] = scaleAndShiftPoint(source.points[i]);
    placedMesh.octreeValid = false;
}

void LSMCrown::setNormalOffsets(const std::vector<double>& offsets)
{
    normalOffsets = offsets;
    normalOffsetsSet = true;
    m_flag3 = true;
    m_flag4 = true;
}

void LSMCrown::getNormalOffsets(std::vector<double>& out)
{
    if (normalOffsetsSet)
        out = normalOffsets;
    else
        out.clear();
}

// Builds the offset mesh from the current mesh: each vertex moves along its normal by its offset,
// then by its vector in the current displacement set. It needs both normalOffsetsSet and at least
// one displacement set; if either is missing, no offset mesh is valid and getMesh() falls back to
// the other meshes.
void LSMCrown::applyOffsets(bool applyDisplacements)
{
    // This has to come before the call of getMesh() below, which would otherwise return the former
    // offset mesh and pile new offsets on old ones.
    offsetMeshValid = false;
    if (!normalOffsetsSet || displacementSets.empty())
        return;
    const std::int32_t last = static_cast<std::int32_t>(displacementSets.size()) - 1;
    currentDisplacementSet = std::max(0, std::min(currentDisplacementSet, last));
    std::vector<Vector3> set = displacementSets[static_cast<std::size_t>(currentDisplacementSet)];
    // The stored length is kept because the set may be padded with zeros below, while the border
    // test counts back from the end of the stored data.
    const std::size_t setSize = set.size();

    CObj3D mesh = getMesh(false);
    std::vector<Vector3> normals;
    mesh.buildVertexFaceLists();
    // The normals are computed for the whole mesh before the first vertex moves, so no vertex is
    // pushed along a normal that its neighbours' offsets have already tilted.
    mesh.computeVertexNormals(normals);
    const std::size_t offsetCount = std::min(normals.size(), normalOffsets.size());
    for (std::size_t i = 0; i < offsetCount && i < mesh.points.size(); ++i)
    {
        Point3& p = mesh.points[i];
        p = Point3(p.x + normals[i].x * normalOffsets[i], p.y + normals[i].y * normalOffsets[i],
                   p.z + normals[i].z * normalOffsets[i]);
    }
    if (set.size() < mesh.points.size())
        set.resize(mesh.points.size(), Vector3(0.0, 0.0, 0.0));

    if (applyDisplacements && !displacementsSuspended && setSize > 0)
    {
        const std::size_t b = boundaryLoop.size();
        const std::size_t n = mesh.points.size();
        for (std::size_t i = 0; i < n; ++i)
        {
            if (!morphingOn)
                return;
            const Vector3& d = set[i];
            const bool moved = d.x != 0.0 || d.y != 0.0 || d.z != 0.0;
            // Zero vectors are skipped to save the costly search for the border. The last entries
            // of the set, as many as the boundary loop has, are taken as the border itself and get
            // no displacement.
            if (!moved || setSize < b || i >= setSize - b)
                continue;
            double nearest = 999.0;
            for (std::size_t j = n >= b ? n - b : 0; j < n; ++j)
            {
                const double dx = mesh.points[i].x - mesh.points[j].x;
                const double dy = mesh.points[i].y - mesh.points[j].y;
                const double dz = mesh.points[i].z - mesh.points[j].z;
                nearest = std::min(nearest, std::sqrt(dx * dx + dy * dy + dz * dz));
            }
            // The displacement fades out towards the border: 0.6 away from it a vertex gets 0.4 of
            // its vector, and from 1.5 on the whole, so the edge of the crown stays on its line.
            const double factor = nearest < 1.5 ? nearest / 1.5 : 1.0;
            Point3& p = mesh.points[i];
            p = Point3(p.x + d.x * factor, p.y + d.y * factor, p.z + d.z * factor);
        }
    }
    offsetMesh = std::move(mesh);
    offsetMesh.octreeValid = false;
    if (!keepFinalMesh)
    {
        finalMesh.clear();
        finalMesh.points = offsetMesh.points;
    }
    // The flag is set last because getMesh() goes by it alone and would hand out an unfinished
    // mesh.
    offsetMeshValid = true;
}

void LSMCrown::resetDisplacements()
{
    // Keeps the length of the first set but zeroes its vectors; any further sets are dropped.
    std::vector<Vector3> set = displacementSets.empty() ? std::vector<Vector3>() : displacementSets.front();
    for (Vector3& v : set)
        v = Vector3(0.0, 0.0, 0.0);
    displacementSets = {set};
    currentDisplacementSet = 0;
    // The zeroed set reaches the record through commitDisplacementSet(), which the update() below
    // calls and which acts only while this flag is set.
    displacementsReset = true;
    m_flag3 = true;
    m_flag4 = true;
    geometryCurrent = true;
    runModelSteps(*this);
    notifyListeners();
    update();
    if (brandel::CommandManager* bus = brandel::CommandManager::current())
    {
        brandel::NotifyEventCommand command("DetermineNotifyUpdate");
        bus->broadcast(command);
    }
}

void LSMCrown::smoothAt(std::int32_t vertex)
{
    if (displacementSets.empty())
        return;
    const std::int32_t last = static_cast<std::int32_t>(displacementSets.size()) - 1;
    // The index is brought into range before the set is taken by reference, and the loop below
    // reads the stored values through that same reference.
    currentDisplacementSet = std::max(0, std::min(currentDisplacementSet, last));
    std::vector<Vector3>& set = displacementSets[static_cast<std::size_t>(currentDisplacementSet)];
    std::vector<bool> visited(set.size(), false);
    smoothDisplacements(m_value1, vertex, vertex, visited);
    normalOffsetsSet = true;
    runModelSteps(*this);
    std::vector<Point3> stored;
    stored.reserve(set.size());
    for (const Vector3& v : set)
        stored.emplace_back(v.x, v.y, v.z);
    parameters.setBumpMap(stored);
    smoothedWhileMorphing = morphingOn;
    m_flag3 = true;
    m_flag4 = true;
    geometryCurrent = true;
    notifyListeners();
    update();
}

void LSMCrown::releaseBuffers()
{
    delete partner;
    partner = nullptr;
    freeArrays(*this);
}

// Stretches the crown along the axes and shifts it by half the change. For a box from -4 to 4 at
// scale 1, a drag of 1 with sign 1 gives a scale of 9 / 8 = 1.125 and a shift of 0.5, so the sides
// land at -4 and 5: the dragged side moves and the opposite one stays. An axis with no drag keeps
// its scale and shift.
void LSMCrown::scaleAlong(const Vector3& direction, double sign)
{
    Triplet lo;
    Triplet hi;
    placedMesh.getBounds(lo, hi);
    const double limits[3] = {1.5, 2.0, 1.7};
    const double v[3] = {direction.x, direction.y, direction.z};
    for (int k = 0; k < 3; ++k)
    {
        const double extent = hi[k] - lo[k];
        const double unit = extent / m_scale[k];
        const double c = (v[k] * sign + extent) / unit;
        // Each axis is judged by itself, and one whose scale would leave the range stays as it was
        // while the others change. The bounds are exclusive: at scale 1 and a width of 8, adding 4
        // in x gives 1.5, which is refused.
        if (c > 0.5 && c < limits[k])
        {
            m_scale[k] = c;
            m_shift[k] += v[k] * 0.5;
        }
    }
    runModelSteps(*this);
    m_flag3 = true;
    m_flag4 = true;
    geometryCurrent = true;
    notifyListeners();
}

// Writes three scales, three shifts and then the coefficients, the order that
// setPlacementAndCoefficients() expects. The coefficients pass through float, so a round trip
// keeps about seven significant digits of them.
void LSMCrown::getModelCoefficients(std::vector<double>& out)
{
    out.assign(m_scale, m_scale + 3);
    out.insert(out.end(), m_shift, m_shift + 3);
    std::vector<float> values;
    getCoefficientsAsFloat(values);
    out.insert(out.end(), values.begin(), values.end());
}

void LSMCrown::getCoefficientText(std::string& out)
{
    std::ostringstream text;
    // The classic locale writes a decimal point whatever the user's language, so the numbers stay
    // readable between computers.
    text.imbue(std::locale::classic());
    for (int k = 0; k < 3; ++k)
        text << static_cast<float>(m_scale[k]) << ' ';
    for (int k = 0; k < 3; ++k)
        text << static_cast<float>(m_shift[k]) << ' ';
    std::vector<float> values;
    getCoefficientsAsFloat(values);
    for (float v : values)
        text << v << ' ';
    out = text.str();
}

void LSMCrown::getCoefficientsAsFloat(std::vector<float>& out)
{
    out.clear();
    for (unsigned k = 0; k < coefficients.rows(); ++k)
        out.push_back(static_cast<float>(coefficients(k, 0)));
}

// Finds the template for the tooth and whether it is used mirrored. Teeth 9 to 16 map to 17 - a
// and teeth 25 to 32 to 49 - a, so tooth 14 uses template 3 and tooth 30 template 19, both
// mirrored.
void LSMCrown::chooseTemplateTooth(std::string& templateName, std::string& toothName)
{
    const int a = TemplateTypeConverter::instance().toToothNumber(m_templateType, toothNumber);
    int t = a;
    mirrored = false;
    if (a >= 9 && a <= 16)
    {
        t = 17 - a;
        mirrored = true;
    }
    else if (a >= 25 && a <= 32)
    {
        t = 49 - a;
        mirrored = true;
    }
    // Templates 1 and 17 are replaced by their neighbours 2 and 18, for the mirrored teeth 16 and
    // 32 as well, since those have been mapped to 1 and 17 by now.
    if (t == 1)
        t = 2;
    else if (t == 17)
        t = 18;
    // The second name makes the same replacement but stays on the tooth's own side: tooth 16 gives
    // template 2 and tooth name 15.
    int d = a;
    if (a == 1)
        d = 2;
    else if (a == 17)
        d = 18;
    else if (a == 16)
        d = 15;
    else if (a == 32)
        d = 31;
    templateName = std::to_string(t);
    toothName = std::to_string(d);
}

std::vector<std::vector<std::int32_t>> LSMCrown::getNeighbourLists(const CObj3D& mesh)
{
    // Returns a copy of the lists as they stand in the mesh; nothing is built here, so the caller
    // must have had them built before.
    return mesh.vertexNeighbours;
}

} // namespace KTV
