/*
 * Turns the tooth units of a case into a first crown and abutment design. convert() fills one
 * snapshot per tooth, either from a CrownInitializer or from the saved design, lets the optimizer
 * phases work on the snapshot map, and finally writes the snapshots back into the crown, margin
 * and abutment components. The snapshots are the working copy throughout: whatever a component
 * gains on its own has to be copied into its snapshot or the final write overwrites it.
 * SetupOptions carries the run's choices from one phase to the next, and the gap box is used only
 * after a check against the stored implant transforms.
 */
#include "design/setup/DfdConvert.h"

#include "components/abutments/AbutmentComp.h"
#include "components/abutments/ConusAbutmentComp.h"
#include "components/abutments/EpsUiComp.h"
#include "components/commands/update/SelectRecCmd.h"
#include "components/crowns/CrownComp.h"
#include "components/outputs/Dfd2OutputComp.h"
#include "components/outputs/InspectionReportComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/MesialDistalChooser.h"
#include "components/teeth/PseudoToothUnitComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/catalogues/MarginTemplatesSingleton.h"
#include "data/design/CrownParametersDAOFactory.h"
#include "data/design/TransformParametersDAOFactory.h"
#include "data/design/TransformerDAOFactory.h"
#include "data/material/DetermineMaterial.h"
#include "data/records/InterfaceParameters.h"
#include "data/records/LeadIn.h"
#include "data/records/MLParameters.h"
#include "design/arch/Arch.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/crown/ToothPartSnapshot.h"
#include "design/constraints/crown/contacts/ContactPoint.h"
#include "design/constraints/crown/contacts/OcclusionOpposingTeethValidator.h"
#include "design/constraints/crown/margin/CrownMarginWidth.h"
#include "design/constraints/crown/margin/MarginHeight.h"
#include "design/constraints/crown/margin/MarginSoftTissue.h"
#include "design/crowninit/ImplantLoader.h"
#include "design/crowninit/InitializationMode.h"
#include "design/crowninit/NeighborLoader.h"
#include "design/features/Feature.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/lsmcrown/LSMCrownStateGuard.h"
#include "design/optim/ArchOptParameters.h"
#include "design/optim/ArchOptimizer.h"
#include "design/optim/CrownOptParameters.h"
#include "design/optim/CrownOptimizer.h"
#include "design/optim/MarginOptParameters.h"
#include "design/optim/MarginOptimizer.h"
#include "design/optim/MultiLMOptimizer.h"
#include "design/optim/OptimizerReport.h"
#include "design/setup/ArchFitStartValues.h"
#include "design/setup/CrownInitializer.h"
#include "design/setup/MLClient.h"
#include "editor/case/ArchComponent.h"
#include "editor/case/CastComponent.h"
#include "editor/case/CombinedArchComponent.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/vocabulary/Line.h"
#include "geometry/vocabulary/Plane4.h"
#include "net/automation/ArchFitCheck.h"
#include "services/Config.h"
#include "services/ConsoleLine.h"
#include "services/Conversions.h"
#include "services/Logger.h"
#include "services/Timer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <sstream>
#include <stdexcept>

namespace KTV
{

// Shared by all instances and set once per process in convert(), so time limits count from the
// first conversion of the process and not from the start of each run.
int DfdConvert::s_setupStartClock = 0;

// The flag array is borrowed and may be null. It is indexed by tooth number, so a case with tooth
// 32 needs at least 33 entries. A time limit below 1 suppresses the messages about the remaining
// time, but the optimizers still receive the value.
DfdConvert::DfdConvert(int caseId, CrownArchComp* crownArch, int* initialisedFlags, bool enabled,
                       bool runPhases, bool useRestoration, bool useZeroSizeRestoration, bool useArch,
                       bool fromSavedDesign, int timeLimit)
    : m_crownArch(crownArch), m_caseId(caseId), m_enabled(enabled), m_runPhases(runPhases),
      m_useRestoration(useRestoration), m_useZeroSizeRestoration(useZeroSizeRestoration), m_useArch(useArch),
      m_fromSavedDesign(fromSavedDesign), m_initialisedFlags(initialisedFlags), m_timeLimit(timeLimit)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.dfdconvert");
}

DfdConvert::~DfdConvert() = default;

// The first argument becomes the cast output and the second the gap output, the order in which
// convert() later hands them to the CrownInitializer. A component of another type leaves the
// pointer null, and the code that uses the gap output tests for that.
void DfdConvert::init(brandel::Component* component, brandel::Component* context)
{
    m_componentOutput = dynamic_cast<Dfd2OutputComp*>(component);
    m_contextOutput = dynamic_cast<Dfd2OutputComp*>(context);
}

bool DfdConvert::isFor(brandel::Component* component)
{
    // The null test comes first because both outputs may be null, and a null argument would then
    // compare equal to them.
    return component && (component == m_componentOutput || component == m_contextOutput);
}

// Runs the conversion including the abutments. Having no units or being disabled is not a failure:
// the status stays as it was. After a failed conversion the gap output gets status 99, and since
// loadBox() takes no box from an output whose status is 1 or more, that status also keeps its box
// out of later runs.
void DfdConvert::solve()
{
    if (m_toothUnits.empty() || !m_enabled)
        return;
    if (convert(true, m_fromSavedDesign, "DFD2"))
        return;
    logger->info("Fail to solve constraints from " + m_sourceLabel);
    if (m_contextOutput)
        m_contextOutput->setStatus(99);
}

bool DfdConvert::needsSolve()
{
    return true;
}

bool DfdConvert::allowDuplicate()
{
    return false;
}

void DfdConvert::afterSolve() {}

// The order of adding matters: the first unit supplies the case component and its crown decides
// for the whole run whether, and with which kind of statistical model, the crowns are fitted. Null
// is not allowed, because the units are dereferenced without a test.
void DfdConvert::addToothUnit(ToothUnitComp* unit)
{
    m_toothUnits.push_back(unit);
}

