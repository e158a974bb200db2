// The abutment reshaped to fill its crown: an abutment optimiser over a snapshot of the tooth.

#include "components/abutments/AbutmentComp.h"

#include "components/crowns/CrownComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/records/CrownOffsetParameters.h"
#include "data/records/CrownParameters.h"
#include "data/records/MarginParameters.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/crown/ToothPartSnapshot.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/optim/AbutmentOptParameters.h"
#include "design/optim/AbutmentOptimizer.h"
#include "design/setup/SetupOptions.h"
#include "geometry/transforms/XForm.h"
#include "services/TimingManager.h"

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

namespace KTV
{

namespace
{

const char* const kFitTimer = "AbutmentComp::fitToCrown";

// Restores what the fit changed around itself on every way out, errors included.
class FitScope
{
public:
    // Reads the resolution mode and the crown's morphing state before the fit changes them, so the
    // scope has to be built before setResolutionMode(0). The crown may be null.
    FitScope(AbutmentComp& abutment, LSMCrown* crown)
        : m_abutment(abutment), m_crown(crown), m_mode(abutment.getMode())
    {
        TimingManager::instance().start(kFitTimer);
        if (m_crown)
        {
            m_morphing = m_crown->morphingOn;
            m_crown->setUpdateOption(true);
        }
    }
    // An exception leaving a destructor during unwinding would end the program, so errors from the
    // restoring calls are swallowed. The timer stops after the catch and is therefore stopped in
    // that case too.
    ~FitScope()
    {
        try
        {
            m_abutment.setResolutionMode(m_mode);
            if (m_crown)
                m_crown->setUpdateOption(m_morphing);
        }
        catch (...)
        {
        }
        TimingManager::instance().stop(kFitTimer);
    }
    // A copy would restore the state and stop the timer a second time.
    FitScope(const FitScope&) = delete;
    FitScope& operator=(const FitScope&) = delete;

private:
    AbutmentComp& m_abutment;
    LSMCrown* m_crown;
    int m_mode;
    bool m_morphing = true;
};

} // namespace

// Copies the tooth's records into a snapshot, lets the optimiser work on it and writes the result
// back to the live components after each pass.
void AbutmentComp::fitToCrown(SetupOptions* options, int evaluationLimit, bool adjustAfterRun,
                              bool secondPass)
{
    // Leaves before anything is touched, so m_lastFit keeps the outcome of the previous fit.
    if (evaluationLimit == 0)
        return;
    auto* unit = dynamic_cast<ToothUnitComp*>(getParent());
    MarginComp* marginComp = unit ? unit->getMarginComp() : nullptr;
    CrownComp* crownComp = unit ? unit->getCrown() : nullptr;
    // Null when there is no crown or its model is of another kind; the fit then runs without
    // switching the crown's update option.
    LSMCrown* statistical = crownComp ? dynamic_cast<LSMCrown*>(crownComp->getModel()) : nullptr;
    FitScope scope(*this, statistical);
    setResolutionMode(0);
    applyResolution(m_meshResolution);

    const auto began = std::chrono::steady_clock::now();
    AbutmentFitOutcome outcome;
    outcome.ran = true;
    const SetupOptions switches = options ? *options : SetupOptions();
    AbutmentParameters abutmentCopy;
    // The unit's record takes precedence over m_params. Copies are used so that the live records
    // change in apply() and not while the snapshot is being prepared.
    if (AbutmentParameters* unitRecord = unit ? unit->getAbutmentParametersOfUnit() : nullptr)
        abutmentCopy.assign(*unitRecord);
    else
        abutmentCopy.assign(m_params);
    MarginParameters marginCopy;
    if (MarginParameters* unitMargin = unit ? unit->getMarginParametersOfUnit() : nullptr)
        marginCopy.assign(*unitMargin);
    TransformParameters abutmentTransform;
    if (TransformParameters* t = getTransformParameters())
        abutmentTransform.assign(*t);
    TransformParameters crownTransform;
    CrownParameters crownCopy;
    if (unit)
    {
        crownTransform.assign(unit->getCrownTransformParameters());
        if (CrownParameters* c = unit->getCrownParametersOfUnit())
            crownCopy.assign(*c);
    }
    const int tooth = getNumber();
    QuorvaneCaseComp* caseComp = findQuorvaneCaseComp(this);
    // The optimiser finds the parts through the case; without it there is nothing to fit.
    if (!caseComp)
        throw std::runtime_error("AbutmentComp::fitToCrown: no case component above tooth " +
                                 std::to_string(tooth));

    // The crown's cusp angle and hex rotation are binding on the abutment.
    if (abutmentCopy.getCuspAngle() != crownCopy.getCuspAngle())
        abutmentCopy.setCuspAngle(crownCopy.getCuspAngle());
    Preference preference;
    getPreference(preference);
    const InterfaceParameters interface = m_interface;
    ToothPartOptParameters::SnapshotMap snapshots;
    auto* restoration = unit ? dynamic_cast<RestorationComp*>(unit->getParent()) : nullptr;
    // Without a restoration the point of interest defaults to (0, 1, 0), and apply() does not
    // write it back.
    const Vector3 poi = restoration ? restoration->getPoi() : Vector3(0.0, 1.0, 0.0);
    if (abutmentTransform.getHexRotation() != crownTransform.getHexRotation())
        abutmentTransform.setHexRotation(crownTransform.getHexRotation());
    const XForm identity;
    // The snapshot receives the addresses of identity and m_automationItems, so both must outlive
    // the passes.
    snapshots[tooth] = ToothPartSnapshot(crownCopy, CrownOffsetParameters(), marginCopy, abutmentCopy,
                                         crownTransform, abutmentTransform, Point3(poi.x, poi.y, poi.z),
                                         preference, interface, &identity, 1, &m_automationItems);

    // Margin, transform and parameters are all in place before updateFromParameters() runs, so the
    // update sees one consistent set.
    auto apply = [&](const ToothPartSnapshot& result)
    {
        if (marginComp)
            marginComp->setMarginParameters(result.marginParameters);
        setTransformParameters(result.abutmentTransform);
        m_params.assign(result.abutmentParameters);
        updateFromParameters();
        if (restoration)
            restoration->setPoi(result.poi, true);
    };
    bool first = true;
    // Both passes share the snapshot map, so the second one starts from what the first left there.
    // Each pass gets the full evaluation limit.
    auto pass = [&](int mode, const char* plot)
    {
        const OptWeightConfig weights("Default", 1.0);
        AbutmentOptParameters parameters(&snapshots, tooth, mode, switches, caseComp);
        AbutmentOptimizer optimizer(true, &parameters, caseComp, &mode, &switches, weights);
        m_measureValues.clear();
        m_measureNames.clear();
        optimizer.setAdjustAfterRun(adjustAfterRun);
        outcome.code = optimizer.run(evaluationLimit);
        // Evaluations add up over the passes and the start cost is that of the first, while code,
        // cost and status are those of the latest. Two passes of 40 and 25 evaluations add 65.
        outcome.evaluations += optimizer.getEvaluations();
        if (first)
            outcome.startCost = optimizer.getStartCost();
        first = false;
        outcome.cost = optimizer.getCost();
        outcome.status = optimizer.getStatus();
        optimizer.printResult();
        optimizer.printParameters();
        setShiftActive(true);
        apply(snapshots[tooth]);
        optimizer.plotCost(plot);
        // Applied again so that the components hold the fitted values whatever plotCost() did to
        // them.
        apply(snapshots[tooth]);
    };
    pass(0, "first");
    if (secondPass)
        pass(5, "second");

    setFitToCrownFlag(true);
    // The solver is optional; when there is one it runs after the fitted state and the flag are
    // set.
    if (CSolver* solver = globalSolver.load())
        solver->solve(true);
    outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    // Stored at the very end, so a fit that throws leaves the earlier outcome in place.
    m_lastFit = outcome;
}

} // namespace KTV
