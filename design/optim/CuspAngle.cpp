/*
 * Turns the line between two points beside a cusp into an angle, then compares it with the crown's
 * or abutment's parameters or writes it there. solve takes the points from the gap's box feature,
 * lets neighbouring crowns replace them for a crown, measures the slope in the component's own
 * axes, adds a correction that depends on the tooth and limits the result to 15 degrees either
 * way. An exit before that leaves the suggestion at -9999.0, except where an abutment takes over
 * its unit crown's angle.
 */
#include "design/optim/CuspAngle.h"

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/CrownComp.h"
#include "components/outputs/Dfd2OutputComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/records/AbutmentParameters.h"
#include "data/records/CrownParameters.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/features/FeatureBox.h"
#include "design/models/Crown.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace KTV
{
namespace
{

// The reference point of the crown numbered number in case coordinates, when the case holds one.
bool neighbourPoint(QuorvaneCaseComp* caseComp, int number, Point3& out)
{
    // A component of another kind casts to null and counts as no neighbour. On false, out is
    // untouched, so a caller can load it with a fallback first.
    auto* neighbour = dynamic_cast<CrownComp*>(caseComp->findByNumber(number));
    if (!neighbour || !neighbour->getModel())
        return false;
    out = neighbour->localToWorldPoint(neighbour->getModel()->getFirstReferencePoint(), false);
    return true;
}

// Mirror partners get opposite signs: with a lateral value of 5, tooth 7 gets +5 and tooth 10 gets
// -5. Teeth outside the eight listed get no correction.
double toothCorrection(int tooth, double central, double lateral)
{
    switch (tooth)
    {
    case 8:
    case 24:
        return central;
    case 9:
    case 25:
        return -central;
    case 7:
    case 23:
        return lateral;
    case 10:
    case 26:
        return -lateral;
    default:
        return 0.0;
    }
}

} // namespace

CuspAngle::CuspAngle(int mode, const OptWeightConfig* weights) : ToothPartDesign("CuspAngle", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.cuspangle");
    if (weights)
    {
        m_centralAdjustment = weights->getParam("CuspAngle", "CuspAngleAdjustmentCentral", 5.0);
        m_lateralAdjustment = weights->getParam("CuspAngle", "CuspAngleAdjustmentLateral", 5.0);
    }
}

CuspAngle::~CuspAngle() = default;

void CuspAngle::solve()
{
    suggestedAngle = -9999.0;
    resetPenalties();
    auto* crown = dynamic_cast<CrownComp*>(component);
    auto* abutment = crown ? nullptr : dynamic_cast<AbutmentComp*>(component);
    if (!crown && !abutment)
        return;
    const int tooth = component->getToothNumber();
    QuorvaneCaseComp* caseComp = getCaseComp();
    Dfd2OutputComp* gap = caseComp ? caseComp->getDfd2Output(tooth) : nullptr;
    if (!gap)
    {
        logger->debug("Error in computing ideal cusp angle: dfd is not available");
        return;
    }
    const size_t gapTeeth = gap->getTeeth().size();
    // In a gap of several teeth the abutment follows its crown instead of the feature points, so
    // an angle set by an earlier solve of the crown is picked up here.
    if (abutment && gapTeeth > 1)
    {
        ToothUnitComp* unit = getToothUnitComp();
        CrownComp* unitCrown = unit ? unit->getCrown() : nullptr;
        if (unitCrown && unitCrown->getCrownParameters())
            suggestedAngle = unitCrown->getCrownParameters()->getCuspAngle();
        return;
    }
    if (gapTeeth > 2)
    {
        logger->debug("Error in computing ideal cusp angle: more than 2 units in a gap");
        return;
    }

    auto* box = dynamic_cast<FeatureBox*>(gap->getGapFeature("box"));
    const std::vector<Point3>* interstices = box ? box->pointList("facial interstice points") : nullptr;
    const std::vector<Point3>* cusps = box ? box->pointList("cusp points") : nullptr;
    Point3 p1;
    Point3 p2;
    // Exactly four points are required, and interstice points win over cusp points. Neighbouring
    // crowns can't stand in for both lists, as the solve ends before they are looked up.
    if (interstices && interstices->size() == 4)
    {
        p1 = (*interstices)[2];
        p2 = (*interstices)[3];
        m_lateralAdjustment = 0.0;
    }
    else if (cusps && cusps->size() == 4)
    {
        p1 = (*cusps)[0];
        p2 = (*cusps)[1];
    }
    else
    {
        logger->debug("Error in computing ideal cusp angle: invalid number of feature points");
        return;
    }

    if (crown)
    {
        const int number = crown->getNumber();
        // Crown 208, for example, takes p2 from 209 and p1 from 207; a side with no such crown
        // keeps its feature point.
        neighbourPoint(caseComp, number + 1, p2);
        neighbourPoint(caseComp, number - 1, p1);
    }
    Point3 q1;
    Point3 q2;
    component->toLocalPoint(q1, p1, false);
    component->toLocalPoint(q2, p2, false);
    // The slope is taken in the component's xy plane; z plays no part.
    const double dx = q2.x - q1.x;
    const double dy = q2.y - q1.y;
    const double d = std::sqrt(dx * dx + dy * dy);
    const double h = dy;
    logger->debug("d = " + toString(d) + ", h = " + toString(h));
    if (d == 0.0)
    {
        // No slope between coincident points: keep the penalty count in mode 1.
        if (mode == 1)
            addPenalty(0.0);
        return;
    }
    // The clamp keeps rounding in h / d from leaving asin's domain and giving NaN. With dx = 8 and
    // dy = 1, d is about 8.06 and the angle about 7.1 degrees.
    double angle = std::asin(std::max(-1.0, std::min(1.0, h / d))) * 180.0 / 3.141592653589793;

    const double current = crown ? component->getCrownParameters()->getCuspAngle()
                                 : component->getAbutmentParameters()->getCuspAngle();
    angle += toothCorrection(tooth, m_centralAdjustment, m_lateralAdjustment);
    // The limit comes after the correction: 14 degrees plus 5 for tooth 8 gives 19, held to 15.
    const double suggestion = std::max(-15.0, std::min(15.0, angle));
    suggestedAngle = suggestion;
    logger->debug(std::string("current ") + (crown ? "crown" : "abutment") +
                  " cusp angle: " + toString(current) + ", suggested angle: " + toString(suggestion));

    if (mode == 1)
        addPenalty(std::fabs(current - suggestion));
    else
    {
        if (crown)
            component->getCrownParameters()->setCuspAngle(suggestion);
        else
            component->getAbutmentParameters()->setCuspAngle(suggestion);
        logger->info("Adjusted parameter: name=CuspAngle, old value=" + toString(current) +
                     ", new value=" + toString(suggestion));
    }
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

bool CuspAngle::allowDuplicate()
{
    return false;
}

} // namespace KTV