namespace
{

std::once_flag g_startClockOnce;

// Changes the hex rotation only when it differs, then marks the record modified.
void setHexRotationMarked(TransformParameters& record, double degrees)
{
    // The comparison is exact, so writing back the same value leaves the modified mark as it was.
    if (record.getHexRotation() == degrees)
        return;
    record.setHexRotation(degrees);
    record.setModified(true);
}

// The estimation service's hex rotation as the tooth's start value. The client's creation and its
// loading of the casts stay outside the handler: their exceptions leave the set-up.
void estimateRotation(const Logger& log, int caseId, ToothUnitComp& unit, ToothPartSnapshot& snapshot,
                      SetupOptions& options)
{
    if (!Config::getBool("ML", "UseRotation"))
        return;
    MLClient client(caseId, unit.getToothNumber());
    client.loadCasts();
    InterfaceParameters interfaceParameters;
    // A unit without an abutment is still estimated, with default interface parameters and no
    // preference set on the client.
    if (AbutmentComp* abutment = unit.getAbutment())
    {
        interfaceParameters = abutment->getInterfaceParameters();
        Preference preference;
        abutment->getPreference(preference);
        client.setPreference(preference);
    }
    MLParameters parameters(0);
    // A failing call and a result without the rotation entry, for which at() throws, both end in
    // the handler below. The snapshot then keeps the rotation it had, and the set-up goes on.
    try
    {
        client.estimate(interfaceParameters, parameters);
        const double rotation = parameters.values().at("uf_hex_rotation");
        // The service can answer without an estimate. That marker value must not reach the
        // snapshot as an angle, and rotationFromML stays as it was.
        if (rotation != MLParameters::kNotEstimated)
        {
            options.rotationFromML = true;
            log.info("----------------------------------");
            log.info("ML rotation estimation: " + toString(rotation));
            log.info("----------------------------------");
            setHexRotationMarked(snapshot.crownTransform, rotation);
        }
    }
    catch (...)
    {
        log.warn("Failed to estimate rotation by ML. Proceeding using old method...");
    }
}

// Angles, rotation and shape coefficients of the case's stored arch fitting as the tooth's start
// values; without valid results the arch is not used for the rest of the run.
void applyArchFitStartValues(const Logger& log, int caseId, int tooth, ToothPartSnapshot& snapshot,
                             SetupOptions& options)
{
    if (!options.useArch)
        return;
    log.info("  options.useArch == true");
    // The fitted crowns are stored under the tooth number plus 200, so tooth 8 is read as 208.
    const int crownNumber = tooth + 200;
    TransformParameters fitTransform;
    CrownParameters fitCrown;
    {
        const std::unique_ptr<TransformParametersDAO> transforms(TransformParametersDAOFactory::getDAO(""));
        const std::unique_ptr<CrownParametersDAO> crowns(CrownParametersDAOFactory::getDAO(""));
        if (transforms)
            fitTransform = transforms->read(caseId, crownNumber, "ArchFit5");
        if (crowns)
            fitCrown = crowns->read(caseId, crownNumber, "ArchFit5");
    }
    // Both records must have a sequence number of zero or more before ArchFitCheck is called; the
    // short-circuit spares the check when either is missing.
    const bool valid = fitTransform.getSeq() >= 0 && fitCrown.getSeq() >= 0 && ArchFitCheck(caseId, 500.0, 2);
    if (!valid)
    {
        log.warn("Cannot find valid arch fitting results. Will not use arch for initialization.");
        // The options are shared by the teeth of the run, so one tooth without a valid fit ends
        // the search for those after it: their calls return at the first test. Teeth handled
        // earlier keep the values they took.
        options.useArch = false;
        return;
    }
    takeArchFitStartValues(tooth, fitTransform, fitCrown, snapshot, options);
}

// Seconds since the set-up start clock; the clock keeps the low 32 bits, so the difference
// survives a wrap.
double elapsedSeconds()
{
    const auto now = static_cast<std::uint32_t>(steadyMilliseconds());
    const auto start = static_cast<std::uint32_t>(DfdConvert::s_setupStartClock);
    // Unsigned subtraction wraps correctly: with start 4294967000 and now 704 the difference is
    // 1000, which gives 1.0 second. The signed cast limits the usable span to 2^31 milliseconds, a
    // little under 25 days; beyond that the result turns negative.
    return static_cast<std::int32_t>(now - start) / 1000.0;
}

const char* const kRule = "===========================================";

// Null for a missing crown, a crown without a model, or a model that is not statistical, so
// callers need just one test.
LSMCrown* statisticalModel(CrownComp* crown)
{
    return crown ? dynamic_cast<LSMCrown*>(crown->getModel()) : nullptr;
}

// Whitespace-separated integers up to the first item that is not one; empty when the setting is
// missing.
std::vector<int> excludedPhases()
{
    // For example "3 5 x 6" yields 3 and 5, because reading stops at the x and the 6 is never
    // reached.
    std::vector<int> phases;
    try
    {
        std::istringstream items(Config::getString("dfdconvert", "OptimizationPhasesToExclude"));
        std::string item;
        while (items >> item)
        {
            std::size_t used = 0;
            int value = 0;
            try
            {
                value = std::stoi(item, &used);
            }
            catch (const std::exception&)
            {
                break;
            }
            // stoi accepts a number followed by other characters. For "4a" it returns 4 but uses
            // one of the two characters, so the item counts as not an integer and ends the list.
            if (used != item.size())
                break;
            phases.push_back(value);
        }
    }
    catch (const std::exception&)
    {
        phases.clear();
    }
    return phases;
}

} // namespace

