/*
 * Fits the margin to the soft tissue in two ways. solve runs the margin optimiser when the margin
 * asks for a fit and the tooth has tissue output, while fitHeightsToSoftTissue sets the four
 * heights directly. The direct way goes through computeTargetHeights, which takes its offsets from
 * softTissueOffsets or corrects trial heights with one measurement. The four-value arrays share
 * the order facial, lingual, left, right, and the margin's own record is the state that the
 * methods read and write.
 */
#include "design/constraints/crown/margin/MarginSoftTissue.h"

#include "components/abutments/AbutmentComp.h"
#include "components/outputs/Dfd2OutputComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/MesialDistalChooser.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/records/CrownOffsetParameters.h"
#include "data/records/CrownParameters.h"
#include "data/records/MarginParameters.h"
#include "data/records/Preference.h"
#include "data/records/TransformParameters.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/crown/ToothPartSnapshot.h"
#include "design/models/Margin.h"
#include "design/optim/MarginOptParameters.h"
#include "design/optim/MarginOptimizer.h"
#include "design/setup/SetupOptions.h"
#include "geometry/transforms/XForm.h"
#include "services/Config.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>

namespace KTV
{

namespace
{

// The margin height options of the design preference.
enum MarginHeightOption
{
    // A preference value outside these three, such as 1, matches no branch in
    // computeTargetHeights, which then returns the heights the margin already has.
    SubgingivalDepth = 0,
    HeightsAboveInterface = 2,
    CloseToInterface = 3
};

// The margin optimiser's evaluations a pass.
constexpr int kEvaluationLimit = 1000;

// The cast-feature output of the tooth when it carries soft tissue, else null.
Dfd2OutputComp* tissueOutput(QuorvaneCaseComp* caseComp, int tooth)
{
    // The test for a null case lets callers pass getCaseComp() on unchecked.
    Dfd2OutputComp* output = caseComp ? caseComp->getDfd2Output(tooth) : nullptr;
    return output && output->getSoftTissue() ? output : nullptr;
}

void setHeights(MarginParameters& p, const std::array<double, 4>& h)
{
    // Must keep the same order as heightsOf, since the two are used as a pair to save and restore
    // the heights.
    p.setHeightFacial(h[0]);
    p.setHeightLingual(h[1]);
    p.setHeightLeft(h[2]);
    p.setHeightRight(h[3]);
}

std::array<double, 4> heightsOf(const MarginParameters& p)
{
    return {p.getHeightFacial(), p.getHeightLingual(), p.getHeightLeft(), p.getHeightRight()};
}

} // namespace

MarginSoftTissue::MarginSoftTissue() : ToothPartDesign("MarginSoftTissue")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.marginsofttissue");
    // Needs the logger set just before, because a missing configuration entry is reported through
    // it.
    readTangentAngle();
}

MarginSoftTissue::MarginSoftTissue(const std::string& name) : ToothPartDesign(name)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.marginsofttissue");
    readTangentAngle();
}

MarginSoftTissue::MarginSoftTissue(const std::string& name, int mode, const OptWeightConfig* weights)
    : ToothPartDesign(name, mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.marginsofttissue");
    readTangentAngle();
}

MarginSoftTissue::~MarginSoftTissue() = default;

bool MarginSoftTissue::needsSolve()
{
    if (ToothPartDesign::needsSolve())
        return true;
    const MarginComp* margin = getMarginComp();
    // Keeps the rule due after the fit switch goes on, even if the base class sees no reason to
    // solve.
    return margin && margin->fitMarginPending();
}

void MarginSoftTissue::solve()
{
    MarginComp* margin = getMarginComp();
    AbutmentComp* abutment = getAbutmentComp();
    if (margin)
        margin->setFitMarginPending(false);
    if (!margin || !abutment || !margin->getParams().isModified())
        return;
    if (!tissueOutput(getCaseComp(), abutment->getNumber()))
        return;
    // Either switch starts the fit; optimizeMargin then decides for each pass separately whether
    // it runs.
    if (margin->fitMarginRequested() || margin->fitMarginFull())
        optimizeMargin();
}

