/*
 * Updates the crown's base surface and then its abutment solid, and for each one left invalid
 * reports the model's own violation and switches the crown's shift off. A failed base does not
 * stop the check of the solid.
 */
#include "design/constraints/abutment/SRCModelValdator.h"

#include "components/crowns/SRCrownComp.h"
#include "design/models/BaseSurface.h"
#include "design/solids/SRCAbutmentSolid.h"

namespace KTV
{

SRCModelValdator::SRCModelValdator() : ToothPartDesign("SRCModelValdator") {}

void SRCModelValdator::init(brandel::Component* bound, brandel::Component* context)
{
    ToothPartDesign::init(bound, context);
    // Null when the bound component is of another type; solve then returns at once.
    srCrown = dynamic_cast<SRCrownComp*>(bound);
}

void SRCModelValdator::solve()
{
    if (!srCrown || !srCrown->shiftValid())
        return;
    auto check = [this](ModelBase& model)
    {
        model.update();
        if (model.valid)
            return;
        reportViolation(model.getViolationPoint(), model.getViolationText(), model.getActionText());
        srCrown->setShiftActive(false);
    };
    if (BaseSurface* base = srCrown->getBaseSurface())
        check(*base);
    SRCAbutmentSolid* solid = srCrown->getAbutmentSolid();
    if (solid && solid->crown)
        check(*solid);
}

bool SRCModelValdator::needsSolve()
{
    return true;
}

bool SRCModelValdator::allowDuplicate()
{
    return true;
}

} // namespace KTV