// Returns false when there are no units, no implant records, or the initializer fails; solve()
// turns that into the failure status. The order is fixed: records and box, options, start values,
// abutments, phases, write-back. Exceptions, such as the one for missing tissue limits in
// setUpImplantMargin(), pass through to the caller.
bool DfdConvert::convert(bool abutmentSetUp, bool fromSavedDesign, const std::string& sourceLabel)
{
    // The clock must be set before the first call of elapsedSeconds(). Storing the low 32 bits
    // through an unsigned cast matches the arithmetic there.
    std::call_once(
        g_startClockOnce,
        [] { s_setupStartClock = static_cast<int>(static_cast<std::uint32_t>(steadyMilliseconds())); });
    if (m_timeLimit >= 1)
        logger->info("Time limit: " + toString(m_timeLimit - elapsedSeconds()) + " seconds remained.");
    if (m_toothUnits.empty())
        return false;

    SnapshotMap snapshots;
    std::vector<ImplantInfo> implants;
    // The plain gap selection (the implant loader's load on a gap loader): pontics, marked by
    // their neighbour options, have records of their own.
    GapLoader implantRecords;
    if (!implantRecords.read(m_caseId, 2, false))
    {
        logger->warn("DfdConvert: Couldn't get implant information from database (may happen running dfd2 "
                     "first time).");
        return false;
    }
    m_caseComp = findQuorvaneCaseComp(m_toothUnits.front());
    // Filled in the order of m_toothUnits, so both vectors share their index; the saved-design
    // branch below relies on that.
    for (ToothUnitComp* unit : m_toothUnits)
        implants.push_back(implantRecords.GetImplantInfo(unit->getToothNumber()));

    std::string label = sourceLabel;
    std::vector<Point3> box;
    // Only a run labelled "DFD2" tries the gap box. Any other label leaves the box empty and so
    // starts from the arch.
    if (label == "DFD2" && !loadBox(box))
    {
        label = "DFD2 without Box";
        // loadBox() has already filled the corners when its validity check fails. They have to go,
        // because an empty box is what selects initializeFromArch() below.
        box.clear();
    }
    // Stored in the member because setUpImplantMargin() also reads it: the label "ARCH" makes that
    // method stop after the contour values.
    m_sourceLabel = label;
    logger->info("=================================");
    logger->info("CROWN INITIALIZATION FROM " + m_sourceLabel);
    logger->info("=================================");
    if (fromSavedDesign)
        logger->info("Starting initialization from previously saved design...");

    SetupOptions options;
    deriveOptions(options);
    CrownComp* firstCrown = m_toothUnits.front()->getCrown();
    // The first unit's crown stands for all of them, here and for the choice between k-means and
    // PCA below.
    options.fitACM = firstCrown && firstCrown->isAnatomical();
    if (options.fitACM)
    {
        const LSMCrown* model = statisticalModel(firstCrown);
        options.kMeans = model && model->modelMethod == 1;
        logger->info(std::string("Using ACM based on: ") + (options.kMeans ? "k-means clustering" : "PCA"));
    }
    // Cleared for each run; setUpAbutments() sets it as soon as one conus abutment turns up.
    m_conus = false;

    // Restores the statistical crowns' update options when the run ends, also by an exception.
    std::vector<std::unique_ptr<LSMCrownStateGuard>> guards;

    if (!fromSavedDesign)
    {
        CrownInitializer initializer(m_caseComp, implants, m_contextOutput, m_componentOutput, m_crownArch);
        const bool initialised = box.empty() ? initializer.initializeFromArch(snapshots)
                                             : initializer.initializeFromBox(box, snapshots);
        if (!initialised)
            return false;
        // The refinements need the gap output, and at most one of the first three is applied.
        // Restoration mode has to be tested first, because deriveOptions() also sets the three
        // surface flags in that mode and the second condition would otherwise take the case.
        // Opposing teeth are the last resort.
        if (m_contextOutput)
        {
            if (options.restorationMode)
            {
                logger->info("Pre-initializing using restoration...");
                initializer.preInitializeFromRestoration(snapshots);
            }
            else if (options.facialSurface && options.lingualSurface && options.occlusalSurface)
            {
                logger->info("Pre-initializing using contact surfaces...");
                initializer.preInitializeFromContactSurfaces(snapshots);
            }
            else if (options.opposingTeeth)
            {
                logger->info("Pre-initializing using opposing teeth...");
                initializer.preInitializeFromOpposingTeeth(snapshots);
            }
            if (options.singleUnit)
            {
                logger->info("Making adjustments for single unit...");
                initializer.adjustForSingleUnit(snapshots);
                // The results of the single-unit adjustment are copied into the options so that
                // the optimizer phases, which receive the options, can see them.
                const ToothPartSnapshot& first = snapshots[implants.front().tooth];
                options.singleUnitRotationAdjusted = first.flag1;
                options.singleUnitRotation = first.crownTransform.getHexRotation();
            }
        }
        logger->info("------- number of teeth: " + std::to_string(m_toothUnits.size()));
        for (ToothUnitComp* unit : m_toothUnits)
        {
            const int tooth = unit->getToothNumber();
            ToothPartSnapshot& snapshot = snapshots[tooth];
            if (m_initialisedFlags)
                m_initialisedFlags[tooth] = 1;
            logger->info("  for tooth: " + std::to_string(tooth));
            CrownComp* crown = unit->getCrown();
            // Start values for statistical crowns. The rotation estimate comes before the arch
            // fit, so that the fit's start values are taken with rotationFromML already known.
            if (options.fitACM && m_sourceLabel != "ARCH")
            {
                if (LSMCrown* model = statisticalModel(crown))
                {
                    guards.push_back(std::make_unique<LSMCrownStateGuard>());
                    // The state has to be saved before the update option is switched off,
                    // otherwise the guard would restore the switched-off state.
                    guards.back()->save(model);
                    model->setUpdateOption(false);
                }
                logger->info("  options.fitACM == true");
                resetAnatomicalCoefficients(crown, snapshot, options.kMeans);
                estimateRotation(*logger, m_caseId, *unit, snapshot, options);
                applyArchFitStartValues(*logger, m_caseId, tooth, snapshot, options);
            }
            // The components take over the start values here because setUpAbutments(), called
            // after this loop, runs a constraint solver on the margin components.
            if (crown)
            {
                crown->setTransformParameters(snapshot.crownTransform);
                crown->applyParametersToModel(snapshot.crownParameters);
            }
            if (abutmentSetUp)
                if (MarginComp* margin = unit->getMarginComp())
                    margin->setUnitTransformParameters(snapshot.abutmentTransform);
        }
        if (abutmentSetUp)
            setUpAbutments(snapshots);
    }
    else
    {
        // With a saved design the components already hold the values, so data flows the other way,
        // from component to snapshot, and neither the initializer nor setUpAbutments() runs.
        for (std::size_t i = 0; i < m_toothUnits.size(); ++i)
            captureSavedDesign(m_toothUnits[i], implants[i].neighbourKind,
                               snapshots[m_toothUnits[i]->getToothNumber()]);
    }

    if (!fromSavedDesign)
        for (ToothUnitComp* unit : m_toothUnits)
        {
            CrownComp* crown = unit->getCrown();
            LSMCrown* model = statisticalModel(crown);
            // Units without an anatomical crown or a statistical model keep the crown parameters
            // they have.
            if (!crown || !crown->isAnatomical() || !model)
                continue;
            ToothPartSnapshot& snapshot = snapshots[unit->getToothNumber()];
            std::vector<double> coefficients;
            // The coefficients of the freshly reset model replace the start vector set earlier, so
            // snapshot and model agree when the phases begin. PCA crowns get them in any case;
            // k-means crowns only when no arch fit is in use, because the coefficients taken from
            // the fit would be lost.
            if (!options.kMeans)
            {
                model->resetShape();
                model->getModelCoefficients(coefficients);
                snapshot.crownParameters.setPcaCoef(coefficients);
            }
            else if (!options.useArch)
            {
                model->resetShape();
                model->getModelCoefficients(coefficients);
                snapshot.crownParameters.setAcmCoef(coefficients);
                snapshot.crownParameters.setSharpness(0.0);
            }
        }

    if (m_runPhases)
        runPhases(options, snapshots);

    // Crowns are written back even when no phase ran. The transform and the parameters are set
    // before update(), so that the model is rebuilt from the final values.
    for (ToothUnitComp* unit : m_toothUnits)
    {
        ToothPartSnapshot& snapshot = snapshots[unit->getToothNumber()];
        if (CrownComp* crown = unit->getCrown())
        {
            crown->setTransformParameters(snapshot.crownTransform);
            crown->applyParametersToModel(snapshot.crownParameters);
            if (Crown* model = crown->getModel())
                model->update();
        }
    }
    if (abutmentSetUp)
        for (ToothUnitComp* unit : m_toothUnits)
        {
            ToothPartSnapshot& snapshot = snapshots[unit->getToothNumber()];
            // Assigns through the returned reference, which changes the unit's own record.
            unit->getAbutmentTransformParameters() = snapshot.abutmentTransform;
            if (MarginComp* margin = unit->getMarginComp())
                margin->setMarginParameters(snapshot.marginParameters);
            if (AbutmentComp* abutment = unit->getAbutment())
                abutment->setAbutmentParameters(snapshot.abutmentParameters);
        }
    logger->debug("=================================");
    return true;
}

// The reverse of the final write in convert(): it gathers a tooth's saved values from its
// components. Each part is optional, and where a component or its record is missing the snapshot
// keeps its default for that part.
void DfdConvert::captureSavedDesign(ToothUnitComp* unit, int implantKind, ToothPartSnapshot& snapshot)
{
    CrownComp* crown = unit->getCrown();
    if (AbutmentComp* abutment = unit->getAbutment())
    {
        snapshot.abutmentParameters = abutment->getParams();
        abutment->getPreference(snapshot.preference);
    }
    if (crown)
    {
        snapshot.crownParameters = crown->getAnatomicalCrownParameters();
        if (MarginParameters* marginParameters = crown->getMarginParameters())
            snapshot.marginParameters = *marginParameters;
        if (TransformParameters* transform = crown->getTransformParameters())
            snapshot.crownTransform = *transform;
    }
    if (MarginComp* margin = unit->getMarginComp())
        if (TransformParameters* transform = margin->getTransformParameters())
            snapshot.abutmentTransform = *transform;
    // setUpImplantMargin() reads this kind to choose how the margin widths are found.
    snapshot.option = implantKind;
    snapshot.values1.clear();
    snapshot.values2.clear();
    // The ranges are 1.5 standard deviations to either side of zero, one pair per eigenvalue: an
    // eigenvalue of 4 gives -3 and 3. The lists were cleared above because the values are
    // appended.
    if (LSMCrown* model = statisticalModel(crown))
    {
        std::vector<double> coefficients;
        model->getModelCoefficients(coefficients);
        snapshot.crownParameters.setPcaCoef(coefficients);
        for (double eigenvalue : model->eigenvalueList)
        {
            snapshot.values1.push_back(-1.5 * std::sqrt(eigenvalue));
            snapshot.values2.push_back(1.5 * std::sqrt(eigenvalue));
        }
    }
}

// Gives a statistical crown a neutral start vector and one lower and one upper value per
// eigenvalue. Without a statistical model the snapshot stays untouched.
void DfdConvert::resetAnatomicalCoefficients(CrownComp* crown, ToothPartSnapshot& snapshot, bool kMeans)
{
    LSMCrown* model = statisticalModel(crown);
    if (!model)
        return;
    const std::size_t count = model->eigenvalueList.size();
    // The vector has six entries more than the model has eigenvalues; the first three are 1 and
    // the rest 0. A model with 10 eigenvalues gets 16 entries: three ones and thirteen zeros. The
    // two range lists below have 10 entries each.
    std::vector<double> start(count + 6, 0.0);
    std::fill(start.begin(), start.begin() + 3, 1.0);
    kMeans ? snapshot.crownParameters.setAcmCoef(start) : snapshot.crownParameters.setPcaCoef(start);
    snapshot.values1.clear();
    snapshot.values2.clear();
    for (std::size_t j = 0; j < count; ++j)
    {
        // For PCA an eigenvalue of 0.16 gives the range -0.6 to 0.6. The clamp to zero keeps the
        // square root from returning NaN for a negative eigenvalue. For k-means the range is the
        // fixed -0.2 to 1.8, whatever the eigenvalue.
        const double spread = kMeans ? 0.0 : 1.5 * std::sqrt(std::max(0.0, model->eigenvalueList[j]));
        snapshot.values1.push_back(kMeans ? -0.2 : -spread);
        snapshot.values2.push_back(kMeans ? 1.8 : spread);
    }
}

