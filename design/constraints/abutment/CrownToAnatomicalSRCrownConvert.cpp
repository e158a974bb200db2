/*
 * Carries the shape and placement of a tooth's crown over to its anatomical screw-retained crown.
 * init binds the two components, and each solve reads the crown's parameters into members, passes
 * them to the target and then copies model-level values between the two LSM models. If a part is
 * missing or the crown is not anatomical, solve only logs.
 */
#include "design/constraints/abutment/CrownToAnatomicalSRCrownConvert.h"

#include "components/crowns/AnatomicalSRCrownComp.h"
#include "components/crowns/CrownComp.h"
#include "design/lsmcrown/LSMCrown.h"
#include "services/Logger.h"

namespace KTV
{

// The option is not used; the rule keeps the empty name of the default base.
CrownToAnatomicalSRCrownConvert::CrownToAnatomicalSRCrownConvert(int)
{
    runAfterInterrupt = true;
}

CrownToAnatomicalSRCrownConvert::~CrownToAnatomicalSRCrownConvert() = default;

void CrownToAnatomicalSRCrownConvert::init(brandel::Component* component, brandel::Component* context)
{
    // A component of another type becomes null here, and solve then does nothing.
    target = dynamic_cast<AnatomicalSRCrownComp*>(component);
    crown = dynamic_cast<CrownComp*>(context);
}

bool CrownToAnatomicalSRCrownConvert::isFor(brandel::Component* component)
{
    // The null test comes first because an unbound crown or target is null too and would otherwise
    // match a null component.
    return component != nullptr && (component == static_cast<brandel::Component*>(crown) ||
                                    component == static_cast<brandel::Component*>(target));
}

void CrownToAnatomicalSRCrownConvert::solve()
{
    Crown* crownModel = crown ? crown->getModel() : nullptr;
    auto* dst = target ? dynamic_cast<LSMCrown*>(target->getModel()) : nullptr;
    // Nothing to follow without both parts or without an anatomical block on the crown.
    if (!crown || !target || !crownModel || !dst || !crown->isAnatomical())
    {
        logger->debug(
            "CrownToAnatomicalSRCrownConvert: no crown, screw-retained crown or anatomical model to follow");
        return;
    }
    crownParametersSource = &crown->getAnatomicalCrownParameters();
    if (const TransformParameters* t = crown->getTransformParameters())
        transformParameters.assign(*t);
    crownParameters.assign(*crownParametersSource);
    // When the crown's own model is not an LSM model, its partner is tried; if that fails too,
    // only the parameters are passed on.
    auto* src = dynamic_cast<LSMCrown*>(crownModel);
    if (!src)
        src = dynamic_cast<LSMCrown*>(crownModel->partner);

    dst->setCrownParameters(target->getAnatomicalCrownParameters());
    if (src)
    {
        if (src->getModelMode() != dst->getModelMode())
            dst->setModelMode(src->getModelMode());
        dst->copyPlacementFrom(src);
    }
    target->setCrownParameters(crownParameters);
    target->setTransformParameters(transformParameters);
    // Runs after the two setters, so the shape values it copies are the last ones written.
    if (src)
        dst->copyShapeParametersFrom(src);
}

} // namespace KTV
