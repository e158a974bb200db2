/*
 * Runs ten weighted rules through a single-threaded and a four-thread solver over four passes,
 * moving the design in between. Both must return the same residuals and records, and each rule
 * must keep its number of penalties while the geometry changes, so that a residual index keeps its
 * meaning from pass to pass. Each solver works on a tooth of its own, and both teeth receive
 * identical moves.
 */
#include "data/material/DetermineMaterial.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/CSolverMultiThreaded.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/abutment/base/PapillaUndercut.h"
#include "design/constraints/abutment/core/CoreAngle.h"
#include "design/constraints/abutment/core/Cusp.h"
#include "design/constraints/abutment/core/CuspCut.h"
#include "design/constraints/abutment/core/MachiningHeightLimitValidator.h"
#include "design/constraints/abutment/core/OcclusalUndercut.h"
#include "design/constraints/abutment/core/OverallHeight.h"
#include "design/constraints/abutment/core/Shoulder.h"
#include "design/constraints/abutment/margin/MarginWidthLimitValidator.h"
#include "design/constraints/crown/margin/CrownEmergenceAnglesValidator.h"
#include "design/constraints/tests/AbutmentTooth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

using KTV::test::AbutmentTooth;

// The weighted abutment rules of one optimisation, each bound as its set-up binds it.
void addWeightedRules(KTV::CSolver& solver, AbutmentTooth& tooth)
{
    // These configs end with the function while the rules live on in the solver, so a rule has to
    // take what it needs during construction.
    const KTV::OptWeightConfig margin("Margin.Default", 5.0);
    const KTV::OptWeightConfig abutment("Abutment.Default", 7.5);
    const KTV::OptWeightConfig posterior("Abutment.Posterior", 2.5);
    KTV::AbutmentComp* a = tooth.tree.abutment;
    // The order of these calls gives the indices used in the layout checks at the end; a rule
    // inserted here shifts those behind it.
    solver.add(tooth.margin, nullptr, std::make_unique<KTV::PapillaUndercut>(1, &margin));
    solver.add(tooth.margin, nullptr, std::make_unique<KTV::MarginWidthLimitValidator>(1, &margin));
    solver.add(tooth.tree.crown, nullptr, std::make_unique<KTV::CrownEmergenceAnglesValidator>(1, &margin));
    solver.add(a, nullptr, std::make_unique<KTV::OcclusalUndercut>(1, &abutment));
    solver.add(a, nullptr, std::make_unique<KTV::Shoulder>(1, &posterior));
    solver.add(a, nullptr, std::make_unique<KTV::CoreAngle>(1, &abutment));
    solver.add(a, nullptr, std::make_unique<KTV::OverallHeight>(1, &abutment));
    solver.add(a, nullptr, std::make_unique<KTV::Cusp>(1, &abutment));
    tooth.askForBevels();
    solver.add(a, nullptr, std::make_unique<KTV::CuspCut>(1, &abutment));
    solver.add(a, nullptr, std::make_unique<KTV::MachiningHeightLimitValidator>(1, &abutment));
}

// The optimiser's moves between passes: cusps, shoulders and the core angle change.
void move(AbutmentTooth& tooth, int pass)
{
    // Moves far enough to cross limits: from pass 0 to 3 the cusp difference grows from 0.5 to
    // 3.8, the facial shoulder from 0.3 to 1.05 and the angle from 90 to 126.
    KTV::AbutmentParameters a = tooth.record();
    a.setCuspHeightFacial(6.0 + 0.7 * pass);
    a.setCuspHeightLingual(5.5 - 0.4 * pass);
    a.setShoulderFacial(0.3 + 0.25 * pass);
    a.setShoulderLeft(0.9 - 0.2 * pass);
    a.setBevelFacial(4.0 + pass);
    tooth.tree.abutment->setAbutmentParameters(a);
    tooth.tree.unit->getAbutmentTransformParameters().setAngleFl(90.0 + 12.0 * pass);
}

// Penalties per rule, in the order the rules were added.
std::vector<std::size_t> counts(const KTV::CSolver& solver)
{
    std::vector<std::size_t> out;
    for (const auto& rule : solver.getConstraints())
        out.push_back(rule->penalties.size());
    return out;
}

TEST(WeightedAbutmentRules, LayoutStaysFixedAndWorkersGiveTheSingleThreadedResiduals)
{
    KTV::DetermineMaterial::clearAnswers();
    KTV::DetermineMaterial::storeAnswer(10003206, 19, KTV::DetermineMaterial::Zirconia, false);
    // Two teeth, because the rules can write to the record and a shared one would mix the two
    // runs.
    AbutmentTooth single(19);
    AbutmentTooth multi(19);
    single.tree.abutment->interface().interfaceDia = 3.5;
    multi.tree.abutment->interface().interfaceDia = 3.5;
    KTV::CSolver singleSolver(false);
    KTV::CSolverMultiThreaded multiSolver(false);
    multiSolver.setThreadCount(4);
    addWeightedRules(singleSolver, single);
    addWeightedRules(multiSolver, multi);
    ASSERT_EQ(singleSolver.getConstraints().size(), 10u);

    std::vector<std::size_t> layout;
    for (int pass = 0; pass < 4; ++pass)
    {
        SCOPED_TRACE(pass);
        move(single, pass);
        move(multi, pass);
        singleSolver.solve(false);
        multiSolver.solve(false);
        // The first pass sets the reference for the later ones.
        if (pass == 0)
            layout = counts(singleSolver);
        EXPECT_EQ(counts(singleSolver), layout);
        EXPECT_EQ(counts(multiSolver), layout);
        // Stops the test on a mismatch, as the loop below indexes both lists with one counter.
        ASSERT_EQ(multiSolver.getResiduals().size(), singleSolver.getResiduals().size());
        for (std::size_t k = 0; k < singleSolver.getResiduals().size(); ++k)
        {
            EXPECT_TRUE(std::isfinite(singleSolver.getResiduals()[k])) << k;
            EXPECT_NEAR(multiSolver.getResiduals()[k], singleSolver.getResiduals()[k], 1e-12) << k;
        }
        // The records the rules handed back agree too.
        EXPECT_TRUE(multi.record().equals(single.record()));
    }
    // Molar counts: 32 papilla samples, the margin pairs, 16 emergence points, 1, 10, 2, 9, 5, 11, 1.
    EXPECT_EQ(layout[0], 32u);
    EXPECT_EQ(layout[2], 16u);
    EXPECT_EQ(layout[3], 1u);
    EXPECT_EQ(layout[4], 10u);
    EXPECT_EQ(layout[5], 2u);
    EXPECT_EQ(layout[6], 9u);
    EXPECT_EQ(layout[7], 5u);
    EXPECT_EQ(layout[8], 11u);
    EXPECT_EQ(layout[9], 1u);
    KTV::DetermineMaterial::clearAnswers();
}

} // namespace
