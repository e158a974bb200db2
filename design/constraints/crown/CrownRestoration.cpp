#include "design/constraints/crown/CrownRestoration.h"

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/CrownComp.h"
#include "components/outputs/Dfd2OutputComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/records/CrownOffsetParameters.h"
#include "data/records/TransformParameters.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/crown/ToothPartSnapshot.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/lsmcrown/LSMCrownStateGuard.h"
#include "design/optim/CrownOptParameters.h"
#include "design/optim/CrownOptimizer.h"
#include "design/setup/SetupOptions.h"
#include "editor/bus/DesignFlags.h"
#include "editor/bus/TypeIds.h"
#include "services/Logger.h"

#include <map>
#include <memory>

namespace KTV
{

CrownRestoration::CrownRestoration(bool fitToContralateral)
    : ToothPartDesign("CrownRestoration"), fitToContralateral(fitToContralateral)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.crownrestoration");
}

CrownRestoration::~CrownRestoration() = default;

void CrownRestoration::solve()
{
    if (restorationFitRequested)
        fitToRestoration();
}

namespace
{

// The option record of a restoration fit: the contact and restoration rules of the crown set-up
// (restorationMode) and the table's occlusal, facial and lingual shape parameters with the
// restoration's size; the opposing-teeth and contact-surface rules stay off.
SetupOptions restorationFitOptions(bool statistical)
{
    SetupOptions options;
    options.restorationMode = true;
    options.occlusalSurface = true;
    options.facialSurface = true;
    options.lingualSurface = true;
    options.sizedRestoration = true;
    options.opposingTeeth = false;
    options.surfacesPresent = false;
    options.fitACM = statistical;
    return options;
}

} // namespace

void CrownRestoration::fitToRestoration()
{
    CrownComp* crown = getCrownComp();
    QuorvaneCaseComp* caseComp = getCaseComp();
    ToothUnitComp* unit = getToothUnitComp();
    if (!crown || !caseComp || !unit)
        return;
    AbutmentComp* abutment = getAbutmentComp();
    // A unit without an abutment (a pontic) goes by its crown's tooth.
    const int tooth = abutment ? abutment->getNumber() : crown->getToothNumber();
    Dfd2OutputComp* output = caseComp->getDfd2Output(tooth);
    if (!fitToContralateral && !(output && output->getRestorationTarget()))
        return;
    MarginComp* margin = getMarginComp();
    if (!fitAllCrowns && tooth != activeToothNumber)
        return;
    const int crownKind = crown->isA(TypeIds::PonticFamily)    ? 2
                          : crown->isA(TypeIds::PreppedFamily) ? 3
                                                               : 100;

    Preference preference;
    InterfaceParameters interface;
    AbutmentParameters abutmentParameters;
    std::vector<AutomationCPP> automation;
    if (abutment)
    {
        abutmentParameters = abutment->getParams();
        abutment->getPreference(preference);
        interface = abutment->getInterfaceParameters();
        automation = abutment->getAutomationItems();
    }
    MarginParameters marginParameters;
    TransformParameters marginTransform;
    if (margin)
    {
        marginParameters = margin->getParams();
        if (const TransformParameters* t = margin->getTransformParameters())
            marginTransform = *t;
    }
    TransformParameters crownTransform;
    if (const TransformParameters* t = crown->getTransformParameters())
        crownTransform = *t;
    ToothPartOptParameters::SnapshotMap snapshots;
    snapshots[tooth] =
        ToothPartSnapshot(crown->getAnatomicalCrownParameters(), CrownOffsetParameters(), marginParameters,
                          abutmentParameters, crownTransform, marginTransform, Point3(0.0, 0.0, 0.0),
                          preference, interface, nullptr, crownKind, &automation);
    crown->prepareModelCoefficients(snapshots[tooth], false);
    auto* statistical = dynamic_cast<LSMCrown*>(crown->getModel());
    LSMCrownStateGuard state;
    if (statistical)
    {
        state.save(statistical);
        statistical->setUpdateOption(false);
    }

    SetupOptions options = restorationFitOptions(statistical != nullptr);
    int mode = fitToContralateral ? 12 : 1;
    {
        CrownOptParameters parameters(&snapshots, tooth, mode, options);
        CrownOptimizer optimizer(true, &parameters, caseComp, &mode, &options, OptWeightConfig());
        optimizer.setAdjustAfterRun(!fitToContralateral);
        optimizer.run(5000);
        optimizer.printResult();
        optimizer.printParameters();
    }
    if (!fitToContralateral)
    {
        mode = 2;
        CrownOptParameters parameters(&snapshots, tooth, mode, options);
        CrownOptimizer optimizer(true, &parameters, caseComp, &mode, &options, OptWeightConfig());
        optimizer.run(5000);
        optimizer.printResult();
    }

    ToothPartSnapshot& fitted = snapshots[tooth];
    crown->applyParametersToModel(fitted.crownParameters);
    crown->setTransformParameters(fitted.crownTransform);
    if (margin)
    {
        margin->setMarginParameters(fitted.marginParameters);
        TransformParameters& set = margin->getTransformSet() == 1 ? unit->getCrownTransformParameters()
                                                                  : unit->getAbutmentTransformParameters();
        set.assign(fitted.abutmentTransform);
    }
    state.restore();
}

} // namespace KTV
