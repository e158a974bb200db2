/*
 * Runs the occlusal profile's undercut test and either scores the result or reports it. With a
 * non-zero mode the undercut becomes a penalty; with mode 0 it turns the shift off and reports a
 * violation. Afterwards, for teeth other than molars and bicuspids, the cingulum radius held by
 * the profile is carried into the abutment record through a call that may run later.
 */
#include "design/constraints/abutment/core/OcclusalUndercut.h"

#include "components/abutments/AbutmentComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/records/AbutmentParameters.h"
#include "design/constraints/WorkerDeferral.h"
#include "design/models/OcclusalProfile.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <memory>
#include <string>

namespace KTV
{

OcclusalUndercut::OcclusalUndercut() : AbutmentDesign("OcclusalUndercut")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.occlusalundercut");
}

OcclusalUndercut::OcclusalUndercut(int mode, const OptWeightConfig* weights)
    : AbutmentDesign("OcclusalUndercut", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.occlusalundercut");
}

OcclusalUndercut::~OcclusalUndercut() = default;

void OcclusalUndercut::solve()
{
    if (!component || (mode == 0 && !component->shiftValid()))
        return;
    resetPenalties();
    OcclusalProfile* profile = component->getOcclusalProfile();
    if (!profile)
    {
        logger->debug(name + " - no occlusal profile to check");
        return;
    }
    double amount = 0.0;
    if (profile->checkOcclusalUndercut(amount, false))
    {
        if (mode != 0)
        {
            // The penalty grows linearly with the undercut: an amount of 0.1 adds 0.8.
            addPenalty(amount * 8.0);
        }
        else
        {
            component->setShiftActive(false);
            reportViolation(profile->getViolationPoint(), profile->getViolationText(),
                            profile->getActionText());
        }
    }
    else if (mode != 0)
    {
        // A profile without an undercut still adds one entry, so the number of penalties does not
        // depend on the result.
        addPenalty(0.0);
    }

    // Anterior and canine profiles fit their own cingulum; the record keeps the radius they used.
    const std::string kind = component->getToothClass();
    const double used = profile->abutmentParameters.getCingulumRadius();
    AbutmentParameters& record = component->getParams();
    if (kind != "molar" && kind != "bicuspid" && record.getCingulumRadius() != used)
    {
        // The changes go into a copy, so the component's record stays untouched until the call
        // below stores it.
        AbutmentParameters changed = record;
        changed.setCingulumRadius(used);
        changed.setModified(true);
        changed.setOcclusalChanged(true);
        changed.refreshModified();
        if (mode == 0)
            logger->info("Adjusted parameter (Cusp Violation): Cingulum Radius=" + toString(used));
        // On a solver worker the record goes back once the workers joined.
        AbutmentComp* abutment = component;
        ToothUnitComp* unit = getToothUnitComp();
        // Everything is captured by value, because the locals of solve may be gone by the time the
        // call runs.
        runOnCallingThread(
            [abutment, unit, changed]
            {
                abutment->setAbutmentParameters(changed);
                if (unit)
                    unit->setNeedsResolve(true);
            });
    }
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

bool OcclusalUndercut::allowDuplicate()
{
    return true;
}

} // namespace KTV