// Prepares margin and abutment of each unit and then takes the abutment's parameters and
// preference into the snapshot. Units without an abutment still get their margin.
void DfdConvert::setUpAbutments(SnapshotMap& snapshots)
{
    const std::string defaultEps = Config::getString("Model", "EnableDefaultEps");
    const std::string zirconiaEps = Config::getString("Model", "EnableZirconiaEps");
    for (ToothUnitComp* unit : m_toothUnits)
    {
        const int tooth = unit->getToothNumber();
        ToothPartSnapshot& snapshot = snapshots[tooth];
        setUpImplantMargin(tooth, snapshot, unit);
        AbutmentComp* abutment = unit->getAbutment();
        if (!abutment)
            continue;
        abutment->getParams().resetToDefaults();
        // One conus abutment is enough to set the flag for the whole run: the margin optimizer is
        // then left out of phase 1, and the separate margin phases return at once, for the other
        // teeth too.
        if (dynamic_cast<ConusAbutmentComp*>(abutment))
            m_conus = true;
        DetermineMaterial material(abutment->getCaseIdNumber(), tooth);
        const bool nonZirconia = material.isNonZirconia();
        // Zirconia abutments take the emergence start only when both settings allow it.
        const bool enabled = defaultEps == "Y" || defaultEps.empty();
        // An empty EnableDefaultEps counts as "Y", but EnableZirconiaEps must be exactly "Y". With
        // both settings empty, non-zirconia abutments therefore get the emergence start and
        // zirconia ones do not.
        if (enabled && (nonZirconia || zirconiaEps == "Y"))
        {
            AbutmentParameters& parameters = abutment->getParams();
            parameters.setEmergStartHeight(abutment->getInterfaceParameters().epsStartHeight);
            const std::string radius = Config::getString("Model", nonZirconia ? "EpsMinFilletTitaniumRad"
                                                                              : "EpsMinFilletZirconiaRad");
            // 0.52 applies only when the setting is empty. Text that is not a number is read by
            // atof as 0.
            parameters.setEmergFilletRadius(radius.empty() ? 0.52 : std::atof(radius.c_str()));
            for (brandel::Component* child : abutment->getChildren())
                if (auto* eps = dynamic_cast<EpsUiComp*>(child))
                {
                    // Called after the start height and fillet radius are set, so that the
                    // component is initialised from an abutment that already has them. Only the
                    // first such child is initialised.
                    eps->initFromAbutment(abutment);
                    break;
                }
        }
        if (abutment->curvedInterface())
        {
            abutment->setEmergenceTransitionFromInterface();
            abutment->updateFromParameters();
        }
        // Must stay behind the changes above: convert() writes the snapshot's parameters back at
        // the end, so anything set on the abutment after this copy would be lost.
        snapshot.abutmentParameters = abutment->getParams();
        abutment->getPreference(snapshot.preference);
    }
}

// Runs phases 1 to 7 in order on the shared options and snapshots, leaving out those listed in the
// configuration. An excluded phase is still logged.
void DfdConvert::runPhases(SetupOptions& options, SnapshotMap& snapshots)
{
    logger->debug("----------------------");
    logger->debug("Solving constraints...");
    logger->debug("----------------------");
    // Without a restoration or an arch to give the mesial-distal direction, crown and abutment
    // start upright and centred in it; the facial-lingual values stay. The margin heights are
    // computed through the crown axis, so the margin has to be set up again after the change.
    if (!options.restorationMode && !m_useArch)
        for (auto& [tooth, snapshot] : snapshots)
        {
            snapshot.crownTransform.setAngleMd(90.0);
            snapshot.crownTransform.setCenterMd(0.0);
            snapshot.abutmentTransform.setAngleMd(90.0);
            snapshot.abutmentTransform.setCenterMd(0.0);
            for (ToothUnitComp* unit : m_toothUnits)
                if (unit->getToothNumber() == tooth)
                {
                    setUpImplantMargin(tooth, snapshot, unit);
                    break;
                }
        }
    const std::vector<int> excluded = excludedPhases();
    for (int phase = 1; phase <= 7; ++phase)
    {
        logger->info(kRule);
        if (std::find(excluded.begin(), excluded.end(), phase) != excluded.end())
        {
            logger->info(" Skipping Optimization Phase " + std::to_string(phase));
            logger->info(kRule);
        }
        else
        {
            logger->info(" Running Optimization Phase " + std::to_string(phase));
            if (m_timeLimit >= 1)
                logger->info(" Time limit: " + toString(m_timeLimit - elapsedSeconds()) +
                             " seconds remained.");
            logger->info(kRule);
            runPhase(phase, options, snapshots, &s_setupStartClock);
        }
        // This fit depends only on the phase number and on the crowns not being statistical, so it
        // also happens when phase 2 itself is excluded.
        if (phase == 2 && !options.fitACM)
            fitContactsAndWidths(snapshots);
    }
    // Repeats the marks made during initialisation; after a saved design, where that loop does not
    // run, they are made here.
    for (ToothUnitComp* unit : m_toothUnits)
        if (m_initialisedFlags)
            m_initialisedFlags[unit->getToothNumber()] = 1;
}

// Solves contact points and crown margin widths for the crowns together: the constraints of each
// crown are added before the single solve. The solver works on the components, so the results are
// copied back into the snapshots, without which the later phases would continue from the old
// values.
void DfdConvert::fitContactsAndWidths(SnapshotMap& snapshots)
{
    CSolver solver(true);
    for (ToothUnitComp* unit : m_toothUnits)
        if (CrownComp* crown = unit->getCrown())
        {
            solver.add(crown, nullptr, std::make_unique<ContactPoint>(0));
            solver.add(crown, nullptr, std::make_unique<CrownMarginWidth>());
        }
    solver.solve(false);
    for (ToothUnitComp* unit : m_toothUnits)
        if (CrownComp* crown = unit->getCrown())
        {
            ToothPartSnapshot& snapshot = snapshots[unit->getToothNumber()];
            snapshot.crownParameters = crown->getAnatomicalCrownParameters();
            if (TransformParameters* transform = crown->getTransformParameters())
                snapshot.crownTransform = *transform;
        }
}

// Phase 1 consists of two runs, the joint one and a margin run after it. Numbers without a case,
// such as 7, do nothing.
void DfdConvert::runPhase(int phase, SetupOptions& options, SnapshotMap& snapshots, int* startClock)
{
    switch (phase)
    {
    case 1:
        runPhaseFirst(options, snapshots, startClock);
        runPhaseFirstB(options, snapshots, startClock);
        break;
    case 2:
        runPhaseSecond(options, snapshots, startClock);
        break;
    case 3:
        runPhaseThird(options, snapshots, startClock);
        break;
    case 4:
        runPhaseFourth(options, snapshots, startClock);
        break;
    case 5:
        runPhaseFifth(options, snapshots, startClock);
        break;
    case 6:
        runPhaseSixth(options, snapshots, startClock);
        break;
    default:
        break;
    }
}

// The common frame for every optimizer run: time limit, report, run, output and validation. The
// start clock is passed as a pointer to the shared set-up clock, so the limit covers the phases
// together and not each run by itself.
void DfdConvert::runOptimizer(LMOptimizer& optimizer, const std::string& tag, int* startClock)
{
    optimizer.setStartClock(startClock);
    optimizer.setTimeLimit(m_timeLimit);
    optimizer.setObserver(nullptr);
    OptimizerReport report;
    optimizer.setReport(&report);
    optimizer.run(5000);
    optimizer.printResult();
    optimizer.printParameters();
    // A joint optimizer is validated member by member, a single one directly.
    if (auto* joint = dynamic_cast<MultiLMOptimizer*>(&optimizer))
    {
        for (LMOptimizer* member : joint->getMembers())
            member->validate();
    }
    else
        optimizer.validate();
    if (m_plot)
        optimizer.plotCost(tag);
    // The report is a local object while the optimizer lives on in the caller, so the pointer has
    // to be withdrawn before this method returns.
    optimizer.setReport(nullptr);
}

