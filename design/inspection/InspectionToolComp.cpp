/*
 * Runs the inspection of one tooth's abutment, leaving values and limits in m_result and display
 * geometry in m_tool. inspect() finds the tooth unit through the parents, gathers the case's
 * meshes and features into one RunInputs, resets the values and calls the checks in a fixed order.
 * The checks share those two members and m_preInspection, so all three must be ready before the
 * first one runs. A conus abutment takes a short route of its own. The geometry helpers convert
 * points into the abutment's frames, pick neighbour corners and measure against a surface's last
 * grid row.
 */
#include "design/inspection/InspectionToolComp.h"

#include "components/abutments/AbutmentComp.h"
#include "components/abutments/ConusAbutmentComp.h"
#include "components/outputs/Dfd2OutputComp.h"
#include "components/outputs/InspectionReportComp.h"
#include "components/outputs/MeshSurfaceComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/AdjacentToothComp.h"
#include "components/teeth/OpposingTeethComp.h"
#include "components/teeth/SoftTissueComp.h"
#include "components/teeth/ToothPartComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/inspection/InspectionCriteria.h"
#include "data/inspection/InspectionTool.h"
#include "design/crowninit/NeighborLoader.h"
#include "design/features/FeatureArch.h"
#include "design/features/FeatureBox.h"
#include "design/features/FeatureOcclusalPlane.h"
#include "design/features/FeatureOpposingOcclusalPlane.h"
#include "design/features/FeaturePlane.h"
#include "design/inspection/InspectionCheckFailure.h"
#include "design/inspection/InspectionNeighbors.h"
#include "editor/bus/TypeIds.h"
#include "geometry/vocabulary/Line.h"
#include "geometry/vocabulary/PointMatrix.h"
#include "services/Config.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