void MarginSoftTissue::optimizeMargin()
{
    MarginComp* margin = getMarginComp();
    AbutmentComp* abutment = getAbutmentComp();
    ToothUnitComp* unit = getToothUnitComp();
    QuorvaneCaseComp* caseComp = getCaseComp();
    TransformParameters* placement = margin ? margin->getTransformParameters() : nullptr;
    if (!margin || !abutment || !unit || !caseComp || !placement)
        return;
    const auto began = std::chrono::steady_clock::now();
    const int tooth = abutment->getNumber();
    Preference preference;
    abutment->getPreference(preference);
    // Keeps its default values when the unit has no crown parameters.
    CrownParameters crown;
    if (CrownParameters* c = unit->getCrownParametersOfUnit())
        crown.assign(*c);
    auto* restoration = dynamic_cast<RestorationComp*>(unit->getParent());
    // A tooth whose parent is not a restoration takes the y axis as its direction.
    const Vector3 poi = restoration ? restoration->getPoi() : Vector3(0.0, 1.0, 0.0);
    const XForm identity;
    const std::vector<AutomationCPP> automation = abutment->getAutomationItems();
    // Declared outside the pass lambda because each pass hands its address to a new parameter
    // table.
    ToothPartOptParameters::SnapshotMap snapshots;
    snapshots[tooth] =
        ToothPartSnapshot(crown, CrownOffsetParameters(), margin->getParams(), abutment->getParams(),
                          unit->getCrownTransformParameters(), *placement, Point3(poi.x, poi.y, poi.z),
                          preference, abutment->getInterfaceParameters(), &identity, 1, &automation);
    // The parameter groups by the margin's switches: the fit switch the heights, the full fit the
    // width offsets and the contour as well.
    SetupOptions options;
    options.marginHeightGroup = margin->fitMarginRequested();
    options.marginWidthOffsetGroup = margin->fitMarginFull();
    options.marginContourGroup = margin->fitMarginFull();
    options.marginPhase = true;
    options.marginBaseStep = true;

    AbutmentFitOutcome outcome;
    outcome.ran = true;
    bool first = true;
    // Runs one optimisation with its own table and optimiser. The evaluations add up over the
    // passes, while code, cost and status are overwritten, so the outcome ends with those of the
    // last pass. The mode parameter hides the rule's own mode member here.
    auto pass = [&](int mode, const char* tag)
    {
        MarginOptParameters table(&snapshots, tooth, mode, options);
        MarginOptimizer optimizer(true, &table, caseComp, &mode, &options, OptWeightConfig("Default", 1.0),
                                  false);
        outcome.code = optimizer.run(kEvaluationLimit);
        outcome.evaluations += optimizer.getEvaluations();
        // The fit's cost runs from where its first pass started to where its last pass ended.
        if (first)
            outcome.startCost = optimizer.getStartCost();
        // Marks the first pass that really runs, so the start cost is also right when only the
        // second pass takes place.
        first = false;
        outcome.cost = optimizer.getCost();
        outcome.status = optimizer.getStatus();
        optimizer.printParameters();
        optimizer.printResult();
        optimizer.plotCost(tag);
        // The design takes the pass's values (a cost plot samples around them).
        optimizer.applyParameters();
    };
    if (margin->fitMarginRequested())
        pass(0, "first");
    const int widthOption = preference.getMarginWidthOption();
    // Width options outside 1 to 3 skip this pass even when the full fit is on.
    if (margin->fitMarginFull() && widthOption >= 1 && widthOption <= 3)
    {
        logger->info("Second margin optimization with more focus on width and shape...");
        pass(6, "second");
    }
    margin->afterSolve();
    // Taken from a steady clock, so a change of the system time during the fit cannot distort the
    // duration.
    outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    margin->setLastMarginFit(outcome);
}

void MarginSoftTissue::readTangentAngle()
{
    // Set before the lookup so that the fallback is in place, and can be logged, if the entry is
    // missing.
    tangentAngle = 30.0;
    try
    {
        tangentAngle = Config::getDouble("Constants", "TangentAngleForMarginDepthAdjustment");
    }
    catch (const ConfigItemNotFound& e)
    {
        logger->warn(std::string("Configuration item not found: ") + e.what() +
                     ", using default value: " + toString(tangentAngle));
    }
}

void MarginSoftTissue::measureSoftTissue(const std::vector<Point3>& marginPoints,
                                         const std::vector<double>& parameters,
                                         std::vector<double>& distances, std::vector<bool>& found,
                                         bool option)
{
    MarginComp* margin = getMarginComp();
    if (!margin)
        return;
    // Needed only as an output argument; the tissue points are dropped and callers get the
    // distances and the found flags.
    std::vector<Point3> tissuePoints;
    margin->computeMarginDepths(marginPoints, parameters, distances, tissuePoints, found, option,
                                tangentAngle, mode);
}

