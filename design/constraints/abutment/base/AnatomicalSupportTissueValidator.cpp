/*
 * Compares the abutment's recorded height, width and radius on the facial, lingual, left and right
 * sides with targets taken from the margin's depth there and the lead-in diameter. A solve first
 * brings the base surface up to date, then clears the penalties and adds three terms per side,
 * twelve in all. The sides, heights, widths and radii arrays must keep the same side order, since
 * one index reads them all.
 */
#include "design/constraints/abutment/base/AnatomicalSupportTissueValidator.h"

#include "components/abutments/AbutmentComp.h"
#include "components/teeth/MarginComp.h"
#include "data/records/AbutmentParameters.h"
#include "data/records/InterfaceParameters.h"
#include "data/records/Preference.h"
#include "data/records/TransformParameters.h"
#include "design/constraints/PoiFrame.h"
#include "design/models/BaseSurface.h"
#include "design/models/Margin.h"
#include "geometry/transforms/PointTransforms.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace KTV
{

AnatomicalSupportTissueValidator::AnatomicalSupportTissueValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("AnatomicalSupportTissueValidator", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.anatomicalsupporttissuevalidator");
    // Passed to updateAndRead and cleared at the end of a completed solve; a solve that returns
    // early leaves it set for the next one.
    keepOnCallingThread = true;
}

AnatomicalSupportTissueValidator::~AnatomicalSupportTissueValidator() = default;

namespace
{

// Linear up to 0.5, ten times as steep beyond.
double cappedExcess(double d)
{
    // The two branches meet at 0.5. A negative d is charged by its size at slope 1, so d = 2 costs
    // 15.5 but d = -2 costs only 2.
    return d > 0.5 ? (d - 0.5) * 10.0 + 0.5 : std::fabs(d);
}

} // namespace

void AnatomicalSupportTissueValidator::solve()
{
    // Returns ahead of resetPenalties, so terms from an earlier solve stay as they are.
    if (mode == 0)
        return;
    AbutmentComp* abutment = getAbutmentComp();
    MarginComp* marginComp = getMarginComp();
    Margin* margin = marginComp ? marginComp->getMarginModel() : nullptr;
    if (!abutment || !margin)
        return;
    if (BaseSurface* base = abutment->getBaseSurface())
    {
        Preference preference;
        abutment->getPreference(preference);
        base->updateAndRead(preference, keepOnCallingThread, nullptr);
    }
    resetPenalties();
    Transformer implant;
    if (const TransformParameters* t = marginComp->getTransformParameters())
        implant = detail::poiFrame(*t);
    const Point3 sides[4] = {margin->getFacialPoint(), margin->getLingualPoint(), margin->getLeftPoint(),
                             margin->getRightPoint()};
    const AbutmentParameters& record = abutment->getParams();
    const double heights[4] = {record.getEpsFacialHeight(), record.getEpsLingualHeight(),
                               record.getEpsLeftHeight(), record.getEpsRightHeight()};
    const double widths[4] = {record.getEpsFacialWidth(), record.getEpsLingualWidth(),
                              record.getEpsLeftWidth(), record.getEpsRightWidth()};
    const double radii[4] = {record.getEpsFacialRadius(), record.getEpsLingualRadius(),
                             record.getEpsLeftRadius(), record.getEpsRightRadius()};
    const double widthLimit = abutment->getInterfaceParameters().leadinDia * 0.5 + 0.2;
    for (int i = 0; i < 4; ++i)
    {
        const double target = 0.8 * std::fabs(transformPoint(implant.m, sides[i]).y);
        // A profile lower than its target meets the steep branch, one that is too high only the
        // gentle one.
        addPenalty(cappedExcess(target - heights[i]));
        addPenalty(cappedExcess(widths[i] - widthLimit));
        // The radius target is half the height target but at least 0.5: a margin point 4 deep
        // gives target 3.2 and radius 1.6, one 1 deep gives 0.8 and radius 0.5.
        addPenalty(std::fabs(std::max(0.5, 0.5 * target) - radii[i]));
    }
    keepOnCallingThread = false;
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

} // namespace KTV
