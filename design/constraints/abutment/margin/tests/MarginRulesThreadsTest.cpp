// The weighted margin rules of several teeth in one optimisation pass: the multi-threaded pass
// gives the single-threaded residuals, and every rule's penalty count stays put while the margins
// move between passes.
#include "design/constraints/CSolver.h"
#include "design/constraints/CSolverMultiThreaded.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/abutment/margin/MarginExposureValidator.h"
#include "design/constraints/abutment/margin/MarginHeightValidator.h"
#include "design/constraints/crown/margin/MarginHeight.h"
#include "design/constraints/crown/margin/tests/MarginTissueTree.h"
#include "design/constraints/crown/tests/CrownRuleFixture.h"
#include "editor/bus/Command.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

using KTV::test::MarginTissueTree;

// Adds nothing to Command; it only supplies an object of a derived type to pass to dbselect.
class ConstantsSelect : public KTV::Command
{
};

struct MarginCase
{
    explicit MarginCase(int tooth) : tree(tooth, {1.0, 1.4, 1.2, 1.3})
    {
        // The settings are added before dbselect so that they are in place when the constants are
        // read.
        for (const char* key : {"EpsMinFilletRadius", "EpsMaxTaperAngle", "CuspRadius"})
            KTV::test::addSetting("Constants", key, "0.4");
        ConstantsSelect select;
        tree.root.dbselect(select);
        tree.abutment->useTissueCone(85.0);
        tree.addCastOutputs(1.2);
        tree.setOption(0, 0.5, 0.6, 0.4, 0.3);
    }
    // Every margin height moves by delta, as an optimiser's step does.
    void move(double delta)
    {
        // Facial rises by delta, lingual falls by delta, left rises by twice delta and right stays
        // put, so the outline changes shape as well as height. A step of 0.15 takes 1.0, 1.4 and
        // 1.2 to 1.15, 1.25 and 1.5.
        KTV::MarginParameters p = tree.margin->getParams();
        p.setHeightFacial(p.getHeightFacial() + delta);
        p.setHeightLingual(p.getHeightLingual() - delta);
        p.setHeightLeft(p.getHeightLeft() + 2.0 * delta);
        tree.margin->setMarginParameters(p);
    }
    MarginTissueTree tree;
};

void addRules(KTV::CSolver& solver, MarginCase& c, const KTV::OptWeightConfig& weights)
{
    // Both solvers get their rules in this order, which lets the test compare residuals by index.
    // Each rule is handed over as a unique_ptr, so the solver owns it; the exposure rule is
    // attached to the abutment and the other two to the margin.
    MarginTissueTree& t = c.tree;
    solver.add(t.margin, nullptr,
               std::make_unique<KTV::MarginHeightValidator>(
                   1, &weights, std::vector<double>{0.3, 0.3, 0.3, 0.3},
                   std::vector<double>{0.5, 0.5, 0.5, 0.5}, std::vector<double>{1.0, 1.0, 1.0, 1.0}, false));
    solver.add(t.abutment, nullptr, std::make_unique<KTV::MarginExposureValidator>(1, &weights));
    solver.add(t.margin, nullptr, std::make_unique<KTV::MarginHeight>(1, &weights));
}

TEST(MarginRulesThreads, MultiThreadedPassesMatchTheSingleThreadedOnesWhileMarginsMove)
{
    // The weights and cases are declared before the solvers and so are destroyed after them. Each
    // solver works on its own set of teeth, which keeps one solve from changing the other's input.
    KTV::OptWeightConfig weights("Margin.Default", 20.0);
    std::vector<std::unique_ptr<MarginCase>> single, multi;
    for (int tooth : {8, 9, 19})
    {
        single.push_back(std::make_unique<MarginCase>(tooth));
        multi.push_back(std::make_unique<MarginCase>(tooth));
    }
    KTV::CSolver one(false);
    KTV::CSolverMultiThreaded many(false);
    many.setThreadCount(4);
    for (std::size_t i = 0; i < single.size(); ++i)
    {
        addRules(one, *single[i], weights);
        addRules(many, *multi[i], weights);
    }
    std::size_t count = 0;
    for (int pass = 0; pass < 3; ++pass)
    {
        SCOPED_TRACE(pass);
        one.solve(false);
        many.solve(false);
        if (pass == 0)
            count = one.getResiduals().size();
        // Per tooth 100 depth and 100 implant penalties, 100 exposure penalties, 4 height penalties.
        EXPECT_EQ(count, 3u * (200u + 100u + 4u));
        ASSERT_EQ(one.getResiduals().size(), count);
        ASSERT_EQ(many.getResiduals().size(), count);
        for (std::size_t k = 0; k < count; ++k)
            ASSERT_DOUBLE_EQ(many.getResiduals()[k], one.getResiduals()[k]) << k;
        // Both sets take the same step, so the next pass again compares equal geometry. The three
        // passes run at offsets of 0, 0.15 and 0.3.
        for (auto* cases : {&single, &multi})
            for (auto& c : *cases)
                c->move(0.15);
    }
}

} // namespace
