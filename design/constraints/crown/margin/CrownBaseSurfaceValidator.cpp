/*
 * Turns the base surface's own measurements into optimiser penalties or a reported violation.
 * solve() has the surface update itself from the abutment's preference, copies the measures and
 * violation details out in a callback, and then acts on the copies. Mode 0 reports an invalid
 * surface and switches the crown's shift off, while other modes add the weighted measures as
 * penalties. The weights are read once, in the constructor.
 */
#include "design/constraints/crown/margin/CrownBaseSurfaceValidator.h"

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/CrownComp.h"
#include "data/records/Preference.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/models/BaseSurface.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <memory>

namespace KTV
{

namespace
{
const char* const kPrefix = "CrownBaseSurfaceValidator";
} // namespace

CrownBaseSurfaceValidator::CrownBaseSurfaceValidator(int mode, const OptWeightConfig* weights,
                                                     bool filletPenalties)
    : ToothPartDesign("CrownBaseSurfaceValidator", mode, weights), filletPenalties(filletPenalties)
{
    // Holds for the first solve that reaches the surface; solve() clears the flag at its end, so
    // later solves pass false.
    keepOnCallingThread = true;
    coneAngleWeight = 20.0;
    angleLimitWeight = 1.0;
    keepOutWeight = 200.0;
    filletRadWeight = 5.0;
    if (weights)
    {
        coneAngleWeight = weights->getParam(kPrefix, "ConeAngleWeight", coneAngleWeight);
        angleLimitWeight = weights->getParam(kPrefix, "AngleLimitWeight", angleLimitWeight);
        keepOutWeight = weights->getParam(kPrefix, "KeepOutWeight", keepOutWeight);
        filletRadWeight = weights->getParam(kPrefix, "FilletRadWeight", filletRadWeight);
    }
    logger = std::make_shared<Logger>("morvane.zpr.constraints.crownbasesurfacevalidator");
}

// Without a weight set the four weights keep their in-class zeros, so the measures contribute
// nothing, while fillet penalties stay enabled.
CrownBaseSurfaceValidator::CrownBaseSurfaceValidator() : ToothPartDesign("CrownBaseSurfaceValidator")
{
    keepOnCallingThread = false;
    logger = std::make_shared<Logger>("morvane.zpr.constraints.crownbasesurfacevalidator");
}

CrownBaseSurfaceValidator::~CrownBaseSurfaceValidator() = default;

void CrownBaseSurfaceValidator::solve()
{
    AbutmentComp* abutment = getAbutmentComp();
    BaseSurface* surface = abutment ? abutment->getBaseSurface() : nullptr;
    // Returning here skips resetPenalties(), so penalties from an earlier solve stay in place when
    // there is no surface.
    if (!surface)
        return;
    Preference preference;
    abutment->getPreference(preference);

    bool valid = true;
    Point3 violationPoint(0.0, 0.0, 0.0);
    std::string violation;
    std::string action;
    // The order cone, angle, keep-out, fillet is shared by weights, sums, lists and labels; a
    // change to one array must be made in the others.
    const double weights[4] = {coneAngleWeight, angleLimitWeight, keepOutWeight, filletRadWeight};
    double sums[4] = {0.0, 0.0, 0.0, 0.0};
    std::vector<double> local;
    surface->updateAndRead(preference, filletPenalties, keepOnCallingThread,
                           [&](const BaseSurface& model)
                           {
                               valid = model.valid;
                               violationPoint = model.getViolationPoint();
                               violation = model.getViolationText();
                               action = model.getActionText();
                               const std::vector<double>* lists[4] = {
                                   &model.coneMeasures, &model.angleMeasures, &model.keepOutMeasures,
                                   &model.filletMeasures};
                               for (int i = 0; i < 4; ++i)
                                   for (double value : *lists[i])
                                   {
                                       // Penalties are weighted but the logged sums are raw: cone
                                       // measures 0.1 and 0.2 with weight 20 add penalties of 2
                                       // and 4, while the cone sum shows 0.3.
                                       local.push_back(value * weights[i]);
                                       sums[i] += value;
                                   }
                           });
    resetPenalties();

    if (mode == 0 && !valid)
    {
        reportViolation(violationPoint, violation, action);
        if (CrownComp* crown = getCrownComp())
            crown->setShiftActive(false);
    }
    const char* labels[4] = {
        " - cpenalty sum: ", " - apenalty sum: ", " - kpenalty sum: ", " - fpenalty sum: "};
    for (int i = 0; i < 4; ++i)
        logger->debug(name + labels[i] + toString(sums[i]));
    if (mode != 0)
        addPenalties(local);
    keepOnCallingThread = false;
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

bool CrownBaseSurfaceValidator::allowDuplicate()
{
    return true;
}

} // namespace KTV
