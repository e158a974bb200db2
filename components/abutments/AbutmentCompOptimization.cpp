// The abutment's cost function: weighted rules in a tooth-part optimiser's private solver.

#include "components/abutments/AbutmentComp.h"

#include "components/teeth/MarginComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/material/DetermineMaterial.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/abutment/AbutmentModelValidator.h"
#include "design/constraints/abutment/AdjacentAbutment.h"
#include "design/constraints/abutment/BlankValidator.h"
#include "design/constraints/abutment/core/AbutmentToCrownReductionValidator.h"
#include "design/constraints/abutment/core/CementedCrownMachiningHeightValidator.h"
#include "design/constraints/abutment/core/CoreAngle.h"
#include "design/constraints/abutment/core/CoreCompletion.h"
#include "design/constraints/abutment/core/CoreRetention.h"
#include "design/constraints/abutment/core/CoreShankInterferenceValidator.h"
#include "design/constraints/abutment/core/CounterboreCoreValidator.h"
#include "design/constraints/abutment/core/Cusp.h"
#include "design/constraints/abutment/core/CuspCut.h"
#include "design/constraints/abutment/core/KeepOutCoreValidator.h"
#include "design/constraints/abutment/core/MachiningHeightLimitValidator.h"
#include "design/constraints/abutment/core/OcclusalUndercut.h"
#include "design/constraints/abutment/core/OverallHeight.h"
#include "design/constraints/abutment/core/ScrewExposure.h"
#include "design/constraints/abutment/core/Shoulder.h"
#include "design/constraints/abutment/core/TaperAngleValidator.h"
#include "design/constraints/abutment/margin/MarginExposureValidator.h"
#include "design/constraints/abutment/margin/MarginHeightValidator.h"
#include "design/constraints/abutment/margin/MarginOcclusalValidator.h"
#include "design/constraints/crown/margin/CrownBaseSurfaceValidator.h"
#include "design/setup/SetupOptions.h"
#include "services/Config.h"

#include <memory>
#include <utility>

