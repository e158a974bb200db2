// The automatic fits on a real molar: the cost of the rules each fit minimises, measured by a fresh
// optimiser of the fit's kind at the fit's (mesh) resolution, falls; the records move; the
// resolution comes back.
#include "components/abutments/AbutmentComp.h"
#include "components/abutments/BaseSurfaceComp.h"
#include "components/abutments/tests/FitCostProbe.h"
#include "components/abutments/tests/NeutralCriteria.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/tests/ImplantCaseTest.h"
#include "data/inspection/InspectionCriteria.h"
#include "data/records/LeadIn.h"
#include "design/constraints/abutment/margin/tests/SulcusTree.h"
#include "design/constraints/tests/AbutmentTooth.h"
#include "design/inspection/InspectionToolComp.h"
#include "design/models/AbutmentCore.h"
#include "design/models/BaseSurface.h"
#include "design/models/PosteriorCrown.h"
#include "design/models/tests/OnEllipseMargin.h"
#include "design/optim/AbutmentOptParameters.h"
#include "design/optim/AbutmentOptimizer.h"
#include "design/optim/BaseSurfaceOptParameters.h"
#include "design/optim/BaseSurfaceOptimizer.h"
#include "design/optim/LMOptimizer.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/PointVector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// Molar 19 with the shipped material constants, its inspection tool, the catalogue's blank 9
// (15 mm by 11 mm) and the restoration's path of insertion along the abutment's axis: without the
// blank every core point lies outside a cylinder of radius 0, and a null path would turn the core's
// insertion direction to zero when the fit re-seats the abutment.
struct FittedMolar
{
    FittedMolar()
        : tooth(19, {"*Constants*Titanium.MinimumWallThickness: 0.2",
                     "*Constants*Zirconia.MinimumWallThickness: 0.2", "*Constants*Titanium.ToolRadius: 0.95",
                     "*Constants*Zirconia.ToolRadius: 0.95", "*Constants*Titanium.ToolRadiusE: 0.95",
                     "*Constants*Zirconia.ToolRadiusE: 0.95"})
    {
        abutment = tooth.tree.abutment;
        abutment->addChild(new KTV::InspectionToolComp("InspectionTool", tooth.tree.id, 19));
        KTV::Blank& blank = abutment->blank();
        blank.blankId = 9;
        blank.dia = 15.0;
        blank.height = 11.0;
        KTV::Transformer frame;
        abutment->getModelFrame().toTransformer(frame);
        tooth.tree.restoration->setPoi(KTV::XForm(frame).rotate(KTV::Vector3(0.0, 1.0, 0.0)), true);
        // The view resolution, as the editor shows the abutment; the fit works at mesh resolution.
        abutment->setResolutionMode(2);
        switches.absoluteShoulders = true;
        switches.bevels = true;
    }

    // The cost of the abutment table's rules in the given mode at mesh resolution, the resolution
    // put back after.
    double cost(int mode, std::map<std::string, double>* rules = nullptr)
    {
        const int before = abutment->getMode();
        abutment->setResolutionMode(0);
        auto snapshots = KTV::test::fitSnapshot(*abutment);
        auto* caseComp = KTV::findQuorvaneCaseComp(abutment);
        double value = 0.0;
        {
            KTV::AbutmentOptParameters table(&snapshots, 19, mode, switches, caseComp);
            KTV::test::CostProbe<KTV::AbutmentOptimizer> probe(false, &table, caseComp, &mode, &switches,
                                                               KTV::OptWeightConfig("Default", 1.0));
            value = probe.costNow();
            if (rules)
                *rules = probe.ruleCosts();
        }
        abutment->setResolutionMode(before);
        return value;
    }

    KTV::test::AbutmentTooth tooth;
    KTV::test::CountingAbutment* abutment = nullptr;
    KTV::SetupOptions switches;
};

class AbutmentFitOutcome : public KTV::test::ImplantCaseTest
{
protected:
    void SetUp() override
    {
        ImplantCaseTest::SetUp();
        KTV::test::giveEveryItemACriterion(64);
    }
};

// The sum over the rules whose names start with the given class name.
template <class Value> Value ruleCost(const std::map<std::string, Value>& rules, const std::string& name)
{
    Value sum = 0;
    for (const auto& [rule, cost] : rules)
        if (rule.compare(0, name.size() + 1, name + " ") == 0)
            sum += cost;
    return sum;
}