// Builds a margin parameter table on the snapshots and runs one optimizer with it. The optimizer
// gets the addresses of the mode parameter and of the options, so it must not outlive this call.
// An empty name leaves the optimizer's own name in place.
void DfdConvert::runMarginPhase(const std::string& name, const std::string& tag, int mode,
                                SetupOptions& options, SnapshotMap& snapshots, int* startClock)
{
    auto* table = new MarginOptParameters(&snapshots, 0, mode, options);
    MarginOptimizer optimizer(true, table, m_caseComp, &mode, &options, OptWeightConfig(), true);
    if (!name.empty())
        optimizer.setName(name);
    // The adjustment mode is set only for several units with statistical crowns; a single unit
    // runs with the optimizer's default.
    if (m_toothUnits.size() > 1 && options.fitACM)
        optimizer.setAdjustmentMode(1);
    runOptimizer(optimizer, tag, startClock);
    delete table;
}

// The counterpart of runMarginPhase() for crowns. adjustOnce lets the caller rule out the
// adjustment mode; where it is true, the mode still needs several units with statistical crowns.
void DfdConvert::runCrownPhase(const std::string& name, const std::string& tag, int mode,
                               SetupOptions& options, SnapshotMap& snapshots, int* startClock,
                               bool adjustOnce)
{
    auto* table = new CrownOptParameters(&snapshots, 0, mode, options);
    CrownOptimizer optimizer(true, table, m_caseComp, &mode, &options, OptWeightConfig());
    optimizer.setName(name);
    if (adjustOnce && m_toothUnits.size() > 1 && options.fitACM)
        optimizer.setAdjustmentMode(1);
    runOptimizer(optimizer, tag, startClock);
    delete table;
}

// Optimizes crown and margin together, with the arch as a further member when arch fitting is on.
// Members are added in the order arch, crown, margin. The mode is 1 with a restoration and 0
// otherwise.
void DfdConvert::runPhaseFirst(SetupOptions& options, SnapshotMap& snapshots, int* startClock)
{
    int mode = options.restorationMode ? 1 : 0;
    logger->info(describeMode(mode));
    MultiLMOptimizer joint("CrownMarginOptimizer");
    const bool several = m_toothUnits.size() > 1 && options.fitACM;
    if (several)
    {
        // With arch fitting the adjustment after the run is switched off; without it the joint
        // optimizer uses the same adjustment mode as the single-phase optimizers.
        if (options.archFitting)
            joint.setAdjustAfterRun(false);
        else
            joint.setAdjustmentMode(1);
    }
    const OptWeightConfig weights("CrownMarginOptimizer", 1.0);
    brandel::CombinedArchComponent* arch = nullptr;
    ImplantLoader archImplants;
    if (options.archFitting)
    {
        // Slot 0 is the upper and slot 1 the lower jaw in both lists. A component that the case
        // does not have leaves its slot null.
        std::vector<brandel::Component*> casts(2, nullptr);
        std::vector<brandel::Component*> restorations(2, nullptr);
        if (m_caseComp)
            for (brandel::Component* node : m_caseComp->getChildren())
            {
                if (auto* combined = dynamic_cast<brandel::CombinedArchComponent*>(node))
                {
                    arch = combined;
                    SelectRecCmd reload;
                    // An arch component that already exists may hold older data, so it is reloaded
                    // and its arches are updated before the fit reads them.
                    arch->handleEvent(reload);
                    arch->updateArches();
                }
                else if (auto* cast = dynamic_cast<brandel::CastComponent*>(node))
                {
                    const std::string name = cast->getName();
                    if (name == "UpperCast")
                        casts[0] = cast;
                    else if (name == "LowerCast")
                        casts[1] = cast;
                    else if (name == "UpperRestoration")
                        restorations[0] = cast;
                    else if (name == "LowerRestoration")
                        restorations[1] = cast;
                }
            }
        // Without an arch component, one is created under the case together with four cast
        // components. These replace whatever the search above put into the slots.
        if (!arch)
        {
            writeConsoleLine("Creating components...");
            arch = new brandel::CombinedArchComponent(m_caseComp, brandel::CaseId(m_caseId), 0);
            SelectRecCmd reload;
            arch->handleEvent(reload);
            casts[0] = brandel::createCastComponent(m_caseComp, 0, m_caseId, "UpperCast");
            restorations[0] = brandel::createCastComponent(m_caseComp, 3, m_caseId, "UpperRestoration");
            casts[1] = brandel::createCastComponent(m_caseComp, 1, m_caseId, "LowerCast");
            restorations[1] = brandel::createCastComponent(m_caseComp, 4, m_caseId, "LowerRestoration");
        }
        writeConsoleLine("Loading implant information...");
        archImplants.load(m_caseId, false);
        NeighborLoader neighbours;
        neighbours.load(m_caseId, false);
        Arch& model = *arch->getUpperArch()->getArchModel();
        auto* archTable = new ArchOptParameters(
            arch->getUpperArchTransform(), model.getParameters().getCoefficients(), model.getEigenvalues());
        auto* archOptimizer =
            new ArchOptimizer("ArchOptimizer", archTable, nullptr, m_caseComp, arch, casts, restorations,
                              archImplants, neighbours.neighborMap, 0.3, true, false, false, true);
        archOptimizer->setCheckAllFacialLingual(true);
        archOptimizer->setExternalParameters(true);
        archOptimizer->setImplantSlope(2.0);
        archOptimizer->setFarWeight(0.0);
        archOptimizer->setImplantWeightFactor(2.0);
        // Follows the setters so that the preparation works with the final settings.
        archOptimizer->prepare(false, true);
        joint.add(archOptimizer);
    }
    auto* crownOptimizer = new CrownOptimizer(true, new CrownOptParameters(&snapshots, 0, mode, options),
                                              m_caseComp, &mode, &options, weights);
    // Ties the crown optimizer to the same arch component that the arch optimizer fits in this
    // joint run.
    if (options.archFitting)
        crownOptimizer->setArchComponent(arch);
    joint.add(crownOptimizer);
    if (!m_conus)
        joint.add(new MarginOptimizer(true, new MarginOptParameters(&snapshots, 0, mode, options), m_caseComp,
                                      &mode, &options, weights, true));
    runOptimizer(joint, "first", startClock);
}

// The second half of phase 1: the margin alone, starting from the result of the joint run. It is
// left out with a conus abutment.
void DfdConvert::runPhaseFirstB(SetupOptions& options, SnapshotMap& snapshots, int* startClock)
{
    if (m_conus)
        return;
    setMarginPhaseOptions(options, true);
    runMarginPhase("", "first-b", options.restorationMode ? 1 : 0, options, snapshots, startClock);
}

// Needs something to bite against: a restoration, opposing teeth or an occlusal surface. With arch
// fitting it does not run at all. The mode is 2 with a restoration and 3 without.
void DfdConvert::runPhaseSecond(SetupOptions& options, SnapshotMap& snapshots, int* startClock)
{
    if (!(options.restorationMode || options.opposingTeeth || options.occlusalSurface) || options.archFitting)
        return;
    const int mode = options.restorationMode ? 2 : 3;
    logger->info(describeMode(mode));
    runCrownPhase("OcclusalOptimizer", "second", mode, options, snapshots, startClock, true);
}