namespace KTV
{

namespace
{

// A rule made in optimisation mode with its own weight set, which lives only for the construction.
template <class Rule, class... Extra>
std::unique_ptr<Rule> weighted(const char* set, double defaultWeight, Extra&&... extra)
{
    // The rule receives a pointer to this local, so a rule class built here has to take its
    // weights in the constructor; a stored pointer would dangle as soon as the function returns.
    const OptWeightConfig weights(set, defaultWeight);
    return std::make_unique<Rule>(1, &weights, std::forward<Extra>(extra)...);
}

} // namespace

// Chooses the rules from the mode, the setup switches, the tooth class and the crown material, and
// hands each to the solver with a weight set and a default weight. Mode 5 gets a short closed list
// and returns; every other mode gets the general list with its optional groups. Nothing here
// removes rules already in the solver, and a null solver leaves everything as it was.
void AbutmentComp::configureOptimization(CSolver* solver, int mode, const SetupOptions& options)
{
    if (!solver)
        return;
    const bool dovren = DetermineMaterial(getCaseIdNumber(), getNumber()).isDovrenCrown();
    const int multiUnitMode = Config::getInt("MultiunitOptimization", "Mode");
    auto* unit = dynamic_cast<ToothUnitComp*>(getParent());
    brandel::Component* margin = unit ? unit->getMarginComp() : nullptr;
    // Both helpers take the rule by value and move it on, so ownership passes to the solver and a
    // rule must be fully set up before it is handed over.
    auto forAbutment = [&](std::unique_ptr<Constraint> rule)
    { solver->add(this, nullptr, std::move(rule), true); };
    auto forMargin = [&](std::unique_ptr<Constraint> rule)
    { solver->add(margin, nullptr, std::move(rule), true); };

    // This list stands alone: the early return keeps out the shank, blank and margin rules below,
    // whatever the switches say. Cusp leads with 4.0, twice the weight of core completion and four
    // times that of the other two.
    if (mode == 5)
    {
        const char* set = "Abutment.MaxCoreCompletion";
        forAbutment(weighted<Cusp>(set, 4.0));
        forAbutment(weighted<CoreCompletion>(set, 2.0));
        forAbutment(weighted<ScrewExposure>(set, 1.0));
        forAbutment(weighted<TaperAngleValidator>(set, 1.0));
        return;
    }

    // The switch record's abutment groups: core rules, the crown's two angles, free path of
    // insertion and the alternative crown table.
    const bool coreRules = options.keepMarginOnAngleChange || options.absoluteShoulders;
    // Either direction is enough to bring in the angle rules, which are then added as a pair and
    // not per direction.
    const bool crownAngles = options.optimizeCrownAngleFL || options.optimizeCrownAngleMD;
    const bool freePath = options.pathOfInsertion;
    const bool alternativeCrownTable = options.fitACM;

    forAbutment(weighted<OverallHeight>("Abutment.Default", 5.0));
    forAbutment(weighted<Cusp>("Abutment.Default", 7.5));
    forAbutment(weighted<OcclusalUndercut>("Abutment.Default", 20.0));
    forAbutment(weighted<CuspCut>("Abutment.Default", 1.0));
    // The reduction rule is added without regard to the core switches, so the class set has to be
    // chosen before the coreRules block.
    const char* classSet = isAnterior() ? "Abutment.Anterior" : "Abutment.Posterior";
    forAbutment(weighted<AbutmentToCrownReductionValidator>(classSet, 1.3));
    if (coreRules)
    {
        const bool anterior = isAnterior();
        classSet = anterior ? "Abutment.Anterior" : "Abutment.Posterior";
        // An id of 0 or more counts as the automation item being present. It raises the completion
        // weight by 0.5: from 2.0 to 2.5 for an anterior tooth and from 1.5 to 2.0 for the others.
        const bool maximiseCompletion = getAutomationValue("Maximize core completion").getId() >= 0;
        const double completionWeight = maximiseCompletion ? (anterior ? 2.5 : 2.0) : (anterior ? 2.0 : 1.5);
        forAbutment(weighted<CoreRetention>(classSet, 1.2, false));
        forAbutment(weighted<CoreCompletion>(classSet, completionWeight));
        forAbutment(weighted<Shoulder>(classSet, alternativeCrownTable ? 3.0 : 2.5));
        // With a free path of insertion, screw exposure counts for little (2.0). With a fixed path
        // the default weight is ten times as high and comes with another set, so changing one
        // branch leaves the other alone.
        if (freePath)
            forAbutment(weighted<ScrewExposure>("Abutment.Default", 2.0));
        else
            forAbutment(weighted<ScrewExposure>("Abutment.Individual", 20.0));
        // The neighbour rule needs both the core rules and a configured mode of exactly 1; any
        // other mode value leaves it out.
        if (multiUnitMode == 1)
            forAbutment(weighted<AdjacentAbutment>("Abutment.Default", 10.0));
    }
    // Kept in a local with its concrete type because its public fields are filled in before it is
    // moved to the solver.
    auto shank = weighted<CoreShankInterferenceValidator>("Abutment.Default", 25.0);
    // A diameter or height that is zero, negative or no more than 1e-6 counts as not set, and the
    // rule keeps the value it was constructed with.
    if (m_shankDiameter > 1e-6)
        shank->shankDiameter = m_shankDiameter;
    if (m_shankHeight > 1e-6)
        shank->shankHeight = m_shankHeight;
    // Unlike the two sizes above, this limit is copied without a test, so a zero member replaces
    // the rule's own value.
    shank->maxHeightFromSeating = m_maxHeightFromSeating;
    forAbutment(std::move(shank));
    forAbutment(weighted<CementedCrownMachiningHeightValidator>("Abutment.Default", 35.0));
    forAbutment(weighted<BlankValidator>("Abutment.Default", 35.0));
    if (crownAngles)
    {
        // The core angle is judged on the abutment while its effect on the exposed margin is
        // judged on the margin component, with 100.0, the highest default weight in this method.
        forAbutment(weighted<CoreAngle>("Abutment.Default", 30.0));
        forMargin(weighted<MarginExposureValidator>("Margin.Default", 100.0));
    }
    if (coreRules)
    {
        forAbutment(weighted<CounterboreCoreValidator>("Abutment.Default", 30.0));
        forAbutment(weighted<KeepOutCoreValidator>("Abutment.Default", 60.0));
    }
    Preference preference;
    getPreference(preference);
    // A chamfer preference lowers this default weight from 20.0 to 7.0, so the occlusal margin
    // rule then yields more easily to the others.
    forAbutment(weighted<MarginOcclusalValidator>("Abutment.Default", preference.getChamfer() ? 7.0 : 20.0));
    forAbutment(weighted<AbutmentModelValidator>("Abutment.Default", 20.0));
    if (Config::getBool("Occlusal", "ApplyMachiningHeightLimit"))
        forAbutment(weighted<MachiningHeightLimitValidator>("Abutment.Default", 20.0));
    if (dovren)
    {
        // Each list holds four entries, all alike, and the implant weights are zero. Both rules in
        // this block act on the margin component and are added for this crown kind alone.
        const std::vector<double> lower(4, 1.0), upper(4, 0.5), implantWeights(4, 0.0);
        forMargin(weighted<MarginHeightValidator>("Margin.Default", 2.0, lower, upper, implantWeights, true));
        forMargin(weighted<CrownBaseSurfaceValidator>("Margin.Default", 1.0, false));
    }
}

} // namespace KTV