TEST_F(AbutmentFitOutcome, FitToCrownLowersTheCostOfItsRulesAndWritesTheRecords)
{
    FittedMolar m;
    std::map<std::string, double> rulesBefore, rulesAfter;
    const double before = m.cost(0, &rulesBefore);
    const double cuspBefore = m.abutment->getParams().getCuspHeightFacial();
    m.abutment->fitToCrown(&m.switches, 200, false, false);
    const double after = m.cost(0, &rulesAfter);
    // The core starts too short to hold the crown (its retention rule dominates) and grows into it.
    EXPECT_GT(before, 100.0);
    EXPECT_LT(after, 0.1 * before);
    EXPECT_LT(ruleCost(rulesAfter, "CoreRetention"), 0.01 * ruleCost(rulesBefore, "CoreRetention"));
    EXPECT_EQ(ruleCost(rulesAfter, "BlankValidator"), 0.0) << "the core stays inside the blank";
    EXPECT_GT(m.abutment->getParams().getCuspHeightFacial(), cuspBefore + 0.5);
    // The fit's result is what the unit holds and what the models were given.
    ASSERT_NE(m.tooth.tree.unit->getAbutmentParametersOfUnit(), nullptr);
    EXPECT_EQ(m.tooth.tree.unit->getAbutmentParametersOfUnit()->getCuspHeightFacial(),
              m.abutment->getParams().getCuspHeightFacial());
    EXPECT_EQ(m.abutment->getCore()->abutmentParameters.getCuspHeightFacial(),
              m.abutment->getParams().getCuspHeightFacial());
    // The path of insertion is not a free parameter without its switch: written back unchanged.
    const KTV::Vector3 poi = m.tooth.tree.restoration->getPoi();
    EXPECT_NEAR(poi.x, 0.0, 1e-9);
    EXPECT_NEAR(poi.y, 1.0, 1e-9);
    EXPECT_NEAR(poi.z, 0.0, 1e-9);
    EXPECT_EQ(m.abutment->getMode(), 2) << "the resolution before the fit";
    EXPECT_TRUE(m.abutment->fitToCrownFlag());
    // The fit's own account of its run agrees with the costs measured before and after it.
    const KTV::AbutmentFitOutcome& outcome = m.abutment->lastFitOutcome();
    EXPECT_TRUE(outcome.ran);
    // The minimiser stops within the Jacobian (one evaluation a parameter) that passes its limit,
    // and then says so.
    EXPECT_GT(outcome.evaluations, 0);
    EXPECT_LE(outcome.evaluations, 200 + 12);
    if (outcome.evaluations >= 200)
    {
        EXPECT_EQ(outcome.code, 5) << outcome.status;
    }
    EXPECT_NEAR(outcome.startCost, before, 1e-6 * before);
    EXPECT_NEAR(outcome.cost, after, 1e-6 * before);
    EXPECT_EQ(outcome.status, KTV::LMOptimizer::statusText(outcome.code));
    // One pass: it converged exactly when it stopped before the evaluation limit.
    EXPECT_EQ(outcome.converged(), outcome.evaluations < 200) << outcome.status;
    EXPECT_GT(outcome.seconds, 0.0);
}

// Every return code of the minimiser: a stop at a minimum, whether a tolerance was met (1-4) or no
// further reduction was possible within it (6-8), is a converged fit; improper input, the evaluation
// limit and the time limit are not.
TEST_F(AbutmentFitOutcome, ConvergedStopsAreTheMinimisersStopsAtAMinimum)
{
    struct Row
    {
        int code;
        bool converged;
    };
    const Row rows[] = {{-1, false}, {0, false}, {1, true}, {2, true}, {3, true}, {4, true},
                        {5, false},  {6, true},  {7, true}, {8, true}, {9, false}};
    for (const Row& row : rows)
    {
        KTV::AbutmentFitOutcome outcome;
        outcome.ran = true;
        outcome.code = row.code;
        outcome.status = KTV::LMOptimizer::statusText(row.code);
        SCOPED_TRACE(std::to_string(row.code) + ": " + outcome.status);
        EXPECT_EQ(outcome.converged(), row.converged);
    }
}

