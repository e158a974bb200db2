// The abutment's, the crown's and the margin's rule lists on one molar of a real case: the lists
// run their margin, inspection and reduction rules, and the case's inspection report holds the
// result of the pass that just ran.
#include "components/abutments/AbutmentComp.h"
#include "components/abutments/tests/FitCostProbe.h"
#include "components/abutments/tests/NeutralCriteria.h"
#include "components/commands/UpdateExpressionCmd.h"
#include "components/outputs/InspectionReportComp.h"
#include "data/inspection/InspectionCriteria.h"
#include "data/inspection/InspectionReport.h"
#include "data/inspection/InspectionResult.h"
#include "data/material/DetermineMaterial.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/Constraint.h"
#include "design/constraints/abutment/margin/MarginExposureValidator.h"
#include "design/constraints/crown/margin/tests/MarginTissueTree.h"
#include "design/constraints/crown/tests/CrownRuleFixture.h"
#include "design/inspection/InspectionToolComp.h"
#include "design/inspection/tests/InspectionCheckFixture.h"
#include "design/optim/AbutmentOptParameters.h"
#include "design/optim/AbutmentOptimizer.h"
#include "design/optim/MarginOptParameters.h"
#include "design/optim/MarginOptimizer.h"
#include "editor/bus/Command.h"
#include "geometry/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

class ListedCaseSelect : public KTV::Command
{
};

// Molar 19 over flat soft tissue at 1.2 mm with the cast features' gap output, its crown (a model
// without surface), the abutment's inspection tool and the case's report.
struct ListedMolar
{
    ListedMolar() : tree(19, {1.0, 1.4, 1.2, 1.3})
    {
        for (const char* key : {"EpsMinFilletRadius", "EpsMaxTaperAngle", "CuspRadius"})
            KTV::test::addSetting("Constants", key, "0.4");
        for (const char* material : {"Titanium", "Zirconia"})
        {
            KTV::test::addSetting("Constants", std::string(material) + ".MinimumWallThickness", "0.2");
            for (const char* key : {".ToolRadius", ".ToolRadiusE"})
                KTV::test::addSetting("Constants", material + std::string(key), "0.95");
        }
        ListedCaseSelect select;
        tree.root.dbselect(select);
        tree.abutment->useTissueCone(85.0);
        tree.addCastOutputs(1.2);
        tree.linkAbutmentModels();
        crown = tree.addCrown(new KTV::test::EllipsePosterior());
        tool = new KTV::InspectionToolComp("InspectionTool", tree.id, 19);
        tree.abutment->addChild(tool);
        report = new KTV::InspectionReportComp("Inspection Report", tree.id, 0);
        tree.root.addChild(report);
        tree.setOption(0, 0.5, 0.6, 0.4, 0.3);
    }
    KTV::test::MarginTissueTree tree;
    KTV::CrownComp* crown = nullptr;
    KTV::InspectionToolComp* tool = nullptr;
    KTV::InspectionReportComp* report = nullptr;
};

// The optimiser's cost with its solver's rules in reach.
template <class Optimizer> class ListProbe : public KTV::test::CostProbe<Optimizer>
{
public:
    using KTV::test::CostProbe<Optimizer>::CostProbe;
    const KTV::CSolver& solver() const { return *this->m_solver; }
};

class AbutmentRuleListsCase : public KTV::test::InspectionCheckTest
{
protected:
    void SetUp() override
    {
        InspectionCheckTest::SetUp();
        useCriteria(KTV::test::allCheckCriteria());
        KTV::test::giveEveryItemACriterion(50);
    }
    void TearDown() override
    {
        KTV::globalSolver = nullptr;
        InspectionCheckTest::TearDown();
    }
};

// The rule of the class in the solver's list (its name without the bracketed tooth), or null.
KTV::Constraint* listed(const KTV::CSolver& solver, const std::string& name)
{
    for (const auto& rule : solver.getConstraints())
        if (rule->name.substr(0, rule->name.find(" [")) == name)
            return rule.get();
    return nullptr;
}

// The report's text by item: "<id> <value> <status>" lines after the tooth's heading.
std::map<int, double> reportValues(const KTV::InspectionReport& report)
{
    std::ostringstream text;
    text << report;
    std::istringstream lines(text.str());
    std::map<int, double> values;
    std::string line;
    while (std::getline(lines, line))
    {
        std::istringstream fields(line);
        int id = -1;
        double value = 0.0;
        if (fields >> id >> value)
            values[id] = value;
    }
    return values;
}