// Applies to one front tooth with opposing teeth: 6 to 11 above or 22 to 27 below, canine to
// canine in the 1 to 32 numbering. A restoration with a size rules it out, while a zero-size one
// does not.
void DfdConvert::runPhaseThird(SetupOptions& options, SnapshotMap& snapshots, int* startClock)
{
    if (m_toothUnits.size() != 1 || options.archFitting || options.sizedRestoration || !options.opposingTeeth)
        return;
    ToothUnitComp* unit = m_toothUnits.front();
    const int tooth = unit->getToothNumber();
    if (!((tooth >= 6 && tooth <= 11) || (tooth >= 22 && tooth <= 27)))
        return;
    CrownComp* crown = unit->getCrown();
    if (!crown)
        return;
    // The alignment changes the component, so the new facial-lingual angle is carried over to the
    // snapshot, from which the optimizer's parameter table is built. The other crown values of the
    // snapshot stay.
    crown->alignFacialLingual();
    ToothPartSnapshot& snapshot = snapshots[tooth];
    if (TransformParameters* transform = crown->getTransformParameters())
        snapshot.crownTransform.setAngleFl(transform->getAngleFl());
    if (MarginComp* margin = unit->getMarginComp())
    {
        if (MarginParameters* parameters = margin->getMarginParameters())
            snapshot.marginParameters = *parameters;
        if (TransformParameters* transform = margin->getTransformParameters())
            snapshot.abutmentTransform = *transform;
    }
    OcclusionOpposingTeethValidator validator;
    validator.init(crown, nullptr);
    // Measured after the alignment, because the overlap with the opposing teeth depends on where
    // the crown now stands. The value reaches the optimizer through the options.
    options.opposingContactZone = validator.evaluateOverlapArea();
    runCrownPhase("IncisalOptimizer", "third", 4, options, snapshots, startClock, false);
}

void DfdConvert::runPhaseFourth(SetupOptions& options, SnapshotMap& snapshots, int* startClock)
{
    if (m_conus)
        return;
    setMarginPhaseOptions(options, true);
    runMarginPhase("MarginDetailOptimizer", "fourth", options.restorationMode ? 1 : 0, options, snapshots,
                   startClock);
}

// Like the fourth phase, but with the diagonal offsets released as well. setMarginPhaseOptions()
// does not touch that flag, so it is set after the call and cleared again here; otherwise the
// sixth phase would inherit it.
void DfdConvert::runPhaseFifth(SetupOptions& options, SnapshotMap& snapshots, int* startClock)
{
    if (m_conus)
        return;
    setMarginPhaseOptions(options, true);
    options.marginDiagonalOffsetGroup = true;
    runMarginPhase("MarginDetailOptimizer", "fifth", options.restorationMode ? 1 : 0, options, snapshots,
                   startClock);
    options.marginDiagonalOffsetGroup = false;
}

// The contour phase: the heights are held out, and the contour group is switched on after the
// helper, which clears it.
void DfdConvert::runPhaseSixth(SetupOptions& options, SnapshotMap& snapshots, int* startClock)
{
    if (m_conus)
        return;
    setMarginPhaseOptions(options, false);
    options.marginContourGroup = true;
    runMarginPhase("MarginDetailOptimizer", "sixth", 6, options, snapshots, startClock);
}

// The options object outlives the phases, so each margin phase calls this first to replace the
// flags left by the one before.
void DfdConvert::setMarginPhaseOptions(SetupOptions& options, bool heightGroup)
{
    options.marginPhase = true;
    options.marginHeightGroup = heightGroup;
    options.marginWidthOffsetGroup = true;
    options.marginContourGroup = false;
    options.marginBaseStep = false;
}

std::string DfdConvert::describeMode(int mode)
{
    std::ostringstream text;
    text << static_cast<InitializationMode>(mode);
    return text.str();
}

// Derives the run's options from the gap output, the constructor's flags and the number of units.
// Without a gap output, the surface, restoration, opposing and single-unit options keep their
// defaults.
void DfdConvert::deriveOptions(SetupOptions& options)
{
    if (Dfd2OutputComp* output = m_contextOutput)
    {
        const bool anySurface =
            output->getFacialSurface() || output->getLingualSurface() || output->getOcclusalSurface();
        const bool sized = output->hasSizedRestoration();
        // Restoration mode needs the caller's consent, a box and a restoration; one of zero size
        // counts only when that was allowed separately. The three surface flags are then set
        // whether or not the surfaces exist, and surfacesPresent tells for a zero-size restoration
        // whether one really does.
        if (m_useRestoration && output->hasBox() &&
            (sized || (m_useZeroSizeRestoration && output->hasZeroSizeRestoration())))
        {
            options.restorationMode = true;
            options.occlusalSurface = true;
            options.facialSurface = true;
            options.lingualSurface = true;
            options.surfacesPresent = !sized && anySurface;
            options.sizedRestoration = sized;
        }
        else
        {
            options.facialSurface = output->getFacialSurface() != nullptr;
            options.lingualSurface = output->getLingualSurface() != nullptr;
            options.occlusalSurface = output->getOcclusalSurface() != nullptr;
            options.surfacesPresent =
                options.facialSurface || options.lingualSurface || options.occlusalSurface;
        }
        options.opposingTeeth = output->getOpposingTeeth() != nullptr;
        // A lone crown counts as a single unit with neighbours on both sides, or with one
        // neighbour at the free end of the arch.
        if (m_toothUnits.size() == 1 &&
            (isFreeEndSingleUnit() || (output->hasAdjacentTooth(0) && output->hasAdjacentTooth(1))))
            options.singleUnit = true;
    }
    options.marginHeightGroup = true;
    options.marginWidthOffsetGroup = true;
    options.marginContourGroup = true;
    if (m_useArch)
        options.useArch = true;
    // Arch fitting needs more than one real implant; pseudo units do not count. A bridge of three
    // with one pseudo unit has two and qualifies, while with two pseudo units it does not.
    if (m_toothUnits.size() >= 2 && options.useArch)
    {
        const auto implants = std::count_if(m_toothUnits.begin(), m_toothUnits.end(),
                                            [](ToothUnitComp* unit)
                                            { return dynamic_cast<PseudoToothUnitComp*>(unit) == nullptr; });
        if (implants > 1)
        {
            writeConsoleLine("enabling arch fitting, number of implants = " + std::to_string(implants));
            options.archFitting = true;
        }
    }
}

// True for a single tooth among the last four at an end of its arch whose neighbour towards that
// end is missing and whose other neighbour exists. Tooth 3 with a neighbour on side 1 only
// qualifies; tooth 14 with the same neighbours does not, since at that end side 1 must be the
// empty one. Teeth 5 to 12 and 21 to 28 give false.
bool DfdConvert::isFreeEndSingleUnit()
{
    if (m_toothUnits.size() != 1 || !m_contextOutput)
        return false;
    const int tooth = m_toothUnits.front()->getToothNumber();
    const bool side0 = m_contextOutput->hasAdjacentTooth(0);
    const bool side1 = m_contextOutput->hasAdjacentTooth(1);
    if ((tooth >= 1 && tooth <= 4) || (tooth >= 17 && tooth <= 20))
        return side1 && !side0;
    if ((tooth >= 13 && tooth <= 16) || (tooth >= 29 && tooth <= 32))
        return side0 && !side1;
    return false;
}

// Takes the "box" feature of the gap output and converts it from millimetres to inches, so a
// coordinate of 50.8 becomes 2. On a failed check the corners stay filled, and the caller has to
// discard them.
bool DfdConvert::loadBox(std::vector<Point3>& corners)
{
    if (!m_contextOutput || m_contextOutput->getStatus() >= 1)
        return false;
    Feature* box = m_contextOutput->getGapFeature("box");
    if (!box)
        return false;
    corners = box->points;
    for (Point3& corner : corners)
        corner = corner / 25.4;
    return checkValidBox(corners);
}