// The optimiser hands its switches to the abutment; the crown-reduction rule measures the lateral
// walls when the core rules, a crown angle or the shoulders are free, and only then.
TEST_F(AbutmentFitOutcome, TheOptimiserSwitchesTheLateralReductionCheckOn)
{
    struct Row
    {
        const char* label;
        bool KTV::SetupOptions::*flag;
        bool lateral;
    };
    const Row rows[] = {
        {"no switch", nullptr, false},
        {"core rules (keep margin)", &KTV::SetupOptions::keepMarginOnAngleChange, true},
        {"facial-lingual crown angle", &KTV::SetupOptions::optimizeCrownAngleFL, true},
        {"mesial-distal crown angle", &KTV::SetupOptions::optimizeCrownAngleMD, true},
        {"cusp angle", &KTV::SetupOptions::optimizeCuspAngle, false},
        {"shoulders", &KTV::SetupOptions::absoluteShoulders, true},
        {"bevels", &KTV::SetupOptions::bevels, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.label);
        FittedMolar m;
        // A crown model over the molar, for the rule to measure against.
        auto* model = new KTV::test::OnEllipseMargin<KTV::PosteriorCrown>();
        const KTV::CrownParameters start = model->parameters;
        m.tooth.tree.crown->setModel(model);
        m.tooth.tree.crown->applyParametersToModel(start);
        KTV::SetupOptions switches;
        if (row.flag)
            switches.*row.flag = true;
        auto snapshots = KTV::test::fitSnapshot(*m.abutment);
        auto* caseComp = KTV::findQuorvaneCaseComp(m.abutment);
        const int mode = 0;
        KTV::AbutmentOptParameters table(&snapshots, 19, mode, switches, caseComp);
        m.abutment->measureNames().clear();
        // Building the optimiser configures its solver and runs the first pass.
        KTV::AbutmentOptimizer optimizer(false, &table, caseComp, &mode, &switches,
                                         KTV::OptWeightConfig("Default", 1.0));
        const std::vector<bool>& block = m.abutment->getOptimizationOptions();
        ASSERT_GE(block.size(), 15u);
        EXPECT_EQ(block[10] || block[11] || block[12] || block[14], row.lateral);
        const std::vector<std::string>& names = m.abutment->measureNames();
        ASSERT_FALSE(names.empty()) << "the reduction rule measured nothing";
        for (const char* side : {"left_reduction", "right_reduction"})
            EXPECT_EQ(std::count(names.begin(), names.end(), side) > 0, row.lateral) << side;
    }
}

// The optimiser hands the abutment every switch of the fit; with the bevel switch the cusp cut
// scores the molar's bevels and occlusal shape (eleven penalties), without it only clamps the bevels.
TEST_F(AbutmentFitOutcome, TheBevelSwitchGivesTheCuspCutItsPenalties)
{
    for (const bool bevels : {false, true})
    {
        SCOPED_TRACE(bevels);
        FittedMolar m;
        m.switches.bevels = bevels;
        m.switches.archFitting = true; // the record's last byte
        auto snapshots = KTV::test::fitSnapshot(*m.abutment);
        auto* caseComp = KTV::findQuorvaneCaseComp(m.abutment);
        const int mode = 0;
        KTV::AbutmentOptParameters table(&snapshots, 19, mode, m.switches, caseComp);
        KTV::test::CostProbe<KTV::AbutmentOptimizer> probe(false, &table, caseComp, &mode, &m.switches,
                                                           KTV::OptWeightConfig("Default", 1.0));
        EXPECT_EQ(m.abutment->getOptimizationOptions(), KTV::optionBlock(m.switches));
        probe.costNow();
        const std::map<std::string, std::size_t> counts = probe.penaltyCounts();
        EXPECT_EQ(ruleCost(counts, "CuspCut"), bevels ? 11u : 0u);
        if (bevels)
        {
            EXPECT_GT(ruleCost(probe.ruleCosts(), "CuspCut"), 0.0);
        }
    }
}

TEST_F(AbutmentFitOutcome, TheSecondPassLowersTheCoreCompletionSetFurther)
{
    FittedMolar one;
    one.abutment->fitToCrown(&one.switches, 200, false, false);
    FittedMolar two;
    two.abutment->fitToCrown(&two.switches, 200, false, true);
    // The second pass starts where the first ended and minimises the mode-5 rules from there.
    EXPECT_LT(two.cost(5), one.cost(5));
    EXPECT_EQ(two.abutment->getMode(), 2);
}