// Each pass of the abutment's validation list moves the margin as its rules say, and the report
// the list's inspection leaves is that pass's: the margin depths below the tissue at 1.2 mm and
// the exposure of the margin the exposure rule measured in the same pass.
TEST_F(AbutmentRuleListsCase, ValidationListPassesLeaveTheirOwnInspectionInTheReport)
{
    ListedMolar m;
    KTV::CSolver solver(false);
    KTV::globalSolver = &solver;
    m.tree.abutment->addDesignConstraints();
    for (const char* name : {"MarginSoftTissue", "MarginHeight", "MarginHeightValidator",
                             "MarginOcclusalValidator", "MarginExposureValidator", "InspectionValidator"})
        EXPECT_NE(listed(solver, name), nullptr) << name;
    auto* exposure = dynamic_cast<KTV::MarginExposureValidator*>(listed(solver, "MarginExposureValidator"));
    ASSERT_NE(exposure, nullptr);

    struct Pass
    {
        const char* label;
        std::function<void(ListedMolar&)> change;
        std::array<double, 4> heights; // facial, lingual, left (mesial), right (distal)
        double exposed;                // item 29
    };
    const Pass passes[] = {
        {"as loaded", [](ListedMolar&) {}, {1.0, 1.4, 1.2, 1.3}, 1.0},
        {"facial margin raised",
         [](ListedMolar& c)
         {
             KTV::MarginParameters p = c.tree.margin->getParams();
             p.setHeightFacial(1.3);
             c.tree.margin->setMarginParameters(p);
         },
         {1.3, 1.4, 1.2, 1.3},
         1.0},
        // At the preference's depths: facial 0.5, lingual 0.6, mesial 0.4, distal 0.3.
        {"lowered under the soft tissue",
         [](ListedMolar& c)
         {
             KTV::MarginParameters p = c.tree.margin->getParams();
             p.setHeightFacial(0.7);
             p.setHeightLingual(0.6);
             p.setHeightLeft(0.8);
             p.setHeightRight(0.9);
             c.tree.margin->setMarginParameters(p);
         },
         {0.7, 0.6, 0.8, 0.9},
         0.0},
    };
    for (const Pass& pass : passes)
    {
        SCOPED_TRACE(pass.label);
        pass.change(m);
        KTV::test::LogCapture log("morvane.zpr.constraints.inspectionvalidator");
        solver.solve(false);
        const std::array<double, 4> heights = m.tree.heights();
        for (std::size_t k = 0; k < 4; ++k)
            EXPECT_NEAR(heights[k], pass.heights[k], 1e-6) << k;

        EXPECT_EQ(log.messagesAt("INFO"), std::vector<std::string>{"VI performed on the fly"});
        KTV::InspectionReport* report = m.report->getReport();
        ASSERT_NE(report, nullptr);
        KTV::InspectionResult* result = report->getResult(19);
        ASSERT_EQ(result, &m.tool->getResult());
        EXPECT_EQ(result->message, "");
        const std::map<int, double> shown = reportValues(*report);
        for (int id = 0; id < 4; ++id)
        {
            // Items facial, lingual, mesial, distal; the molar's mesial side is its left.
            const double depth = 1.2 - pass.heights[std::size_t(id)];
            EXPECT_NEAR(result->getItem(id).value, depth, 1e-6) << "item " << id;
            ASSERT_EQ(shown.count(id), 1u) << "item " << id;
            EXPECT_NEAR(shown.at(id), depth, 1e-6) << "item " << id;
        }
        EXPECT_EQ(result->getItem(29).value, pass.exposed);
        EXPECT_EQ(exposure->exposureAmount, pass.exposed);
        ASSERT_EQ(shown.count(29), 1u);
        EXPECT_EQ(shown.at(29), pass.exposed);
    }
}