// Checks the box, in inches, against the stored implant position of each unit. A single implant
// that lies too far off rejects the box for the whole case. Corners beyond the eighth are ignored.
bool DfdConvert::checkValidBox(const std::vector<Point3>& corners)
{
    if (corners.size() < 8)
        return false;
    std::unique_ptr<TransformerDAO> transformers(TransformerDAOFactory::getDAO(""));
    const Transformer none;
    for (ToothUnitComp* unit : m_toothUnits)
    {
        const Transformer stored = transformers ? transformers->read(m_caseId, unit->getToothNumber()) : none;
        // A default transform is taken as a missing record. This also covers the case where no
        // data access object could be created.
        if (stored == none)
        {
            logger->error("DfdConvert::checkValidBox - fail to load transform information from database...");
            return false;
        }
        // The translation column of the stored transform is in millimetres and is brought to the
        // unit of the corners.
        const Point3 implant = Point3(stored.get(0, 3), stored.get(1, 3), stored.get(2, 3)) / 25.4;
        // The plane passes through corner 7 at right angles to the edge between corners 7 and 4.
        // An implant may lie up to 0.5 inch, or 12.7 mm, to either side of it; exactly 0.5 still
        // passes.
        const Plane4 bottom(Vector3(corners[7], corners[4]).getNormalized(), corners[7]);
        const double fromPlane = std::fabs(bottom.distance(implant));
        if (fromPlane > 0.5)
        {
            logger->warn("A box is invalid (the bottom plane is too far from the implant position) -- " +
                         toString(fromPlane));
            return false;
        }
        const Point3 m1 = (corners[0] + corners[1]) / 2.0;
        const Point3 m2 = (corners[6] + corners[7]) / 2.0;
        const Line centre(Vector3(m1, m2), m1);
        // The implant is projected into the bottom plane first, so that its distance from the
        // plane, already tested above, is not counted again. An implant 0.3 off the plane and 0.6
        // beside the centre line passes the first test and fails this one.
        const double fromCentre = centre.distance(bottom.project(implant));
        if (fromCentre > 0.5)
        {
            logger->warn("A box is invalid (the center line of the bottom face is too far from the implant "
                         "position) -- " +
                         toString(fromCentre));
            return false;
        }
    }
    logger->debug("A box is valid.");
    return true;
}

namespace
{

// The tooth's margin, then the next value in the crown frame: heights are the second coordinate
// of the point mapped by the inverse crown-axis transform.
double crownAxisHeight(const Transformer& inverse, double x, double y, double z)
{
    return transformPoint(inverse.m, Point3(x, y, z)).y;
}

// Gives both papillae the same weight in all four places, so that no side or face is favoured.
void setPapillaWeights(MarginParameters& margin, double weight)
{
    for (PapillaParameters* papilla : {&margin.getLeftPapilla(), &margin.getRightPapilla()})
    {
        papilla->setWeightFace(weight);
        papilla->setWeightFacePap(weight);
        papilla->setWeightLingPap(weight);
        papilla->setWeightLing(weight);
    }
}

} // namespace

// Sets contour, heights, widths and offset of a tooth's margin from the preference, the implant
// interface and the crown's size. The steps build on each other: widths feed the heights, heights
// feed the offset, and the crown is fitted to the margin last. It reads the crown axis from the
// snapshot, so it has to be called again when that axis changes, as runPhases() does.
void DfdConvert::setUpImplantMargin(int tooth, ToothPartSnapshot& snapshot, ToothUnitComp* unit)
{
    AbutmentComp* abutment = unit->getAbutment();
    MarginComp* marginComp = unit->getMarginComp();
    Preference preference;
    InterfaceParameters interface;
    // Stands in for units without an abutment, which also go on with a default preference and
    // default interface dimensions.
    double abutmentWidth = 5.0;
    if (abutment)
    {
        abutment->getPreference(preference);
        interface = abutment->getInterfaceParameters();
        abutmentWidth = abutment->getAbutmentWidth();
    }
    const double implantDiameter = interface.interfaceDia;
    const double leadInDiameter = interface.leadinDia2nd;
    const double leadInHeight = LeadIn(interface).getTotalHeight();
    const int w = preference.getMarginWidthOption();
    const int h = preference.getMarginHeightOption();
    logger->debug("implant diameter: " + toString(implantDiameter));
    logger->debug("leadin diameter: " + toString(leadInDiameter));
    logger->debug("leadin height: " + toString(leadInHeight));

    MarginParameters& margin = snapshot.marginParameters;
    CrownParameters& crown = snapshot.crownParameters;
    if (marginComp)
    {
        // The solver further down works on the component, so it must start from the snapshot's
        // margin and transform.
        marginComp->setMarginParameters(margin);
        marginComp->setUnitTransformParameters(snapshot.abutmentTransform);
    }

    MarginParameters fromTemplate;
    if (MarginTemplatesSingleton::getInstance().fillTemplateParameters(4, tooth, fromTemplate, &preference))
    {
        // Only these six values are taken over; the rest of the template does not reach the
        // margin.
        margin.setContourFaceBias(fromTemplate.getContourFaceBias());
        margin.setContourFaceLeftWeight(fromTemplate.getContourFaceLeftWeight());
        margin.setContourFaceRightWeight(fromTemplate.getContourFaceRightWeight());
        margin.setContourLingLeftWeight(fromTemplate.getContourLingLeftWeight());
        margin.setContourLingRightWeight(fromTemplate.getContourLingRightWeight());
        margin.setLocFacial(fromTemplate.getLocFacial());
    }
    else
        logger->warn(std::string(kNoMarginTemplatePrefix) + std::to_string(tooth) +
                     "): no initial template for the margin width option \"" +
                     preference.getMarginWidthOptionText() + "\"; the margin keeps its own contour weights");
    if (m_sourceLabel == "ARCH")
        return;

    const bool anterior = unit->isAnterior();
    // For a front tooth with extents 3 and 4 this is 7 * 0.85 = 5.95; for a back tooth with a
    // contact width of 10 it is 7.
    const double anatomicalFl = anterior ? (crown.getFacialExtent() + crown.getLingualExtent()) * 0.85
                                         : crown.getContactWidthFl() * 0.7;
    const bool tissueWidth = w == 1 || w == 2 || w == 3;
    const int implantKind = snapshot.option;
    double widthFl = 0.0;
    double widthMd = 0.0;
    // Kinds 2 and 3 take the widths from the crown's anatomy alone and need neither abutment width
    // nor tissue limits.
    if (implantKind == 2 || implantKind == 3)
    {
        widthFl = anatomicalFl;
        widthMd = crown.getContactWidthMd() * 0.7;
    }
    else if (tissueWidth)
    {
        double blanching = 0.0, gap = 0.0, ideal = 0.0;
        bool ezqr = false;
        // These width options cannot be computed without tissue limits, so a missing abutment or
        // failed calculation ends the conversion with an exception instead of a guessed width.
        if (!abutment || !abutment->computeTissuePressureLimits(&blanching, &gap, &ideal, &ezqr))
            throw std::runtime_error("Blanching and/or gap limits are not defined.");
        // With a blanching limit of 0.5 and a lead-in diameter of 5.0 both widths become 0.8 + 5.0
        // + 0.2 = 6.0.
        widthFl = widthMd = 1.6 * blanching + leadInDiameter + 0.2;
    }
    else
    {
        // The wider of abutment and anatomy wins: an abutment width of 5 asks for 6.0, and an
        // anatomical width of 7 prevails over it.
        widthFl = std::max(1.2 * abutmentWidth, anatomicalFl);
        widthMd = std::max(1.2 * abutmentWidth, crown.getContactWidthMd() * 0.7);
    }
    // Kind 3 ends here with just the contour values changed; its heights, widths and papilla
    // weights stay as they came.
    if (implantKind == 3)
        return;

    bool flat = false;
    if (QuorvaneCaseComp* caseComp = findQuorvaneCaseComp(unit))
        if (InspectionReportComp* report = caseComp->getInspectionReport())
            flat = report->getPreInspector().countSideFlags(tooth) >= 3;
    margin.setFlatMargin(flat ? 1 : 0);

    double hF = 0.0, hL = 0.0, hLeft = 0.0, hRight = 0.0;
    // Heights chosen in the preference win even over a flat margin and keep the widths found
    // above. The flat case and option 3 replace the widths by the implant diameter plus 0.5, so a
    // diameter of 4.0 gives 4.5.
    if (h == 2)
    {
        // The preference speaks of mesial and distal while the margin stores left and right; which
        // is which depends on the tooth.
        MesialDistalChooser(preference.getHeightFromImplantMesial(), preference.getHeightFromImplantDistal())
            .compute(tooth, hLeft, hRight);
        hF = preference.getHeightFromImplantFacial();
        hL = preference.getHeightFromImplantLingual();
    }
    else if (flat)
    {
        hF = hL = hLeft = hRight = 0.5;
        widthFl = widthMd = implantDiameter + 0.5;
    }
    else if (h == 3)
    {
        // Marks the margin as flat but leaves the local flag false, so this option still passes
        // through the height limits and factor below.
        margin.setFlatMargin(1);
        hF = hL = hLeft = hRight = leadInHeight + 0.2;
        widthFl = widthMd = implantDiameter + 0.5;
    }
    else
        hF = hL = hLeft = hRight = leadInHeight + 0.5;

    // The heights so far are measured along the implant, while the margin stores them along the
    // crown axis. Each is converted at its own edge, half the width out from the centre, so a
    // tilted axis changes opposite sides differently. The widths therefore have to be final before
    // this point.
    const TransformParameters& crownAxis = snapshot.crownTransform;
    Transformer inverse;
    makePoiTransform(crownAxis.getCenterFl(), crownAxis.getCenterMd(), crownAxis.getAngleFl(),
                     crownAxis.getAngleMd(), inverse);
    inverse.invert();
    hF = crownAxisHeight(inverse, 0.0, hF, widthFl / 2.0);
    hL = crownAxisHeight(inverse, 0.0, hL, -widthFl / 2.0);
    hLeft = crownAxisHeight(inverse, widthMd / 2.0, hLeft, 0.0);
    hRight = crownAxisHeight(inverse, -widthMd / 2.0, hRight, 0.0);

    const bool fixedHeights = h == 2 || h == 3 || flat;
    if (marginComp)
    {
        CSolver solver(true);
        // Fixed heights are written to the component and held by MarginHeight; otherwise the
        // component is asked to fit its margin to the soft tissue. The outcome stays in the
        // component and is read back below.
        if (fixedHeights)
        {
            margin.setHeightFacial(hF);
            margin.setHeightLingual(hL);
            margin.setHeightLeft(hLeft);
            margin.setHeightRight(hRight);
            marginComp->setMarginParameters(margin);
            solver.add(marginComp, nullptr, std::make_unique<MarginHeight>());
        }
        else
        {
            marginComp->setFitMarginRequested(true);
            marginComp->setFitMarginFull(false);
            solver.add(marginComp, nullptr, std::make_unique<MarginSoftTissue>());
        }
        solver.solve(false);
    }

    if (!flat)
    {
        const double factor = ((w == 3 && h == 2) || h == 3) ? 0.5 : 1.0;
        // The component's margin after the solve; without a margin component the snapshot's own
        // values serve.
        MarginParameters current =
            marginComp && marginComp->getMarginParameters() ? *marginComp->getMarginParameters() : margin;
        const double f = std::max(hF, current.getHeightFacial()) * factor;
        const double l = std::max(hL, current.getHeightLingual()) * factor;
        // The left and right heights must stay at least 0.2 above the higher of facial and
        // lingual. With 1.4 facial and 1.2 lingual the floor is 1.6, so a left height of 1.1 is
        // raised to 1.6.
        const double floor = std::max(f, l) + 0.2;
        margin.setHeightFacial(f);
        margin.setHeightLingual(l);
        margin.setHeightLeft(std::max(std::max(hLeft, current.getHeightLeft()) * factor, floor));
        margin.setHeightRight(std::max(std::max(hRight, current.getHeightRight()) * factor, floor));
    }

    TransformParameters& offset = snapshot.abutmentTransform;
    if (tissueWidth && !flat && w == 3 && h == 2)
    {
        offset.setCenterFl(0.0);
        offset.setCenterMd(0.0);
        margin.setWidthFl(leadInDiameter + 0.2);
        margin.setWidthMd(leadInDiameter + 0.2);
    }
    else if (tissueWidth && !flat)
    {
        const double pi = 3.14159265358979323846;
        // Shifts the margin centre to follow the tilt of the crown axis at mean margin height; an
        // angle of 90 means no shift. With an angle of 100 and both heights 2, the facial-lingual
        // centre becomes 0.174 * -2, about -0.35. The heights are read from the margin, so they
        // must have been set before.
        offset.setCenterFl(std::sin((crownAxis.getAngleFl() - 90.0) * pi / 180.0) *
                           (-(margin.getHeightFacial() + margin.getHeightLingual()) / 2.0));
        offset.setCenterMd(std::sin((crownAxis.getAngleMd() - 90.0) * pi / 180.0) *
                           ((margin.getHeightLeft() + margin.getHeightRight()) / 2.0));
        margin.setWidthFl(widthFl);
        margin.setWidthMd(widthMd);
    }
    else
    {
        margin.setWidthFl(widthFl);
        margin.setWidthMd(widthMd);
    }

    // Comes after the widths and the offset, because the crown is compared with the finished
    // margin. It is left out when the arch is in use.
    if (!m_useArch)
        coverMargin(snapshot, anterior);
    setPapillaWeights(margin, 1.5);
}