TEST_F(AbutmentFitOutcome, CoreCompletionOfTheMolarRisesWithItsCusps)
{
    struct Row
    {
        double facialCusp;
        double lowest, highest; // bounds of the completion
    };
    FittedMolar m;
    m.abutment->setResolutionMode(0);
    const std::size_t rings = m.abutment->getCore()->shoulderPoints.size();
    double previous = -1.0;
    for (const Row& row : {Row{2.0, 0.05, 0.5}, Row{5.0, 1.0, 1.0}, Row{7.0, 1.0, 1.0}})
    {
        SCOPED_TRACE(row.facialCusp);
        KTV::AbutmentParameters a = m.abutment->getParams();
        a.setCuspHeightFacial(row.facialCusp);
        a.setCuspHeightLingual(row.facialCusp - 1.0);
        m.abutment->setAbutmentParameters(a);
        std::vector<double> penalties;
        double band = -1.0;
        const double completion = m.abutment->computeCoreCompletion(penalties, band);
        EXPECT_GE(completion, row.lowest);
        EXPECT_LE(completion, row.highest);
        EXPECT_GE(completion, previous);
        previous = completion;
        EXPECT_GE(band, 0.0);
        EXPECT_LE(band, 1.0);
        // One term per profile whatever the height, none left open on a complete core.
        EXPECT_GE(penalties.size(), rings);
        const double open = std::accumulate(penalties.begin(), penalties.end(), 0.0);
        if (completion == 1.0)
            EXPECT_EQ(open, 0.0);
        else
            EXPECT_GT(open, 0.0);
    }
}

// Rows every 0.25 mm from 3 mm above the implant to 2 mm below it; the radius is top at the margin's
// height (1.5 mm above the implant) and shrinks by 0.7 mm per mm downwards.
KTV::PointMatrix sulcusCone(double top)
{
    const int rows = 21, cols = 178;
    KTV::PointMatrix grid{unsigned(rows), unsigned(cols)};
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
        {
            const double y = -3.0 + 0.25 * r;
            const double radius = top - 0.7 * (y + 1.5);
            const double a = 2.0 * M_PI * (c % (cols - 1)) / (cols - 1);
            grid.getPoint(unsigned(r), unsigned(c)) =
                KTV::Point3(radius * std::cos(a), y, radius * std::sin(a));
        }
    return grid;
}

// Molar 19 on a round margin of 3.5 mm, 1.5 mm above the implant, its gap output carrying a sulcus
// extension that narrows from the margin towards the implant and a gingival outline at the margin,
// an emergence profile starting at 4 mm whose sides are not set yet, and its base surface part.
struct SulcusMolar
{
    explicit SulcusMolar(double sulcusRadius)
        : settings({"*Constants*Titanium.MinimumWallThickness: 0.2",
                    "*Constants*Zirconia.MinimumWallThickness: 0.2", "*Constants*Titanium.ToolRadius: 0.95",
                    "*Constants*Zirconia.ToolRadius: 0.95", "*Constants*Titanium.ToolRadiusE: 0.95",
                    "*Constants*Zirconia.ToolRadiusE: 0.95"}),
          sulcus(19, 3.5, 1.5), tree(sulcus.tree)
    {
        tree.features = KTV::test::buildDfd2Fixture(tree.id.id);
        auto* box = dynamic_cast<KTV::FeatureBox*>(tree.features->getGapFeature(0, 0, "box"));
        KTV::PointVector ring;
        for (int i = 0; i < 360; ++i)
        {
            const double a = 2.0 * M_PI * i / 360;
            ring.append(KTV::Point3(3.6 * std::cos(a), -1.5, 3.6 * std::sin(a)));
        }
        box->gingivalMargins = {ring};
        box->gingivalSulci = {sulcusCone(sulcusRadius + 0.5)};
        box->gingivalSulciExtended = {sulcusCone(sulcusRadius)};
        tree.features->gapTeeth[0].front() = {19};
        for (KTV::Dfd2OutputComp* output : KTV::createGapOutputs(tree.id, 0, tree.features.get()))
            tree.root.addChild(output);
        tree.linkAbutmentModels();
        tree.abutment->addChild(new KTV::BaseSurfaceComp("BaseSurface", tree.id, 19));
        KTV::AbutmentParameters a = tree.abutment->getParams();
        a.setEmergStartDiameter(4.0);
        a.setEmergStartHeight(0.5);
        tree.abutment->setAbutmentParameters(a);
        tree.restoration->setPoi(KTV::Vector3(0.0, 1.0, 0.0), true);
        tree.abutment->setResolutionMode(2);
    }
    // The base-surface table's cost at mesh resolution, as optimizeBaseSurface builds it.
    double cost(std::map<std::string, double>* rules = nullptr)
    {
        KTV::AbutmentComp* abutment = tree.abutment;
        const int before = abutment->getMode();
        abutment->setResolutionMode(0);
        auto snapshots = KTV::test::fitSnapshot(*abutment);
        int mode = 0;
        double value = 0.0;
        {
            KTV::BaseSurfaceOptParameters table(
                &snapshots, 19, mode, switches,
                KTV::LeadIn(abutment->getInterfaceParameters()).leadInRadius2);
            KTV::test::CostProbe<KTV::BaseSurfaceOptimizer> probe(false, &table, &tree.root, &mode, &switches,
                                                                  KTV::OptWeightConfig("Default", 1.0));
            value = probe.costNow();
            if (rules)
                *rules = probe.ruleCosts();
        }
        abutment->setResolutionMode(before);
        return value;
    }
    std::array<double, 4> widths() const
    {
        const KTV::AbutmentParameters& a = tree.abutment->getParams();
        return {a.getEpsFacialWidth(), a.getEpsLingualWidth(), a.getEpsLeftWidth(), a.getEpsRightWidth()};
    }