// The crown's validation list fits the margin to the soft tissue when asked, and lays the
// margin's papillae out again when two landmarks crowd.
TEST_F(AbutmentRuleListsCase, CrownListFitsAndLaysOutTheMargin)
{
    ListedMolar m;
    KTV::CSolver solver(false);
    KTV::globalSolver = &solver;
    m.crown->addDesignConstraints();
    for (const char* name : {"MarginProfile", "MarginSoftTissue", "MarginHeight"})
        EXPECT_NE(listed(solver, name), nullptr) << name;

    // The fit is the margin optimiser's over the margin's rules: it runs once, lowers their cost and
    // brings every side to the preference's depth under the tissue at 1.2 mm (facial 0.5, lingual 0.6,
    // mesial 0.4, distal 0.3; the margin as loaded lies 0.3 to 0.8 mm off them).
    const KTV::MarginParameters loaded = m.tree.margin->getParams();
    KTV::UpdateExpressionCmd fit(KTV::Command::Targets(), "fit_margin", 1.0);
    m.tree.margin->setParameter(fit);
    solver.solve(false);
    const KTV::AbutmentFitOutcome& outcome = m.tree.margin->lastMarginFit();
    ASSERT_TRUE(outcome.ran);
    EXPECT_GT(outcome.evaluations, 0);
    EXPECT_LT(outcome.cost, outcome.startCost);
    EXPECT_FALSE(m.tree.margin->fitMarginPending());
    const std::array<double, 4> fitted = m.tree.heights();
    const std::array<double, 4> depths = {0.5, 0.6, 0.4, 0.3}; // facial, lingual, left (mesial), right
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_NEAR(1.2 - fitted[k], depths[k], 0.15) << k;

    // From the margin as loaded, the facial-left gap of 0.1 x sqrt(2) is under the maximum of 0.2.
    m.tree.margin->setFitMarginRequested(false);
    KTV::MarginParameters p = loaded;
    p.setHeightFacial(2.0);
    p.setHeightLingual(0.0);
    p.setHeightLeft(0.0);
    p.setHeightRight(2.0);
    p.getLeftPapilla().setLoc(0.3);
    m.tree.margin->setMarginParameters(p);
    KTV::test::LogCapture log("morvane.zpr.constraints.marginprofile");
    solver.solve(false);
    EXPECT_EQ(log.messagesAt("INFO"),
              std::vector<std::string>{"MARGIN PROFILE WAS SOLVED AND PAPILLA PARAMETERS WERE ADJUSTED!"});
    EXPECT_NEAR(m.tree.margin->getParams().getLeftPapilla().getLoc(), 0.125 + 0.25 + 0.1 * std::sqrt(2.0),
                1e-9);
}

// The weighted lists of the abutment's two fit passes and of the margin optimiser, built by their
// optimisers on the molar: every rule of these families in them measures, with finite, bounded
// penalties (the crown-reduction rule too, under a crown that has no surface to measure).
TEST_F(AbutmentRuleListsCase, OptimisationListsMeasureWithTheirRules)
{
    struct Row
    {
        const char* label;
        int mode;
        bool margin; // the margin optimiser, else the abutment's
        std::vector<std::string> rules;
    };
    const Row rows[] = {
        {"abutment fit, crown angle free, Dovren crown",
         0,
         false,
         {"AbutmentToCrownReductionValidator", "MarginOcclusalValidator", "MarginExposureValidator",
          "MarginHeightValidator"}},
        {"abutment's second pass", 5, false, {"TaperAngleValidator"}},
        {"margin optimiser", 1, true, {"MarginExposureValidator", "MarginHeight"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.label);
        ListedMolar m;
        KTV::DetermineMaterial::clearAnswers();
        for (int caseNumber : {m.tree.abutment->getCaseItemId(), m.tree.root.getCaseItemId()})
            KTV::DetermineMaterial::storeAnswer(caseNumber, 19, KTV::DetermineMaterial::DovrenCrown, true);
        KTV::SetupOptions switches;
        switches.optimizeCrownAngleFL = !row.margin;
        const int mode = row.mode;
        auto check = [&](const KTV::CSolver& solver)
        {
            for (const std::string& name : row.rules)
            {
                SCOPED_TRACE(name);
                KTV::Constraint* rule = listed(solver, name);
                ASSERT_NE(rule, nullptr);
                EXPECT_FALSE(rule->penalties.empty());
                for (double penalty : rule->penalties)
                {
                    EXPECT_TRUE(std::isfinite(penalty));
                    EXPECT_LT(std::abs(penalty), 1e4);
                }
            }
        };
        if (row.margin)
        {
            KTV::ToothPartOptParameters::SnapshotMap snapshots;
            KTV::ToothPartSnapshot& s = snapshots[19];
            s.abutmentParameters = m.tree.abutment->getParams();
            m.tree.abutment->getPreference(s.preference);
            s.marginParameters = m.tree.margin->getParams();
            s.abutmentTransform = *m.tree.margin->getTransformParameters();
            KTV::MarginOptParameters table(&snapshots, 0, mode, switches);
            ListProbe<KTV::MarginOptimizer> probe(false, &table, &m.tree.root, &mode, &switches,
                                                  KTV::OptWeightConfig("Default", 1.0), false);
            probe.costNow();
            check(probe.solver());
        }
        else
        {
            auto snapshots = KTV::test::fitSnapshot(*m.tree.abutment);
            KTV::AbutmentOptParameters table(&snapshots, 19, mode, switches, &m.tree.root);
            ListProbe<KTV::AbutmentOptimizer> probe(false, &table, &m.tree.root, &mode, &switches,
                                                    KTV::OptWeightConfig("Default", 1.0));
            probe.costNow();
            check(probe.solver());
        }
        KTV::DetermineMaterial::clearAnswers();
    }
}

} // namespace
