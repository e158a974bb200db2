#pragma once
// Small helpers shared by the item checks of the inspection tool component (this folder only).

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/CrownComp.h"
#include "components/outputs/InspectionReportComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/inspection/InspectionResult.h"
#include "design/constraints/CSolver.h"
#include "geometry/octree/Octree.h"

#include <string>

namespace KTV::detail
{

// The first rule of the class in the process-wide solver whose abutment has the tooth's number.
template <class Rule> Rule* ruleOfTooth(int tooth)
{
    CSolver* solver = globalSolver.load();
    if (!solver)
        return nullptr;
    for (const auto& constraint : solver->getConstraints())
        if (auto* rule = dynamic_cast<Rule*>(constraint.get()))
            if (AbutmentComp* abutment = rule->getAbutmentComp())
                if (abutment->getToothNumber() == tooth)
                    return rule;
    return nullptr;
}

// Teeth 1 to 8 and 17 to 24: the margin's left side is mesial, the item's right side distal.
inline bool isFirstOrThirdQuadrantTooth(int tooth)
{
    return (tooth >= 1 && tooth <= 8) || (tooth >= 17 && tooth <= 24);
}

// The run's pre-inspection, else the one of the case above the abutment; null without either.
inline PreInspector* preInspectorOf(AbutmentComp* abutment, PreInspector* fromRun)
{
    if (fromRun)
        return fromRun;
    QuorvaneCaseComp* root = findQuorvaneCaseComp(abutment);
    InspectionReportComp* report = root ? root->getInspectionReport() : nullptr;
    return report ? &report->getPreInspector() : nullptr;
}

// The crown of the abutment's tooth unit, else null.
inline CrownComp* crownOfAbutment(AbutmentComp* abutment)
{
    auto* unit = dynamic_cast<ToothUnitComp*>(abutment->getParent());
    return unit ? unit->getCrown() : nullptr;
}

// Distance from a case point down the crown's frame (0, -1, 0) to the crown surface: positive on a
// hit below the point, negative for a hit found only above it; false without a hit. hit is in
// case coordinates.
inline bool crownDistanceBelow(CrownComp* crown, const Octree& surface, const Point3& casePoint,
                               double& distance, Point3& hit)
{
    constexpr double kNoLimit = 3.4028234663852886e38;
    Point3 local, found;
    crown->toLocalPoint(local, casePoint, false);
    const Vector3 down(0.0, -1.0, 0.0);
    int triangle = -1;
    bool behind = false;
    bool hasHit =
        surface.intersectRay(local, down, found, distance, triangle, false, behind, false, kNoLimit);
    if (!hasHit)
    {
        hasHit = surface.intersectRay(local, down, found, distance, triangle, true, behind, false, kNoLimit);
        distance = -distance;
    }
    if (hasHit)
        hit = crown->localToWorldPoint(found, false);
    return hasHit;
}

// Unachievable with the remark when the flag is set.
inline void markUnachievable(InspectionResult& result, int item, bool flag, const std::string& remark)
{
    if (!flag)
        return;
    result.setStatus(item, InspectionStatus::Unachievable);
    result.setComment(item, remark);
}

} // namespace KTV::detail