    KTV::test::AbutmentSettings settings;
    KTV::test::SulcusTree sulcus;
    KTV::test::MarginTissueTree& tree;
    KTV::SetupOptions switches;
};

TEST_F(AbutmentFitOutcome, BaseSurfaceOptimisationLowersTheCostOfItsRulesAndSetsTheSides)
{
    SulcusMolar m(3.6);
    std::map<std::string, double> rules;
    const double before = m.cost(&rules);
    ASSERT_EQ(rules.size(), 5u) << "the sulcus, crown, curvature, counterbore and width rules";
    m.tree.abutment->optimizeBaseSurface(&m.switches, false);
    const double after = m.cost();
    EXPECT_LT(after, 0.8 * before);
    // The sides, unset before, now lie within the table's bounds: no narrower than the lead-in.
    const double lowest = KTV::LeadIn(m.tree.abutment->getInterfaceParameters()).leadInRadius2;
    for (double width : m.widths())
    {
        EXPECT_GE(width, lowest);
        EXPECT_LT(width, 3.6);
    }
    EXPECT_EQ(m.tree.abutment->getBaseSurface()->abutmentParameters.getEpsFacialWidth(), m.widths()[0]);
    EXPECT_EQ(m.tree.abutment->getMode(), 2) << "the resolution before the fit";
}

TEST_F(AbutmentFitOutcome, TheBaseSurfaceWidensWithTheSulcus)
{
    SulcusMolar narrow(3.6);
    SulcusMolar wide(3.9);
    narrow.tree.abutment->optimizeBaseSurface(&narrow.switches, false);
    wide.tree.abutment->optimizeBaseSurface(&wide.switches, false);
    for (std::size_t side = 0; side < 4; ++side)
        EXPECT_GT(wide.widths()[side], narrow.widths()[side] + 0.05) << side;
}

TEST_F(AbutmentFitOutcome, FollowingTheSoftTissueBringsTheBaseSurfaceNearerTheSulcus)
{
    // "follow soft tissue" weighs the sulcus rule ten times the other shapes' weight.
    SulcusMolar m(3.9);
    KTV::Preference preference;
    preference.setEmergenceShape(3);
    m.tree.abutment->usePreference(preference);
    KTV::AutomationCPP shape;
    shape.setId(7);
    shape.setName("eps shape");
    shape.setValue("follow soft tissue");
    m.tree.abutment->useAutomation({shape});
    ASSERT_EQ(m.tree.abutment->getEpsShapeName(), 3);
    std::map<std::string, double> before, after;
    m.cost(&before);
    m.tree.abutment->fitToSoftTissue();
    m.cost(&after);
    const double sulcusBefore = ruleCost(before, "BaseSurfaceFollowSulcusValidator");
    const double sulcusAfter = ruleCost(after, "BaseSurfaceFollowSulcusValidator");
    EXPECT_LT(sulcusAfter, 0.8 * sulcusBefore);
    EXPECT_LT(ruleCost(after, "CrownBaseSurfaceValidator"), ruleCost(before, "CrownBaseSurfaceValidator"));
    const double lowest = KTV::LeadIn(m.tree.abutment->getInterfaceParameters()).leadInRadius2;
    for (double width : m.widths())
        EXPECT_GE(width, lowest);
    EXPECT_EQ(m.tree.abutment->getMode(), 2) << "the resolution before the fit";
}

} // namespace
