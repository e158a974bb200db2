// The conus abutment checks of the inspection tool component: the margin above the soft tissue
// (item 46), the path of insertion against implant and arch (47 to 49) and the reductions against
// the restoration target (15, 18, 19).
#include "design/inspection/InspectionToolComp.h"

#include "components/abutments/AbutmentComp.h"
#include "data/inspection/InspectionCriteria.h"
#include "data/inspection/InspectionTool.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/abutment/ConusPOIValidator.h"
#include "design/constraints/abutment/margin/ConusMarginHeightValidator.h"
#include "design/features/FeatureOcclusalPlane.h"
#include "design/inspection/InspectionChecks_p.h"
#include "geometry/vocabulary/PointMatrix.h"
#include "geometry/vocabulary/Vector3.h"

#include <vector>

namespace KTV
{

namespace
{

// The case point in the unit frame, in which the tool gets its segments and grids. The flag true
// selects that frame; false would go on to the axis frame.
Point3 toUnit(AbutmentComp* abutment, const Point3& world)
{
    Point3 local;
    abutment->toLocalPoint(local, world, true);
    return local;
}

} // namespace

namespace detail
{

// A flat 5 by 5 grid centred between p0 and p2, with steps of 10 towards p3 (rows) and towards p0
// (columns). Index 2 gives offset 0, so the middle entry is the centre itself, and indices 0 and 4
// give -20 and 20. p0 and p2 must differ and p3 must not be their midpoint, or a direction has no
// length.
PointMatrix occlusalPlaneGrid(const Point3& p0, const Point3& p2, const Point3& p3)
{
    const Point3 o((p0 + p2) / 2.0);
    const Vector3 u = Vector3(o, p3).getNormalized();
    const Vector3 v = Vector3(o, p0).getNormalized();
    PointMatrix grid(5, 5);
    for (unsigned i = 0; i < 5; ++i)
        for (unsigned j = 0; j < 5; ++j)
            grid.getPoint(i, j) = Point3(o + u * (-20.0 + 10.0 * i) + v * (-20.0 + 10.0 * j));
    return grid;
}

} // namespace detail

// Without a margin height rule for this tooth in the solver, item 46 is left untouched.
void InspectionToolComp::inspectMarginAboveTissue(AbutmentComp* abutment)
{
    const int tooth = abutment->getToothNumber();
    ConusMarginHeightValidator* rule = detail::ruleOfTooth<ConusMarginHeightValidator>(tooth);
    if (!rule)
        return;
    Point3 marginPoint, tissuePoint;
    PointMatrix patch;
    const double value = rule->distanceToSoftTissue(marginPoint, tissuePoint, patch);
    m_tool->setSegment(46, toUnit(abutment, marginPoint), toUnit(abutment, tissuePoint));
    PointMatrix unitPatch;
    toUnitFrame(abutment, patch, unitPatch);
    m_tool->setGrid(46, unitPatch);
    double lowerTol = 0.0, upperTol = 0.0, ideal = 0.0;
    m_criteria->getCriterion(46, tooth, 0.0, 0, lowerTol, upperTol, ideal, "Default");
    m_result.setValue(46, value);
    // The limits go in as ideal, lower, upper. With an ideal of 0.5 and a lower tolerance of 0.2
    // the margin may go down to 0.3, while 9999.0 leaves the top open.
    m_result.setLimits(46, ideal, ideal - lowerTol, 9999.0);
}

void InspectionToolComp::inspectConus(AbutmentComp* abutment, FeatureOcclusalPlane* occlusalPlane)
{
    const int tooth = abutment->getToothNumber();
    ConusPOIValidator* rule = detail::ruleOfTooth<ConusPOIValidator>(tooth);
    if (!rule)
        return;
    // These three are refilled by each criterion lookup below, so the limits of an item must be
    // set before the next lookup.
    double lowerTol = 0.0, upperTol = 0.0, ideal = 0.0;
    const double implantAngle = rule->getPoiImplantAngle();
    m_criteria->getCriterion(47, tooth, 0.0, 0, lowerTol, upperTol, ideal, "Default");
    m_result.setValue(47, implantAngle);
    // Only too large an angle counts: with an ideal of 0 and an upper tolerance of 15, the range
    // ends at 15 and is open below.
    m_result.setLimits(47, ideal, -9999.0, ideal + upperTol);

    double lingual = 0.0, balance = 0.0;
    rule->getPoiAngles(lingual, balance);
    m_criteria->getCriterion(48, tooth, 0.0, 0, lowerTol, upperTol, ideal, "Default");
    m_result.setValue(48, lingual);
    m_result.setLimits(48, ideal, -9999.0, ideal + upperTol);
    m_criteria->getCriterion(49, tooth, 0.0, 0, lowerTol, upperTol, ideal, "Default");
    m_result.setValue(49, balance);
    // The balance angle is bounded on both sides of the ideal, unlike items 47 and 48.
    m_result.setLimits(49, ideal, ideal - lowerTol, ideal + upperTol);

    // The grid needs vertex 3, hence at least four vertices. Without the plane, items 48 and 49
    // keep their values and limits and just get no grid.
    if (occlusalPlane && occlusalPlane->getVertexList().size() >= 4)
    {
        const std::vector<Point3>& p = occlusalPlane->getVertexList();
        PointMatrix grid;
        toUnitFrame(abutment, detail::occlusalPlaneGrid(p[0], p[2], p[3]), grid);
        m_tool->setGrid(48, grid);
        m_tool->setGrid(49, grid);
    }

    using Probe = double (ConusPOIValidator::*)(Point3&, Point3&, PointMatrix&);
    // Pairs each item with the rule's measuring method. The three share one signature, so the loop
    // below can treat them alike and a further clearance of that form needs just one more row.
    const struct
    {
        int item;
        Probe probe;
    } probes[] = {{15, &ConusPOIValidator::measureOcclusalClearance},
                  {18, &ConusPOIValidator::measureFacialClearance},
                  {19, &ConusPOIValidator::measureLingualClearance}};
    for (const auto& probe : probes)
    {
        Point3 point, hit;
        PointMatrix patch;
        const double value = (rule->*probe.probe)(point, hit, patch);
        m_tool->setSegment(probe.item, toUnit(abutment, point), toUnit(abutment, hit));
        PointMatrix unitPatch;
        toUnitFrame(abutment, patch, unitPatch);
        m_tool->setGrid(probe.item, unitPatch);
        m_result.setValue(probe.item, value);
        // The clearances are looked up under "Conus", where the angles above use "Default".
        m_criteria->getCriterion(probe.item, tooth, 0.0, 0, lowerTol, upperTol, ideal, "Conus");
        m_result.setLimits(probe.item, ideal, ideal - lowerTol, 9999.0);
    }
}

} // namespace KTV