namespace KTV
{

using brandel::CaseId;
using ZPR = brandel::ZPRComponent;

InspectionToolComp::InspectionToolComp(const std::string& n, const CaseId& c, int t)
    : ZPR(n, c, t, {}), m_logger(std::make_shared<Logger>("morvane.zpr.components.inspectiontoolcomp")),
      m_tool(std::make_unique<InspectionTool>())
{
    m_tool->setOwner(this);
    m_criteria = InspectionCriteria::instance();
    // A missing TangentAngleForMarginDepthAdjustment is not fatal: the member keeps the value it
    // had before the try block, and the warning reports it. Only ConfigItemNotFound is handled
    // here.
    try
    {
        m_tangentAngleForMarginDepthAdjustment =
            Config::getDouble("Constants", "TangentAngleForMarginDepthAdjustment");
    }
    catch (const ConfigItemNotFound& e)
    {
        m_logger->warn(std::string("Configuration item not found: ") + e.what() +
                       ", using default value: " + toString(m_tangentAngleForMarginDepthAdjustment));
    }
    // inspect() accepts only mode 2 for an abutment that is no conus, and constructing a component
    // sets that mode.
    s_inspectionMode = 2;
}

InspectionToolComp::~InspectionToolComp() = default;

int InspectionToolComp::getId() const
{
    return getToothNumber();
}

bool InspectionToolComp::isA(int typeId) const
{
    return typeId == KTV::TypeIds::InspectionToolComp;
}

int InspectionToolComp::typeId() const
{
    return KTV::TypeIds::InspectionToolComp;
}

namespace
{
// The values a run hands to the checks, in the order they are gathered.
struct RunInputs
{
    // The pointers are borrowed from the case's outputs; nothing here deletes them, and null means
    // the input was not found.
    MeshSurfaceComp* softTissue = nullptr;
    OpposingTeethComp* opposingTeeth = nullptr;
    RestorationTargetComp* restorationTarget = nullptr;
    AdjacentToothComp* adjacent[2] = {nullptr, nullptr};
    MeshSurfaceComp* gingivalMargin = nullptr;
    MeshSurfaceComp* sulcus = nullptr;
    MeshSurfaceComp* extendedSulcus = nullptr;
    FeaturePlane* plane = nullptr;
    FeatureArch* arch = nullptr;
    FeatureOcclusalPlane* occlusalPlane = nullptr;
    FeatureOpposingOcclusalPlane* opposingPlane = nullptr;
    FeatureBox* box = nullptr;
    MeshSurfaceComp* facialSurface = nullptr;
    MeshSurfaceComp* lingualSurface = nullptr;
    MeshSurfaceComp* occlusalSurface = nullptr;
    AdjacentToothComp* firstNeighbour = nullptr;
    AdjacentToothComp* lastNeighbour = nullptr;
    bool singleTooth = false;
    NeighborInfo lowerNeighbor;
    NeighborInfo upperNeighbor;
};

RunInputs gatherInputs(int tooth, Dfd2OutputComp& toothOutput, Dfd2OutputComp* archOutput,
                       InspectionReportComp* report)
{
    RunInputs in;
    in.softTissue = toothOutput.getSoftTissue();
    in.opposingTeeth = toothOutput.getOpposingTeeth();
    in.restorationTarget = toothOutput.getRestorationTarget();
    in.adjacent[0] = toothOutput.getAdjacentTooth(0);
    in.adjacent[1] = toothOutput.getAdjacentTooth(1);
    // The lists answer null past their end; a tooth missing from the gap answers null too.
    const std::size_t found = toothOutput.indexOfTooth(tooth);
    // A position beyond int's range, such as the largest size_t used as a not-found mark, becomes
    // -1, which the lists below receive in place of a wrapped number.
    const int index = found > std::size_t(std::numeric_limits<int>::max()) ? -1 : int(found);
    in.gingivalMargin = dynamic_cast<MeshSurfaceComp*>(toothOutput.getGingivalMargin(index));
    in.sulcus = dynamic_cast<MeshSurfaceComp*>(toothOutput.getGingivalSulcus(index));
    in.extendedSulcus = dynamic_cast<MeshSurfaceComp*>(toothOutput.getExtendedSulcus(index));
    if (archOutput)
    {
        in.plane = dynamic_cast<FeaturePlane*>(archOutput->getCastFeature("plane"));
        in.arch = dynamic_cast<FeatureArch*>(archOutput->getCastFeature("arch"));
        in.occlusalPlane = dynamic_cast<FeatureOcclusalPlane*>(archOutput->getCastFeature("occlusal plane"));
        in.opposingPlane = dynamic_cast<FeatureOpposingOcclusalPlane*>(
            archOutput->getCastFeature("opposing occlusal plane"));
    }
    in.box = dynamic_cast<FeatureBox*>(toothOutput.getGapFeature("box"));
    in.facialSurface = toothOutput.getFacialSurface();
    in.lingualSurface = toothOutput.getLingualSurface();
    in.occlusalSurface = toothOutput.getOcclusalSurface();
    // In a gap of teeth 4 and 5, tooth 4 gets adjacent[0] only and tooth 5 gets adjacent[1] only;
    // a single tooth gets both.
    if (toothOutput.isFirstTooth(tooth))
        in.firstNeighbour = in.adjacent[0];
    if (toothOutput.isLastTooth(tooth))
        in.lastNeighbour = in.adjacent[1];
    in.singleTooth = toothOutput.getTeeth().size() == 1;
    if (report && report->getNeighbors())
    {
        in.lowerNeighbor = getLowerNeighbor(*report->getNeighbors(), tooth);
        in.upperNeighbor = getUpperNeighbor(*report->getNeighbors(), tooth);
    }
    return in;
}
} // namespace

// Returns the address of m_result, which stays owned by this component and is overwritten by the
// next run. Problems found here are reported through its message, so a caller should look there
// before using the values.
InspectionResult* InspectionToolComp::inspect()
{
    m_result.message.clear();
    brandel::Component* owner = getParent();
    // The unit is the parent of the parent; each step tests for null, so a detached component ends
    // in the message below instead of a crash.
    auto* unit = owner ? dynamic_cast<ToothUnitComp*>(owner->getParent()) : nullptr;
    AbutmentComp* abutment = unit ? unit->getAbutment() : nullptr;
    CrownComp* crown = unit ? unit->getCrown() : nullptr;
    MarginComp* margin = unit ? unit->getMarginComp() : nullptr;
    if (!abutment || !crown || !margin)
    {
        m_result.message = "Margin, crown or abutment is invalid.";
        m_logger->error(m_result.message);
        return &m_result;
    }

    const int tooth = abutment->getToothNumber();
    QuorvaneCaseComp* root = findQuorvaneCaseComp(unit);
    InspectionReportComp* report = root ? root->getInspectionReport() : nullptr;
    // Assigned on each run that gets this far, to null if there is no report, so the checks do not
    // use a pointer from an earlier run.
    m_preInspection = report ? &report->getPreInspector() : nullptr;
    Dfd2OutputComp* toothOutput = root ? root->getDfd2Output(tooth) : nullptr;
    // Teeth up to 16 use the arch output 101 and the others 102. Its absence is tolerated, whereas
    // a missing tooth output ends the run below.
    Dfd2OutputComp* archOutput = root ? root->getDfd2Output(tooth <= 16 ? 101 : 102) : nullptr;
    if (!toothOutput)
    {
        m_result.message = "DFD2 information is not available. Could not proceed inspection.";
        m_logger->warn(m_result.message);
        return &m_result;
    }

    RunInputs in = gatherInputs(tooth, *toothOutput, archOutput, report);
    // Only the values: limits, enabled flags, statuses and comments stay as earlier runs left them.
    m_result.resetValues();
    m_tool->clear();

    try
    {
        if (auto* conus = dynamic_cast<ConusAbutmentComp*>(abutment))
        {
            // Everything is switched off first and the seven items of this route are switched on
            // after, as the reverse order would disable them again.
            setAllItemsEnabled(false);
            for (int id : {46, 47, 48, 49, 15, 18, 19})
                m_result.setEnabled(id, true);
            inspectMarginAboveTissue(conus);
            inspectConus(conus, in.occlusalPlane);
        }
        else
        {
            inspectMarginDepth(margin, abutment, in.softTissue, in.gingivalMargin);
            inspectMarginHeight(margin, abutment);
            inspectMarginWidth(margin, abutment, in.sulcus, in.extendedSulcus, nullptr);
            // Enabled flags survive from run to run, so the items measured only for a conus are
            // switched off explicitly.
            for (int id : {46, 47, 48, 49})
                m_result.setEnabled(id, false);
            if (s_inspectionMode != 2)
                throw std::runtime_error("Undefined inspection mode");
            // Posterior teeth are judged by the occlusal items 14 and 15, others by the incisal
            // items 16 and 17, and each branch switches off the other pair.
            if (abutment->isPosterior())
            {
                inspectOcclusalClearance(abutment, in.opposingTeeth, in.occlusalSurface);
                inspectOcclusalReduction(abutment, in.restorationTarget);
                m_result.setEnabled(16, false);
                m_result.setEnabled(17, false);
            }
            else
            {
                inspectIncisalClearance(abutment, in.opposingTeeth, in.occlusalSurface, in.lingualSurface);
                inspectIncisalReduction(abutment, in.restorationTarget);
                m_result.setEnabled(14, false);
                m_result.setEnabled(15, false);
            }
            // The gap's adjacent teeth face only its first and last tooth.
            inspectLateralClearance(abutment, in.firstNeighbour, in.lastNeighbour);
            inspectLateralReduction(abutment, in.restorationTarget);
            inspectTaper(abutment);
            inspectCoreHeight(abutment, margin, in.softTissue, in.gingivalMargin, in.box);
            inspectMinimumWallHeight(abutment, margin);
            inspectCoreCompletion(abutment);
            inspectScrewHeadExposure(abutment);
            inspectEpsCurvature(abutment);
            inspectMarginExposure(abutment);
            inspectShoulders(abutment);
            // The MD check receives both adjacent teeth whatever the tooth's place in the gap,
            // because it only asks whether exactly one of them exists.
            inspectMdAngleOffset(abutment, in.arch, in.opposingPlane, in.box, in.lowerNeighbor,
                                 in.upperNeighbor, in.adjacent[0], in.adjacent[1]);
            inspectFlAngleOffset(crown, abutment, in.plane, in.arch, in.box, in.facialSurface,
                                 in.lingualSurface, in.occlusalSurface, in.lowerNeighbor, in.upperNeighbor,
                                 in.singleTooth);
            inspectCuspAngle(abutment);
            inspectMarginClearance(margin, abutment, in.firstNeighbour, in.lastNeighbour, in.softTissue,
                                   in.gingivalMargin);
            inspectValidityAgainstDentition(crown, abutment, margin, in.box, in.facialSurface,
                                            in.lingualSurface, in.occlusalSurface, in.opposingTeeth);
        }
    }
    catch (const InspectionCheckFailure& failure)
    {
        // A failing check skips those after it, while the items written before it keep their
        // results. Building the text can itself throw, so the inner handler logs a plain literal
        // only.
        try
        {
            m_logger->error(std::string("Inspection failed due to ") + failure.what());
            m_result.message = failure.what();
        }
        catch (...)
        {
            m_logger->error("Inspection failed and attempt to log error failed.");
        }
    }
    return &m_result;
}

// The status becomes Inapplicable whichever flag is passed, so switching items on here does not
// restore a former status.
void InspectionToolComp::setAllItemsEnabled(bool enabled)
{
    for (InspectionResultIterator it = m_result.begin(); it != m_result.end(); ++it)
    {
        it->second.enabled = enabled;
        it->second.setStatus(InspectionStatus::Inapplicable);
    }
}

namespace
{
// Created once, on first use, for the life of the process.
const Logger& cornerLogger()
{
    static const Logger logger("zpr.components.inspectiontoolcomp.findneighborcorners");
    return logger;
}

Point3 toAxisFrame(AbutmentComp* abutment, const Point3& p)
{
    Point3 local;
    abutment->toLocalPoint(local, p, false);
    return local;
}
} // namespace

// Picks the two neighbour corners from the box, in the box's own coordinates, and tests whether
// the neighbours' points are plausible. Both corners may already be written when a later test
// returns false, so the return value decides whether they may be used. The box and each named list
// must exist, as they are dereferenced directly.
bool InspectionToolComp::findNeighborCorners(AbutmentComp* abutment, FeatureBox* box, Point3& cornerA,
                                             Point3& cornerB, int tooth)
{
    const Logger& log = cornerLogger();
    const std::vector<Point3>& cusps = *box->pointList("cusp points");
    const std::vector<Point3>& facial = *box->pointList("facial points");
    const std::vector<Point3>& interstices = *box->pointList("facial interstice points");
    const std::vector<Point3>& facialRoots = *box->pointList("facial root points");
    const std::vector<Point3>& lingualRoots = *box->pointList("lingual root points");
    // Entries 2 and 3 of the facial interstice points are preferred; the first two cusp points
    // stand in only if that list does not hold exactly four.
    if (interstices.size() == 4)
    {
        cornerA = interstices[2];
        cornerB = interstices[3];
    }
    else if (cusps.size() == 4)
    {
        cornerA = cusps[0];
        cornerB = cusps[1];
    }
    else
    {
        log.warn("Failed to have either corner points or cusp points.");
        return false;
    }
    if (facial.empty())
    {
        log.warn("Facial points vector empty.");
        return false;
    }
    if (cusps.size() == 4)
    {
        // A pair is rejected when cusps 0 and 2 lie under 1.5 apart and cusp 0 is also within 2 of
        // its facial point. Distances of 1.2 and 1.8 fail; 1.2 and 2.5 pass this test. Cusps 1 and
        // 3 are treated alike if a second facial point exists.
        const bool firstSwapped = cusps[0].distance(cusps[2]) < 1.5 && cusps[0].distance(facial[0]) < 2;
        const bool secondSwapped =
            facial.size() >= 2 && cusps[1].distance(cusps[3]) < 1.5 && cusps[1].distance(facial[1]) < 2;
        if (firstSwapped || secondSwapped)
        {
            log.warn("Facial and lingual cusp points are too close and facial cusp is on lingual side of "
                     "posterior.");
            return false;
        }
        const Point3 p[2] = {toAxisFrame(abutment, cusps[0]), toAxisFrame(abutment, cusps[1])};
        const double heightDifference = std::fabs(p[0].y - p[1].y);
        if (heightDifference > 7)
        {
            log.warn("Height differential of cusp points of neighboring teeth is too large: " +
                     toString(heightDifference));
            return false;
        }
        if (facial.size() == 2)
            for (int k = 0; k < 2; ++k)
            {
                const double offset = std::fabs(p[k].z - toAxisFrame(abutment, facial[k]).z);
                if (offset > 5)
                {
                    log.warn("Facial cusp point is too far from facial point in core-Z direction: " +
                             toString(offset) + " at k = " + toString(k));
                    return false;
                }
            }
        if (facialRoots.size() == 2 && lingualRoots.size() == 2)
            for (int k = 0; k < 2; ++k)
            {
                const double gap = std::fabs(toAxisFrame(abutment, facialRoots[k]).z -
                                             toAxisFrame(abutment, lingualRoots[k]).z);
                if (gap < 3)
                {
                    log.warn("Facial root point is too close to lingual root point in core-Z direction: " +
                             toString(gap) + " at k = " + toString(k));
                    return false;
                }
            }
    }
    // Teeth 1 to 8 and 17 to 24 return the box's second point as cornerA; tooth 8 swaps, tooth 9
    // does not.
    if ((tooth >= 1 && tooth <= 8) || (tooth >= 17 && tooth <= 24))
        std::swap(cornerA, cornerB);
    return true;
}

double InspectionToolComp::signedDistanceToSurfaceEdge(MeshSurfaceComp* surface, const Point3& origin,
                                                       const Vector3& referenceDirection,
                                                       const Vector3& lineDirection, Point3& closest)
{
    return detail::signedDistanceToEdge(surface->getGrid(), origin, referenceDirection, lineDirection,
                                        closest);
}

void InspectionToolComp::surfaceEdgeEnds(MeshSurfaceComp* surface, Point3& first, Point3& last, int tooth)
{
    detail::edgeEnds(surface->getGrid(), first, last, tooth);
}

// The target is resized to match the source and filled in place, so its former size and content do
// not matter.
void InspectionToolComp::toUnitFrame(AbutmentComp* abutment, const PointMatrix& source, PointMatrix& target)
{
    target.resize(source.rows(), source.cols());
    for (unsigned r = 0; r < source.rows(); ++r)
        for (unsigned c = 0; c < source.cols(); ++c)
            abutment->toLocalPoint(target.getPoint(r, c), source.getPoint(r, c), true);
}

// Measures how near the line through origin comes to the polyline of the grid's last row. The sign
// tells the side: negative when the nearest point lies on the side referenceDirection points to,
// so 0.8 on that side comes back as -0.8.
double detail::signedDistanceToEdge(const PointMatrix& grid, const Point3& origin,
                                    const Vector3& referenceDirection, const Vector3& lineDirection,
                                    Point3& closest)
{
    const Line line(lineDirection, origin);
    double smallest = 3.4028234663852886e38;
    if (grid.rows() > 0)
    {
        const unsigned row = grid.rows() - 1;
        // Writing i + 1 < cols() avoids cols() - 1, which would wrap to a huge unsigned number for
        // an empty row. A single column gives no segment either, and closest then keeps the
        // caller's value.
        for (unsigned i = 0; i + 1 < grid.cols(); ++i)
        {
            Point3 sample;
            const double distance =
                line.closestSamplePoint(grid.getPoint(row, i), grid.getPoint(row, i + 1), sample);
            if (distance < smallest)
            {
                smallest = distance;
                // closest is the foot on the line, not the sample on the edge.
                closest = line.project(sample);
            }
        }
    }
    if (smallest < 1e-12)
        return 0.0;
    return Vector3(origin, closest).dot(referenceDirection) > 0 ? -smallest : smallest;
}

void detail::edgeEnds(const PointMatrix& grid, Point3& first, Point3& last, int tooth)
{
    // The outputs stay untouched for an empty grid, and rows() - 1 and cols() - 1 below rely on
    // this exit.
    if (grid.rows() == 0 || grid.cols() == 0)
        return;
    first = grid.getPoint(grid.rows() - 1, 0);
    last = grid.getPoint(grid.rows() - 1, grid.cols() - 1);
    // Swaps for the halves opposite to those in findNeighborCorners: tooth 8 gets column 0 as
    // first, tooth 9 the last column.
    if ((tooth >= 9 && tooth <= 16) || (tooth >= 25 && tooth <= 32))
        std::swap(first, last);
}

} // namespace KTV