void MarginSoftTissue::softTissueOffsets(double& facial, double& lingual, double& left, double& right)
{
    MarginComp* margin = getMarginComp();
    AbutmentComp* abutment = getAbutmentComp();
    // The early returns leave the four arguments untouched, so a caller must preset them;
    // computeTargetHeights passes zeros.
    if (!margin || !abutment || !margin->getMarginModel())
        return;
    const int tooth = abutment->getNumber();
    if (!tissueOutput(getCaseComp(), tooth))
        return;
    Margin* model = margin->getMarginModel();
    const std::vector<Point3> points = {model->getFacialPoint(), model->getLingualPoint(),
                                        model->getLeftPoint(), model->getRightPoint()};
    const MarginParameters& p = margin->getParams();
    // Signed positions along the margin that match the points above by index: facial at 0, lingual
    // at the end -1, the left papilla negative and the right one positive.
    const std::vector<double> parameters = {0.0, -1.0, -p.getLeftPapilla().getLoc(),
                                            p.getRightPapilla().getLoc()};
    std::vector<double> distances;
    std::vector<bool> found;
    measureSoftTissue(points, parameters, distances, found, false);

    Preference preference;
    abutment->getPreference(preference);
    // Stays zero for the other height options, whose offset is then the plain distance to the
    // tissue.
    std::array<double, 4> depth{};
    if (preference.getMarginHeightOption() == SubgingivalDepth)
    {
        depth[0] = preference.getFacialDepth();
        depth[1] = preference.getLingualDepth();
        // Mesial and distal lie on opposite sides in the two halves of the jaw, so the tooth
        // number decides which depth goes left and which right.
        MesialDistalChooser(preference.getMesialDepth(), preference.getDistalDepth())
            .compute(tooth, depth[2], depth[3]);
    }
    std::array<double, 4> offset{};
    // A distance of 2.0 with a wanted depth of 0.5 gives 1.5. A point without a found distance, or
    // beyond the end of a shorter list, gives 0 and so leaves its height alone.
    for (std::size_t i = 0; i < 4; ++i)
        offset[i] = i < found.size() && i < distances.size() && found[i] ? distances[i] - depth[i] : 0.0;
    facial = offset[0];
    lingual = offset[1];
    left = offset[2];
    right = offset[3];
}

void MarginSoftTissue::computeTargetHeights(double& facial, double& lingual, double& left, double& right)
{
    MarginComp* margin = getMarginComp();
    AbutmentComp* abutment = getAbutmentComp();
    if (!margin || !abutment)
        return;
    const int tooth = abutment->getNumber();
    MarginParameters p = margin->getParams();
    Preference preference;
    abutment->getPreference(preference);
    // Serves both as the result when no branch applies and as the state to restore at the end.
    const std::array<double, 4> start = heightsOf(p);
    std::array<double, 4> out = start;

    const int option = preference.getMarginHeightOption();
    if (option == SubgingivalDepth)
    {
        // Without soft tissue the offsets stay 0: the heights are only clamped.
        std::array<double, 4> offset{};
        softTissueOffsets(offset[0], offset[1], offset[2], offset[3]);
        // A start height of 1.0 and an offset of 1.5 give 2.5; 7.0 with the same offset would be
        // 8.5 and is cut to 7.5.
        for (std::size_t i = 0; i < 4; ++i)
            out[i] = std::min(std::max(start[i] + offset[i], 0.0), 7.5);
    }
    else if (option == HeightsAboveInterface || option == CloseToInterface)
    {
        // These values stand for the close-to-interface option; the other option replaces all four
        // with the preference's heights.
        std::array<double, 4> desired = {0.2, 0.2, 0.2, 0.2};
        if (option == HeightsAboveInterface)
        {
            desired[0] = preference.getHeightFromImplantFacial();
            desired[1] = preference.getHeightFromImplantLingual();
            MesialDistalChooser(preference.getHeightFromImplantMesial(),
                                preference.getHeightFromImplantDistal())
                .compute(tooth, desired[2], desired[3]);
        }
        setHeights(p, desired);
        // The trial heights go into the margin first, because the points and the measurement below
        // are taken from it.
        margin->setMarginParameters(p);
        if (Margin* model = margin->getMarginModel())
        {
            const std::array<Point3, 4> points = {model->getFacialPoint(), model->getLingualPoint(),
                                                  model->getLeftPoint(), model->getRightPoint()};
            // One correction by the measured error: a desired height of 2.0 that measures 1.7
            // yields 2.3. Without a margin model the start heights remain the result.
            for (std::size_t i = 0; i < 4; ++i)
                out[i] = desired[i] + (desired[i] - margin->computeHeightFromImplant(points[i]));
        }
    }
    // The margin is left as it was found.
    setHeights(p, start);
    margin->setMarginParameters(p);
    facial = out[0];
    lingual = out[1];
    left = out[2];
    right = out[3];
}

void MarginSoftTissue::fitHeightsToSoftTissue()
{
    MarginComp* margin = getMarginComp();
    if (!margin)
        return;
    MarginParameters p = margin->getParams();
    TransformParameters* transform = margin->getTransformParameters();
    TransformParameters saved;
    // Saved by value and written back at the end, so the placement keeps its old values whatever
    // the parameter updates in between do to it.
    if (transform)
        saved = *transform;
    std::array<double, 4> h = heightsOf(p);
    // h already holds the current heights, which stay in force if the call returns early without
    // writing.
    computeTargetHeights(h[0], h[1], h[2], h[3]);
    setHeights(p, h);
    margin->setMarginParameters(p);
    if (transform)
        *transform = saved;
}

} // namespace KTV