// Enlarges the crown where the margin would stick out from under it; the margin itself is not
// changed. Everything happens in the snapshot, and a side that already covers the margin is left
// alone.
void DfdConvert::coverMargin(ToothPartSnapshot& snapshot, bool anterior)
{
    CrownParameters& crown = snapshot.crownParameters;
    TransformParameters& crownAxis = snapshot.crownTransform;
    const double facialExtent = crown.getFacialExtent();
    const double lingualExtent = crown.getLingualExtent();
    const double flWidth = anterior ? facialExtent + lingualExtent : crown.getContactWidthFl();
    const double mdWidth = crown.getContactWidthMd();
    const double cF = crownAxis.getCenterFl();
    const double cM = crownAxis.getCenterMd();
    const double aF = snapshot.abutmentTransform.getCenterFl();
    const double aM = snapshot.abutmentTransform.getCenterMd();
    const double mF = snapshot.marginParameters.getWidthFl();
    const double mM = snapshot.marginParameters.getWidthMd();
    // Each side the margin overreaches is widened by the overreach plus 0.2; sign -1 is the facial
    // (first) side, +1 the lingual (second) side.
    for (int sign : {-1, 1})
    {
        // A front tooth has a separate extent for each side, so a side can grow without moving the
        // crown. A back tooth has one width and a centre, so the room on a side is half the width
        // plus or minus the centre.
        const double limit = anterior ? (sign < 0 ? facialExtent : lingualExtent) : flWidth / 2.0 + sign * cF;
        const double reach = mF / 2.0 + sign * aF;
        if (reach <= limit)
            continue;
        const double e = reach - limit + 0.2;
        if (anterior)
            sign < 0 ? crown.setFacialExtent(limit + e) : crown.setLingualExtent(limit + e);
        else
        {
            crown.setContactWidthFl(flWidth + e);
            // Moving the centre by half the gain keeps the opposite edge in place. With crown
            // width 8, crown centre 0, margin width 8 and margin centre 0.5, the lingual reach is
            // 4.5 against 4. The gain is 0.7, the width 8.7 and the centre 0.35: the lingual edge
            // lies at 4.7, the facial one still at 4.
            crownAxis.setCenterFl(cF + sign * e / 2.0);
        }
    }
    crown.setLingualSlopeDepth(0.15);
    // The same rule in the mesial-distal direction, where front and back teeth alike are described
    // by a width and a centre.
    for (int sign : {-1, 1})
    {
        const double limit = mdWidth / 2.0 + sign * cM;
        const double reach = mM / 2.0 + sign * aM;
        if (reach <= limit)
            continue;
        const double e = reach - limit + 0.2;
        crown.setContactWidthMd(mdWidth + e);
        crownAxis.setCenterMd(cM + sign * e / 2.0);
    }
}

} // namespace KTV
