/*
 * Penalises each proximal margin height, left and right, that falls short of the higher of the
 * facial and lingual heights plus 0.3.
 */
#include "design/constraints/abutment/margin/ScallopedMarginValidator.h"

#include "components/teeth/MarginComp.h"
#include "services/Logger.h"

#include <algorithm>
#include <memory>

namespace KTV
{

ScallopedMarginValidator::ScallopedMarginValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("ScallopedMarginValidator", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.scallopedmarginvalidator");
}

void ScallopedMarginValidator::solve()
{
    resetPenalties();
    MarginComp* margin = getMarginComp();
    if (!margin)
        return;
    const MarginParameters& m = margin->getParams();
    const double top = std::max(m.getHeightFacial(), m.getHeightLingual()) + 0.3;
    for (const double h : {m.getHeightLeft(), m.getHeightRight()})
    {
        double x = 0.0;
        // Linear up to a shortfall of 1.0, twentyfold beyond it: with top 1.5, h 1.0 costs 0.5 but
        // h 0.4 costs 22.
        if (h < top)
            x = top > h + 1.0 ? 20.0 * (top - h) : top - h;
        addPenalty(x);
    }
}

} // namespace KTV
