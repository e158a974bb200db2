/*
 * Runs the abutment's validating rules together on a molar record that breaks several limits at
 * once, then stores the result and reads it back. The rules share that one record, so a correction
 * made by one is visible to the others, and the checks look at the final state rather than at
 * single steps. The storage part confirms that the adjusted values survive the trip through the
 * design store.
 */
#include "data/design/AbutmentParametersDAOFactory.h"
#include "data/material/DetermineMaterial.h"
#include "data/tests/support/OrderFixtures.h"
#include "design/constraints/AbutmentFollowCrown.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/abutment/base/EmergenceAngle.h"
#include "design/constraints/abutment/base/PapillaUndercut.h"
#include "design/constraints/abutment/core/CoreAngle.h"
#include "design/constraints/abutment/core/Cusp.h"
#include "design/constraints/abutment/core/CuspCut.h"
#include "design/constraints/abutment/core/HardMaximum.h"
#include "design/constraints/abutment/core/MachiningHeightLimitValidator.h"
#include "design/constraints/abutment/core/OcclusalUndercut.h"
#include "design/constraints/abutment/core/OverallHeight.h"
#include "design/constraints/abutment/core/Shoulder.h"
#include "design/constraints/abutment/margin/FlatMargin.h"
#include "design/constraints/abutment/margin/MarginWidthLimitValidator.h"
#include "design/constraints/crown/margin/EmergenceProfileShape.h"
#include "design/constraints/tests/AbutmentTooth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace
{

using KTV::test::AbutmentTooth;

// The case files of the test's folder as the design pool "plain".
using AbutmentValidationList = KTV::test::OrderFolderTest;

// The adjusters and validators of this family in the abutment's validation-list order.
void addValidationRules(KTV::CSolver& solver, KTV::AbutmentComp* abutment)
{
    // Ownership of each rule passes to the solver. Keep the sequence below, as the rules rewrite a
    // common record and a different order can end in different values.
    auto add = [&](std::unique_ptr<KTV::Constraint> rule)
    { solver.add(abutment, nullptr, std::move(rule), true); };
    add(std::make_unique<KTV::AbutmentFollowCrown>());
    add(std::make_unique<KTV::CoreAngle>());
    add(std::make_unique<KTV::FlatMargin>());
    add(std::make_unique<KTV::OverallHeight>());
    add(std::make_unique<KTV::EmergenceAngle>());
    add(std::make_unique<KTV::EmergenceProfileShape>());
    add(std::make_unique<KTV::HardMaximum>());
    add(std::make_unique<KTV::Shoulder>());
    add(std::make_unique<KTV::CuspCut>());
    add(std::make_unique<KTV::Cusp>());
    add(std::make_unique<KTV::PapillaUndercut>());
    add(std::make_unique<KTV::OcclusalUndercut>());
    add(std::make_unique<KTV::MarginWidthLimitValidator>());
    add(std::make_unique<KTV::MachiningHeightLimitValidator>());
}

TEST_F(AbutmentValidationList, AdjustedMolarRecordIsSavedAndReloadedEqual)
{
    // The material answers are static and outlive a test, so they are cleared here and again at
    // the end.
    KTV::DetermineMaterial::clearAnswers();
    KTV::DetermineMaterial::storeAnswer(10003206, 19, KTV::DetermineMaterial::Zirconia, false);
    AbutmentTooth tooth(19, {"*Abutment*AbutmentFollowCrownEnabled: on"});
    tooth.tree.abutment->blank().dia = 14.0;
    // This height is the ceiling the cusp check below relies on.
    tooth.tree.abutment->blank().height = 10.0;
    tooth.tree.abutment->interface().interfaceDia = 3.5;
    tooth.tree.abutment->interface().leadinDia = 4.0;
    tooth.tree.abutment->interface().leadinHeight = 0.5;
    // A record that breaks several limits at once.
    KTV::AbutmentParameters a = tooth.record();
    // The shoulders of 0.05 and 0.1 lie under the 0.2 minimum, the facial cusp of 11.0 exceeds the
    // blank height of 10.0, the bevel of 11.5 lies above its own cusp, the cusps are 3.0 apart
    // where 2.0 is allowed, and the start diameter of 3.0 is smaller than the 3.5 interface.
    a.setShoulderFacial(0.05);
    a.setShoulderRight(0.1);
    a.setCuspHeightFacial(11.0);
    a.setCuspHeightLingual(8.0);
    a.setBevelFacial(11.5);
    a.setBevelLingual(1.0);
    a.setFossaHeight(2.0);
    a.setEmergStartDiameter(3.0);
    tooth.tree.abutment->setAbutmentParameters(a);
    // The shoulder rule skips a margin that is not marked as modified.
    tooth.margin->getParams().setModified(true);

    KTV::CSolver solver(false);
    addValidationRules(solver, tooth.tree.abutment);
    ASSERT_EQ(solver.getConstraints().size(), 14u);
    solver.solve(false);

    const KTV::AbutmentParameters& r = tooth.record();
    // Goes through the record's own field table, so a NaN or infinity left by any rule is reported
    // with the field's name.
    for (const auto& field : KTV::AbutmentParameters::doubleFields())
        EXPECT_TRUE(std::isfinite((r.*field.get)())) << field.name;
    // Inside the blank, shoulders at the minimum at least, bevels under their cusps, the fossa
    // window kept, the start diameter at the interface.
    EXPECT_LE(std::max(r.getCuspHeightFacial(), r.getCuspHeightLingual()), 10.0 + 1e-9);
    for (double shoulder :
         {r.getShoulderFacial(), r.getShoulderLingual(), r.getShoulderLeft(), r.getShoulderRight()})
        EXPECT_GE(shoulder, 0.2 - 1e-12);
    // The bevel has to stay 0.2 below its cusp; the small tolerance only absorbs rounding.
    EXPECT_LE(r.getBevelFacial(), r.getCuspHeightFacial() - 0.2 + 1e-9);
    EXPECT_LE(r.getCuspHeightFacial() - r.getCuspHeightLingual(), 2.0 + 1e-9);
    // No emergence-profile control part: only the interface diameter is enforced.
    EXPECT_EQ(r.getEmergStartDiameter(), 3.5);
    EXPECT_TRUE(tooth.tree.unit->needsResolve());

    // Saved through the design store and read back.
    std::unique_ptr<KTV::AbutmentParametersDAO> dao(KTV::AbutmentParametersDAOFactory::getDAO("plain"));
    ASSERT_TRUE(dao);
    // The returned copy is kept for its sequence number, which the reloaded record must match.
    const KTV::AbutmentParameters saved = dao->create(10003206, 19, r);
    // Without this the read could be answered from memory and would prove nothing about the stored
    // data.
    KTV::XmlCaseDAO::clearCache();
    const KTV::AbutmentParameters reloaded = dao->read(10003206, 19);
    EXPECT_TRUE(reloaded.equals(r));
    EXPECT_EQ(reloaded.getSeq(), saved.getSeq());
    KTV::DetermineMaterial::clearAnswers();
}

} // namespace
