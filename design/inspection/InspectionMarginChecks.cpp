// The margin depth and margin height checks of the inspection tool component (items 0 to 7).
#include "design/inspection/InspectionChecks_p.h"
#include "design/inspection/InspectionToolComp.h"

#include "components/abutments/AbutmentComp.h"
#include "components/outputs/InspectionReportComp.h"
#include "components/outputs/MeshSurfaceComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "data/inspection/InspectionCriteria.h"
#include "data/inspection/InspectionTool.h"
#include "data/records/Preference.h"
#include "design/models/Margin.h"
#include "geometry/nurbs/InterpolatedCurve.h"
#include "geometry/octree/Octree.h"
#include "geometry/vocabulary/Plane4.h"
#include "geometry/vocabulary/PointMatrix.h"
#include "geometry/vocabulary/PointVector.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace KTV
{

namespace
{
// Marks a depth that could not be measured. It fails each "depth greater than" test, so
// inspectMarginClearance grants no adjustment for it.
constexpr double kUnmeasured = -9999.0;
constexpr double kPi = 3.14159265358979323846;
constexpr double kNoDistanceLimit = 3.4028234663852886e38;
const Point3 kUnsetPoint(-99.0, -99.0, -99.0);

// Tells whether the margin's left papilla point is the mesial one. Tooth 8 gives true and tooth 9
// false; a number outside both ranges falls to false, so the right point then counts as mesial.
bool leftIsMesial(int tooth)
{
    return (tooth >= 1 && tooth <= 8) || (tooth >= 17 && tooth <= 24);
}

Point3 unitFramePoint(AbutmentComp* abutment, const Point3& casePoint)
{
    Point3 out;
    abutment->toLocalPoint(out, casePoint, true);
    return out;
}

// The facial, lingual, left and right points of the margin in the abutment's axis frame.
std::vector<Point3> fourMarginPoints(MarginComp* margin)
{
    // Index order is a contract: 0 facial, 1 lingual, 2 left, 3 right. The source tables of the
    // checks and the k >= 2 test in measureMarginDepths rely on it. Without a margin model the
    // list is empty, and callers have to cope with that.
    Margin* model = margin->getMarginModel();
    if (!model)
        return {};
    return {model->getFacialPoint(), model->getLingualPoint(), model->getLeftPapillaPoint(),
            model->getRightPapillaPoint()};
}
} // namespace

// Measures how far each of the four margin points lies past the tissue along the abutment axis;
// positive means further along the axis than the tissue. Two references compete: the soft tissue
// hit by a ray along the axis, and the gingival margin curve where it crosses the plane of the
// axis and the point. Results come in left and right order, so callers map them to mesial and
// distal themselves. The point vectors are appended to, so callers pass empty ones.
void InspectionToolComp::measureMarginDepths(double& facialDepth, double& lingualDepth, double& leftDepth,
                                             double& rightDepth, PointVector& marginPoints,
                                             PointVector& tissuePoints, PointMatrix& facialGrid,
                                             PointMatrix& lingualGrid, PointMatrix& leftGrid,
                                             PointMatrix& rightGrid, MarginComp* margin,
                                             AbutmentComp* abutment, MeshSurfaceComp* softTissue,
                                             MeshSurfaceComp* gingivalMarginSurface)
{
    double* depths[4] = {&facialDepth, &lingualDepth, &leftDepth, &rightDepth};
    PointMatrix* grids[4] = {&facialGrid, &lingualGrid, &leftGrid, &rightGrid};
    // Preset so that a missing margin model or octree leaves each depth marked as unmeasured
    // instead of uninitialized.
    for (double* depth : depths)
        *depth = kUnmeasured;

    // Stays null without a gingival margin surface; the ray hit is then the sole reference.
    std::unique_ptr<InterpolatedCurve> gingival;
    if (gingivalMarginSurface)
    {
        std::vector<Point3> points;
        gingivalMarginSurface->getPoints(points);
        PointVector through;
        for (const Point3& p : points)
            through.append(p);
        gingival = std::make_unique<InterpolatedCurve>(3, through, true, nullptr, nullptr);
    }

    const Point3 axisOrigin = abutment->localToWorldPoint(Point3(0.0, 0.0, 0.0), false);
    // Subtracting the transformed origin cancels the translation, leaving the pure direction of
    // the local y axis in world coordinates.
    const Vector3 axis = normalize(abutment->localToWorldPoint(Point3(0.0, 1.0, 0.0), false) - axisOrigin);
    const Octree* octree = softTissue ? softTissue->getSurfaceOctree() : nullptr;
    const std::vector<Point3> local = fourMarginPoints(margin);

    // Each path through the loop body appends exactly one margin point and one tissue point, so
    // index k means the same point in both vectors. A new branch must keep this up.
    for (std::size_t k = 0; k < local.size(); ++k)
    {
        const Point3 P = abutment->localToWorldPoint(local[k], false);
        marginPoints.append(unitFramePoint(abutment, P));
        if (!octree)
        {
            tissuePoints.append(kUnsetPoint);
            continue;
        }

        Point3 hit;
        double hitDistance = 0.0;
        int triangle = -1;
        bool behind = false;
        const bool hasHit =
            octree->intersectRay(P, axis, hit, hitDistance, triangle, true, behind, false, kNoDistanceLimit);
        // The sign comes from the projection on the axis, which is why the behind flag goes
        // unread. With axis (0, 1, 0), a point at y = 3 and a hit at y = 1 give s = 2; a hit at y
        // = 4 gives -1.
        const double s = hasHit ? dot(axis, P - hit) : kUnmeasured;
        // Call this only when hasHit is true: otherwise triangle is still -1 and names no patch.
        auto takeHit = [&]()
        {
            *depths[k] = s;
            tissuePoints.append(unitFramePoint(abutment, hit));
            toUnitFrame(abutment, softTissue->getPatchOfTriangle(triangle), *grids[k]);
        };
        // The grid stays as the caller passed it, since no surface was measured against.
        auto takeNothing = [&]()
        {
            *depths[k] = kUnmeasured;
            tissuePoints.append(kUnsetPoint);
        };

        if (!gingival)
        {
            if (hasHit)
                takeHit();
            else
                takeNothing();
            continue;
        }

        // The axis point at the margin point's own height, so radial runs straight outward from
        // the axis through P.
        const Point3 axisPoint = abutment->localToWorldPoint(Point3(0.0, local[k].y, 0.0), false);
        const Vector3 radial = normalize(P - axisPoint);
        std::vector<double> params;
        // The plane contains both the axis and P, so it can cut the gingival curve on the near and
        // the far side of the abutment. The loop below keeps the crossing nearest to P, which
        // drops the far one.
        gingival->intersectPlane(Plane4(radial.cross(axis), P), params);
        if (params.empty())
        {
            takeNothing();
            continue;
        }
        Point3 G = gingival->evaluate(params.front());
        for (std::size_t i = 1; i < params.size(); ++i)
        {
            const Point3 candidate = gingival->evaluate(params[i]);
            if (candidate.distance(P) < G.distance(P))
                G = candidate;
        }
        // L is the height of P over the curve point along the axis, N how much further out from
        // the axis P lies. Both are signed.
        const double L = dot(axis, P - G);
        const double N = dot(radial, P - G);

        double q = N;
        // The margin point lies inside the curve here. The ray hit is then the better reference
        // and is taken without comparison; if there is none, the curve still serves, with the
        // radial distance counted as zero.
        if (N < 0)
        {
            if (hasHit)
            {
                takeHit();
                continue;
            }
            q = 0.0;
        }
        double adjustment = 0.0;
        // Left and right points get a reduced depth that grows with the radial distance but takes
        // off at most half of L. With an angle of 45, q = 1 and L = 2 the adjustment is min(1.0,
        // 0.5) = 0.5, so the depth becomes 1.5. Facial and lingual points keep the full L.
        if (k >= 2)
        {
            adjustment =
                std::min(0.5 * L, std::tan(m_tangentAngleForMarginDepthAdjustment * kPi / 180.0) * 0.5 * q);
            m_logger->debug("cpDist: " + toString(q) + " | depth: " + toString(L) +
                            " | depthAdjustment: " + toString(adjustment));
        }
        // The deeper of the two readings wins. Against an adjusted depth of 1.5, a ray reading of
        // 1.8 is taken and one of 1.2 is not; a tie goes to the curve.
        if (hasHit && s > L - adjustment)
        {
            takeHit();
            continue;
        }
        *depths[k] = L - adjustment;
        // The foot of P on the plane through G across the axis, raised by the adjustment.
        const Point3 foot = P - axis * L + axis * adjustment;
        // The segment from P to this foot is as long as the reported depth, so the drawing and the
        // value agree.
        tissuePoints.append(unitFramePoint(abutment, foot));
        toUnitFrame(abutment, gingivalMarginSurface->getGrid(), *grids[k]);
    }
}

// Fills items 0 to 3: facial, lingual, mesial and distal depth. They apply to placement option 0
// alone; options 2 and 3 are judged by inspectMarginHeight instead, and option 1 disables both
// groups.
void InspectionToolComp::inspectMarginDepth(MarginComp* margin, AbutmentComp* abutment,
                                            MeshSurfaceComp* softTissue,
                                            MeshSurfaceComp* gingivalMarginSurface)
{
    Preference preference;
    abutment->getPreference(preference);
    const int placement = preference.getMarginHeightOption();
    const int tissue = preference.getMarginWidthOption();
    // With these two options the depth may be measured from the soft tissue alone, so a missing
    // gingival margin surface is accepted. The soft tissue itself is required in every case.
    const bool anatomical = tissue == 0 || tissue == 4;
    if (placement != 0)
    {
        for (int id = 0; id < 4; ++id)
            m_result.setEnabled(id, false);
        return;
    }
    if (!softTissue || (!gingivalMarginSurface && !anatomical))
    {
        for (int id = 0; id < 4; ++id)
            m_result.setStatus(id, InspectionStatus::Unmeasurable);
        return;
    }

    double depths[4];
    PointVector marginPoints, tissuePoints;
    PointMatrix grids[4];
    measureMarginDepths(depths[0], depths[1], depths[2], depths[3], marginPoints, tissuePoints, grids[0],
                        grids[1], grids[2], grids[3], margin, abutment, softTissue, gingivalMarginSurface);

    // Measured points are ordered left and right, items mesial and distal. For tooth 9 the source
    // table becomes {0, 1, 3, 2}, so item 2 (mesial) reads the right point.
    const int tooth = abutment->getToothNumber();
    // Facial, lingual, mesial, distal: the index of the measured point of each item.
    const int source[4] = {0, 1, leftIsMesial(tooth) ? 2 : 3, leftIsMesial(tooth) ? 3 : 2};
    const double ideals[4] = {preference.getFacialDepth(), preference.getLingualDepth(),
                              preference.getMesialDepth(), preference.getDistalDepth()};
    for (int id = 0; id < 4; ++id)
    {
        const int k = source[id];
        // Both vectors are empty when the margin has no model; the segment is then left out and
        // the value recorded is the unmeasured mark.
        if (k < marginPoints.size() && k < tissuePoints.size())
            m_tool->setSegment(id, marginPoints.getPoint(k), tissuePoints.getPoint(k));
        m_tool->setGrid(id, grids[k]);
        m_result.setValue(id, depths[k]);
    }
    for (int id = 0; id < 4; ++id)
    {
        double lowerTol = 0.0, upperTol = 0.0, criterionIdeal = 0.0;
        // Only the tolerances are used from the criterion; the ideal comes from the preference.
        // The lower limit is held at zero: an ideal of 0.5 with a lower tolerance of 1.0 gives 0,
        // not -0.5.
        m_criteria->getCriterion(id, tooth, 0.0, 0, lowerTol, upperTol, criterionIdeal, "Default");
        m_result.setLimits(id, ideals[id], std::max(0.0, ideals[id] - lowerTol), ideals[id] + upperTol);
    }

    PreInspector* preInspection = detail::preInspectorOf(abutment, m_preInspection);
    if (!preInspection)
        return;
    const bool flags[4] = {preInspection->isHighImplantPlacementFacial(tooth),
                           preInspection->isHighImplantPlacementLingual(tooth),
                           preInspection->isHighImplantPlacementMesial(tooth),
                           preInspection->isHighImplantPlacementDistal(tooth)};
    // Comes after values and limits are recorded, so that a flagged item ends up as unachievable
    // whatever depth was measured.
    for (int id = 0; id < 4; ++id)
        if (flags[id])
        {
            m_result.setStatus(id, InspectionStatus::Unachievable);
            m_result.setComment(id, "High Implant Placement");
        }
}

// Fills items 4 to 7, the margin's height over the implant, for placement options 2 and 3. Option
// 2 takes the ideal from the preference, option 3 from the criterion looked up under its own
// condition; the tolerances come from the criterion in both cases.
void InspectionToolComp::inspectMarginHeight(MarginComp* margin, AbutmentComp* abutment)
{
    Preference preference;
    abutment->getPreference(preference);
    const int placement = preference.getMarginHeightOption();
    if (placement != 2 && placement != 3)
    {
        for (int id = 4; id < 8; ++id)
            m_result.setEnabled(id, false);
        return;
    }

    const int tooth = abutment->getToothNumber();
    const std::vector<Point3> local = fourMarginPoints(margin);
    // Without a margin model there is nothing to measure, and the four items stay as they were.
    if (local.size() != 4)
        return;
    const int source[4] = {0, 1, leftIsMesial(tooth) ? 2 : 3, leftIsMesial(tooth) ? 3 : 2};
    const double preferred[4] = {
        preference.getHeightFromImplantFacial(), preference.getHeightFromImplantLingual(),
        preference.getHeightFromImplantMesial(), preference.getHeightFromImplantDistal()};
    for (int i = 0; i < 4; ++i)
    {
        const int id = 4 + i;
        const Point3& p = local[std::size_t(source[i])];
        const double h = margin->computeHeightFromImplant(p);
        // The segment runs along the abutment's local y axis from the margin point and has the
        // length of h, so it shows the reported value.
        m_tool->setSegment(id, abutment->localToWorldPoint(p, true),
                           abutment->localToWorldPoint(Point3(p.x, p.y + h, p.z), true));
        m_result.setValue(id, h);

        double lowerTol = 0.0, upperTol = 0.0, ideal = 0.0;
        const char* condition = placement == 2 ? "Default" : "as_close_to_interface_as_possible";
        m_criteria->getCriterion(id, tooth, 0.0, 0, lowerTol, upperTol, ideal, condition);
        if (placement == 2)
            ideal = preferred[i];
        m_result.setLimits(id, ideal, std::max(0.0, ideal - lowerTol), ideal + upperTol);
    }
}

} // namespace KTV
