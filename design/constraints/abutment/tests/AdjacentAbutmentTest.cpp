// The coupling of neighbouring abutments: which neighbours count, the level terms along the common
// axis, the angle term and the lighter weights across restorations.
#include "design/constraints/abutment/AdjacentAbutment.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/RestorationComp.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/CSolverMultiThreaded.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/tests/AbutmentTooth.h"
#include "design/constraints/tests/ToothTree.h"
#include "geometry/transforms/XForm.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace
{

// A case of abutment units; each restoration holds the teeth of one list.
struct NeighbourCase
{
    // A restoration takes the number of the first tooth in its list, so a list must not be empty.
    // The units are built alike and upright at the same centre, so level differences come from
    // what a test changes afterwards.
    explicit NeighbourCase(const std::vector<std::vector<int>>& restorations) : settings({})
    {
        for (const std::vector<int>& teeth : restorations)
        {
            auto* restoration = new KTV::RestorationComp("Restoration", id, teeth.front(), 0);
            root->addChild(restoration);
            for (int tooth : teeth)
            {
                auto* unit = new KTV::test::TreeUnit(id, tooth);
                restoration->addChild(unit);
                auto* abutment = new KTV::test::CountingAbutment(id, tooth);
                unit->addChild(abutment);
                unit->abutment = abutment;
                KTV::TransformParameters& upright = unit->getAbutmentTransformParameters();
                upright.setCenterFl(0.0);
                upright.setCenterMd(0.0);
                upright.setAngleFl(90.0);
                upright.setAngleMd(90.0);
                abutments[tooth] = abutment;
                units[tooth] = unit;
            }
        }
    }
    // The penalties of the rule bound to the tooth's abutment after one solve (weight 1).
    std::vector<double> solve(int tooth)
    {
        // Uses a new rule on every call, so nothing carries over from an earlier one. A tooth that
        // is not in the case makes at() throw.
        const KTV::OptWeightConfig weights("Abutment.Default", 1.0);
        KTV::AdjacentAbutment rule(1, &weights);
        rule.init(abutments.at(tooth), nullptr);
        rule.solve();
        return rule.penalties;
    }

    // Declared before the tree, so the settings are in place when the abutments are built and are
    // still there when the tree is destroyed.
    KTV::test::AbutmentSettings settings;
    brandel::CaseId id{10003206};
    std::unique_ptr<KTV::QuorvaneCaseComp> root = std::make_unique<KTV::QuorvaneCaseComp>(id, 0);
    std::map<int, KTV::test::CountingAbutment*> abutments;
    std::map<int, KTV::test::TreeUnit*> units;
};

TEST(AdjacentAbutment, NeighboursCoupledByToothKind)
{
    // Teeth 16 and 17 have consecutive numbers but lie in opposite arches, so a plain step of one
    // in the number is not enough to make a neighbour. All teeth share one restoration here.
    NeighbourCase c({{1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 15, 16, 17, 18, 23, 24, 25, 30, 31, 32}});
    struct Row
    {
        const char* what;
        int tooth;
        // A coupled pair of back teeth gives three levels and an angle, so 31 with two neighbours
        // has 2 x 4 = 8 terms. Front teeth have one level: 24 gets level and angle from 23 and a
        // level from 25, 3 in all.
        std::size_t terms;
    };
    for (const Row& row : {
             Row{"1: only 2, three levels and the angle", 1, 4},
             Row{"32: only 31", 32, 4},
             Row{"31: 30 and 32", 31, 8},
             Row{"16: 15, never 17", 16, 4},
             Row{"17: 18, never 16", 17, 4},
             Row{"8: 9 without angle, not the upper lateral 7", 8, 1},
             Row{"9: 8 without angle, not 10", 9, 1},
             Row{"24: lower lateral 23 with angle, 25 without", 24, 3},
             Row{"25: 24 without angle", 25, 1},
             Row{"3: molar beside bicuspid 4 only with 2", 3, 4},
             Row{"4: bicuspid 5, not molar 3", 4, 4},
             Row{"11: a canine is never coupled", 11, 0},
             Row{"12: beside the canine", 12, 0},
         })
    {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(c.solve(row.tooth).size(), row.terms);
    }
}

TEST(AdjacentAbutment, LevelsAlongTheCommonAxis)
{
    NeighbourCase c({{30, 31, 32}});
    // Equal heights, 32 shifted 0.7 along the (vertical) common axis and 0.4 sideways.
    KTV::XForm shift;
    // The last column holds the translation, row 0 for x and row 1 for y. The levels are
    // projections on the vertical axis, so the 0.4 in x must leave no trace in the terms, while
    // the 0.7 in y shows in all three.
    shift(0, 3) = 0.4;
    shift(1, 3) = -0.7;
    c.units[32]->setTransform(shift);
    // Solved from tooth 32, whose one neighbour is 31, so the four terms belong to a single pair.
    std::vector<double> p = c.solve(32);
    ASSERT_EQ(p.size(), 4u);
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(p[static_cast<std::size_t>(k)], 0.7, 1e-9) << k;
    EXPECT_NEAR(p[3], 0.0, 1e-9) << "the same occlusion";

    // Heights differing by 0.5 (facial), 0.25 (lingual) and 0.1 (fossa) without the shift.
    c.units[32]->setTransform(KTV::XForm());
    // The heights are changed on the neighbour and not on the solved tooth, with three different
    // amounts, so a mix-up of facial, lingual and fossa terms would show.
    KTV::AbutmentParameters& a = c.abutments[31]->getParams();
    a.setCuspHeightFacial(a.getCuspHeightFacial() + 0.5);
    a.setCuspHeightLingual(a.getCuspHeightLingual() + 0.25);
    a.setFossaHeight(a.getFossaHeight() + 0.1);
    p = c.solve(32);
    ASSERT_EQ(p.size(), 4u);
    EXPECT_NEAR(p[0], 0.5, 1e-9);
    EXPECT_NEAR(p[1], 0.25, 1e-9);
    EXPECT_NEAR(p[2], 0.1, 1e-9);
}

TEST(AdjacentAbutment, LighterWeightsOnceANeighbourLiesInAnotherRestoration)
{
    // Tooth 31 stands between 30 in the other restoration and 32 in its own, so one solve() meets
    // both kinds of neighbour.
    NeighbourCase c({{30}, {31, 32}});
    KTV::AbutmentParameters& a = c.abutments[30]->getParams();
    a.setCuspHeightFacial(a.getCuspHeightFacial() + 1.0);
    KTV::AbutmentParameters& b = c.abutments[32]->getParams();
    b.setCuspHeightFacial(b.getCuspHeightFacial() + 1.0);
    const KTV::OptWeightConfig weights("Abutment.Default", 10.0);
    KTV::AdjacentAbutment rule(1, &weights);
    EXPECT_EQ(rule.weight, 10.0);
    rule.init(c.abutments[31], nullptr);
    rule.solve();
    // 30 in the other restoration switches both neighbours to 0.2: 32 is coupled after it.
    ASSERT_EQ(rule.penalties.size(), 8u);
    // Four terms per neighbour, so index 0 is the facial level against 30 and index 4 the one
    // against 32. Both are 10 x 0.2 x 1.0 = 2, although 32 shares the restoration with 31.
    EXPECT_NEAR(rule.penalties[0], 10.0 * 0.2 * 1.0, 1e-9);
    EXPECT_NEAR(rule.penalties[4], 10.0 * 0.2 * 1.0, 1e-9);
    // The switch lasts: a case of one restoration later keeps 0.2.
    NeighbourCase same({{31, 32}});
    KTV::AbutmentParameters& s = same.abutments[32]->getParams();
    s.setCuspHeightFacial(s.getCuspHeightFacial() + 1.0);
    // Binds the same rule object to a second case. The lighter factor is state of the rule which
    // init does not reset, so results depend on what the rule was bound to before.
    rule.init(same.abutments[31], nullptr);
    rule.solve();
    ASSERT_EQ(rule.penalties.size(), 4u);
    EXPECT_NEAR(rule.penalties[0], 10.0 * 0.2, 1e-9);
    EXPECT_NEAR(same.solve(31)[0], 1.0, 1e-9) << "a new rule starts at 1";
}

TEST(AdjacentAbutment, OptimisationOnlyAndAlwaysSolved)
{
    NeighbourCase c({{30, 31}});
    KTV::AdjacentAbutment rule(0, nullptr);
    rule.init(c.abutments[31], nullptr);
    // The planted value shows that solve() in mode 0 neither clears the list nor adds to it. The
    // null weights are accepted in this mode.
    rule.penalties = {5.0};
    rule.solve();
    EXPECT_EQ(rule.penalties, std::vector<double>{5.0}) << "validation mode: nothing";
    EXPECT_TRUE(rule.needsSolve());
    EXPECT_FALSE(rule.allowDuplicate());
}

// Every abutment of a bridge couples with its neighbours on the solver's threads: the same
// residuals as one thread.
TEST(AdjacentAbutment, ParallelPassGivesTheSingleThreadedResiduals)
{
    // Two equal cases, so that the solvers work on separate components and cannot influence each
    // other.
    NeighbourCase single({{28, 29, 30, 31, 32}});
    NeighbourCase multi({{28, 29, 30, 31, 32}});
    // The rules receive a pointer to the weights, so these are declared before the solvers and
    // outlive them.
    const KTV::OptWeightConfig weights("Abutment.Default", 10.0);
    KTV::CSolver singleSolver(false);
    KTV::CSolverMultiThreaded multiSolver(false);
    multiSolver.setThreadCount(4);
    for (int tooth = 28; tooth <= 32; ++tooth)
    {
        for (NeighbourCase* c : {&single, &multi})
        {
            KTV::AbutmentParameters& a = c->abutments[tooth]->getParams();
            // The added height grows with the tooth number, so adjacent teeth differ by 0.1 and
            // the facial terms are not all zero; equal heights would make the comparison pass
            // trivially.
            a.setCuspHeightFacial(a.getCuspHeightFacial() + 0.1 * tooth);
        }
        singleSolver.add(single.abutments[tooth], nullptr,
                         std::make_unique<KTV::AdjacentAbutment>(1, &weights));
        multiSolver.add(multi.abutments[tooth], nullptr,
                        std::make_unique<KTV::AdjacentAbutment>(1, &weights));
    }
    singleSolver.solve(false);
    multiSolver.solve(false);
    // The sizes are compared before the values because the loop indexes both lists, and the next
    // line rules out a match of two empty lists.
    ASSERT_EQ(singleSolver.getResiduals().size(), multiSolver.getResiduals().size());
    ASSERT_FALSE(singleSolver.getResiduals().empty());
    // Compares position by position, so the threads must deliver the residuals in the same order
    // as the single-threaded pass and not just the same values.
    for (std::size_t k = 0; k < singleSolver.getResiduals().size(); ++k)
        EXPECT_NEAR(multiSolver.getResiduals()[k], singleSolver.getResiduals()[k], 1e-12) << k;
}

} // namespace
