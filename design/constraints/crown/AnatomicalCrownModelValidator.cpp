/*
 * Turns the deviation of a statistical crown's blend weights from a sum of 1 into one penalty.
 * solve() clears the old penalties, then leaves without adding one unless the component is a crown
 * whose model is an LSMCrown in model mode 1. needsSolve() returns true unconditionally, so the
 * rule asks to be run each time.
 */
#include "design/constraints/crown/AnatomicalCrownModelValidator.h"

#include "components/crowns/CrownComp.h"
#include "design/lsmcrown/LSMCrown.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <cmath>
#include <memory>
#include <vector>

namespace KTV
{

AnatomicalCrownModelValidator::AnatomicalCrownModelValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("AnatomicalCrownModelValidator", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.anatomicalcrownmodelvalidator");
}

AnatomicalCrownModelValidator::~AnatomicalCrownModelValidator() = default;

void AnatomicalCrownModelValidator::solve()
{
    resetPenalties();
    auto* crown = dynamic_cast<CrownComp*>(component);
    if (!crown)
    {
        logger->warn("AnatomicalCrownModelValidator was used in a wrong context.");
        return;
    }
    auto* statistical = dynamic_cast<LSMCrown*>(crown->getModel());
    if (!statistical || statistical->getModelMode() != 1)
        return;

    // The blend weights follow the three scale values and the three shifts; they should sum to 1.
    std::vector<double> coefficients;
    statistical->getModelCoefficients(coefficients);
    double sum = 0.0;
    for (std::size_t i = 6; i < coefficients.size(); ++i)
        sum += coefficients[i];
    const double e = std::fabs(sum - 1.0);
    // The pieces join without jumps: both sides give 0.1 at e = 0.2 and 0.5 at e = 0.4. A sum of
    // 1.3 costs 0.3 and a sum of 1.5 costs 1.5. With six or fewer coefficients the sum stays 0, so
    // e is 1 and the penalty 6.5.
    const double penalty = e < 0.1   ? 0.0
                           : e < 0.2 ? e - 0.1
                           : e < 0.4 ? (e - 0.2) * 2.0 + 0.1
                                     : (e - 0.4) * 10.0 + 0.5;
    addPenalty(penalty);
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

bool AnatomicalCrownModelValidator::needsSolve()
{
    return true;
}

} // namespace KTV
