/*
 * Finds abutment models that could not be built and keeps the cingulum radius of the record in
 * step with the occlusal profile. In mode 0 solve has checkShapeModels update the models and
 * report the invalid ones through a callback, then checks the solids if the configuration asks for
 * it. In other modes it reports nothing and adds up the penalties held by the core and the
 * occlusion. The radius is compared in both cases, after the shape models have been dealt with.
 */
#include "design/constraints/abutment/AbutmentModelValidator.h"

#include "components/abutments/AbutmentComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/material/DetermineMaterial.h"
#include "data/records/AbutmentParameters.h"
#include "design/models/AbutmentCore.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/models/BaseSurface.h"
#include "design/models/OcclusalProfile.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/HealingAbutment.h"
#include "services/Config.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <cmath>
#include <memory>

namespace KTV
{

namespace detail
{

namespace
{

// The flag is raised before update so that the rebuild treats the occlusal values as changed.
void rebuildProfile(OcclusalProfile& profile)
{
    profile.abutmentParameters.setOcclusalChanged(true);
    profile.update();
}

} // namespace

bool checkShapeModels(const AbutmentShapeModels& models, const std::function<void(const ModelBase&)>& report)
{
    bool failed = false;
    // An invalid base surface does not end the check: the result is remembered and the core is
    // still tried, so two models can be reported in one call.
    if (models.base)
    {
        models.base->update();
        if (!models.base->valid)
        {
            report(*models.base);
            failed = true;
        }
    }
    models.core->update();
    if (!models.core->valid)
    {
        report(*models.core);
        // The points go back first because the profile is rebuilt from them. Returning here leaves
        // the occlusion without an update, so a failed core does not cause a second report.
        models.occlusion->placeReferencePoints();
        rebuildProfile(*models.profile);
        return true;
    }
    models.occlusion->update();
    if (!models.occlusion->occlusionValid)
    {
        report(*models.occlusion);
        models.occlusion->placeReferencePoints();
        rebuildProfile(*models.profile);
        return true;
    }
    models.profile->update();
    if (!models.profile->valid)
    {
        report(*models.profile);
        // The occlusion was valid at this point, so its reference points are kept and only the
        // profile is built again.
        rebuildProfile(*models.profile);
        return true;
    }
    return failed;
}

bool cingulumDiffers(double profileRadius, double recordRadius)
{
    // The tolerance keeps rounding from counting as a change: 0.5 against 0.5000005 is equal, 0.5
    // against 0.500002 is not.
    return std::fabs(profileRadius - recordRadius) > 1e-6;
}

} // namespace detail

AbutmentModelValidator::AbutmentModelValidator() : ToothPartDesign("AbutmentModelValidator")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.abutmentmodelvalidator");
}

AbutmentModelValidator::AbutmentModelValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("AbutmentModelValidator", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.abutmentmodelvalidator");
}

AbutmentModelValidator::~AbutmentModelValidator() = default;

void AbutmentModelValidator::solve()
{
    AbutmentComp* abutment = getAbutmentComp();
    // Without an abutment all four pointers are null and the next test leaves. A missing base
    // surface alone does not stop the check.
    const detail::AbutmentShapeModels models{
        abutment ? abutment->getBaseSurface() : nullptr, abutment ? abutment->getCore() : nullptr,
        abutment ? abutment->getOcclusion() : nullptr, abutment ? abutment->getOcclusalProfile() : nullptr};
    if (!models.core || !models.occlusion || !models.profile)
    {
        logger->debug(name + " - no abutment models to check");
        return;
    }
    if (mode == 0 && !abutment->shiftValid())
        return;
    // The material is looked up once per rule object and the answer kept. The flag is set last, so
    // a lookup that throws is tried again on the next solve.
    if (!healingKnown)
    {
        isHealingAbutment =
            DetermineMaterial(abutment->getCaseIdNumber(), abutment->getToothNumber()).isHealingAbutment();
        healingKnown = true;
    }
    resetPenalties();
    // Each reported model also switches the abutment's shift off, so the callback serves the shape
    // models and the solids alike.
    auto reportModel = [&](const ModelBase& model)
    {
        reportViolation(model.getViolationPoint(), model.getViolationText(), model.getActionText());
        abutment->setShiftActive(false);
    };
    if (mode == 0)
        detail::checkShapeModels(models, reportModel);

    AbutmentParameters& record = abutment->getParams();
    const double cingulum = models.profile->abutmentParameters.getCingulumRadius();
    if (detail::cingulumDiffers(cingulum, record.getCingulumRadius()))
    {
        // The new radius goes in through a copy and the setter, not by writing to the referenced
        // record. The unit is then marked, as rules that ran earlier may have used the old radius.
        AbutmentParameters changed = record;
        changed.setCingulumRadius(cingulum);
        changed.setOcclusalChanged(true);
        abutment->setAbutmentParameters(changed);
        if (ToothUnitComp* unit = getToothUnitComp())
            unit->setNeedsResolve(true);
    }

    if (mode == 0 && Config::getBool("AbutmentMesh", "CheckSolidModel"))
    {
        if (AbutmentSolid* solid = abutment->getSolid())
        {
            solid->update();
            if (!solid->valid)
                reportModel(*solid);
        }
        HealingAbutment* healing = isHealingAbutment ? abutment->getHealingModel() : nullptr;
        if (healing)
        {
            healing->update();
            if (!healing->valid)
                reportModel(*healing);
        }
    }
    if (mode != 0)
    {
        // checkShapeModels did not run in this mode, so these are the penalties the models already
        // held when solve was called.
        addPenalties(models.core->penalties);
        addPenalties(models.occlusion->penalties);
    }
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

bool AbutmentModelValidator::allowDuplicate()
{
    return true;
}

} // namespace KTV
