#include "components/abutments/AbutmentComp.h"
#include "components/abutments/tests/AbutmentFixtures.h"
#include "components/abutments/tests/NeutralCriteria.h"
#include "components/crowns/CrownComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "components/teeth/tests/ImplantCaseTest.h"
#include "data/inspection/InspectionCriteria.h"
#include "data/material/DetermineMaterial.h"
#include "data/records/CrownParameters.h"
#include "design/constraints/tests/AbutmentTooth.h"
#include "design/inspection/InspectionToolComp.h"
#include "design/setup/SetupOptions.h"
#include "services/Session.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace
{

class FitAbutment : public KTV::test::TestAbutment
{
public:
    explicit FitAbutment(int tooth) : TestAbutment(tooth) {}
    using AbutmentComp::m_fitToCrownFlag;
};

// Tooth 14 with margin, a plain crown component (no statistical model) and the abutment, below the
// case root or, without it, below a bare restoration.
struct FitUnit
{
    explicit FitUnit(bool underCase)
    {
        KTV::DetermineMaterial::clearAnswers();
        KTV::DetermineMaterial::storeAnswer(7, 14, KTV::DetermineMaterial::DovrenCrown, false);
        auto* restoration = new KTV::RestorationComp("Restoration", brandel::CaseId(7), 14, 0);
        if (underCase)
            root.addChild(restoration);
        else
            bare.reset(restoration);
        unit = new KTV::ToothUnitComp("ToothUnit", brandel::CaseId(7), 14);
        restoration->addChild(unit);
        auto* margin = new KTV::MarginComp("Margin", brandel::CaseId(7), 14);
        unit->addChild(margin);
        crown = new KTV::CrownComp("Crown", brandel::CaseId(7), 14);
        unit->addChild(crown);
        abutment = new FitAbutment(14);
        unit->addChild(abutment);
        // The abutment table reads the inspection's limits; without criteria the table stays empty.
        try
        {
            KTV::InspectionCriteria::instance();
        }
        catch (const std::runtime_error&)
        {
        }
        abutment->addChild(new KTV::InspectionToolComp("InspectionTool", brandel::CaseId(7), 14));
    }
    ~FitUnit() { KTV::DetermineMaterial::clearAnswers(); }

    KTV::QuorvaneCaseComp root{brandel::CaseId(7), 0};
    std::unique_ptr<KTV::RestorationComp> bare;
    KTV::ToothUnitComp* unit = nullptr;
    KTV::CrownComp* crown = nullptr;
    FitAbutment* abutment = nullptr;
};

// The test folder as the design pool with the inspection criteria the abutment table reads.
class AbutmentFitToCrown : public KTV::test::ImplantCaseTest
{
protected:
    void SetUp() override
    {
        ImplantCaseTest::SetUp();
        KTV::test::giveEveryItemACriterion(64);
        // The channel clearance rule's tool radius is a site setting, as the generated cases give it.
        KTV::test::useSiteSettings(m_folder, "\n*Constants*Titanium.ToolRadiusE: 0.95\n"
                                             "*Constants*Zirconia.ToolRadiusE: 0.95\n");
    }
    static KTV::SetupOptions fitSwitches()
    {
        KTV::SetupOptions options;
        options.absoluteShoulders = true;
        options.bevels = true;
        return options;
    }
};

TEST_F(AbutmentFitToCrown, NoEvaluationsDoNothing)
{
    FitUnit u(true);
    u.abutment->m_fitToCrownFlag = false;
    u.abutment->setResolutionMode(2);
    KTV::SetupOptions options = fitSwitches();
    u.abutment->fitToCrown(&options, 0, true, false);
    EXPECT_FALSE(u.abutment->m_fitToCrownFlag);
    EXPECT_EQ(u.abutment->getMode(), 2);
}

TEST_F(AbutmentFitToCrown, CrownCuspAngleAndHexRotationBindTheAbutment)
{
    FitUnit u(true);
    KTV::CrownParameters* crown = u.unit->getCrownParametersOfUnit();
    ASSERT_NE(crown, nullptr);
    crown->setCuspAngle(25.0);
    u.unit->getCrownTransformParameters().setHexRotation(60.0);
    u.abutment->getParams().setCuspAngle(30.0);
    if (KTV::AbutmentParameters* record = u.unit->getAbutmentParametersOfUnit())
        record->setCuspAngle(30.0);
    u.abutment->getTransformParameters()->setHexRotation(0.0);
    u.abutment->m_fitToCrownFlag = false;
    u.abutment->setResolutionMode(2);
    KTV::SetupOptions options = fitSwitches();
    u.abutment->fitToCrown(&options, 5, false, true);
    // The abutment table holds no cusp angle without its switch, nor the rotation: both stay the crown's.
    EXPECT_EQ(u.abutment->getParams().getCuspAngle(), 25.0);
    EXPECT_EQ(u.abutment->getTransformParameters()->getHexRotation(), 60.0);
    EXPECT_TRUE(u.abutment->m_fitToCrownFlag);
    EXPECT_EQ(u.abutment->getMode(), 2) << "the resolution before the fit";
}

TEST_F(AbutmentFitToCrown, AnOptimiserErrorStillRestoresTheResolution)
{
    // Without the case root the optimiser could find no part: the fit refuses with an error.
    FitUnit u(false);
    u.abutment->m_fitToCrownFlag = false;
    u.abutment->setResolutionMode(1);
    KTV::SetupOptions options = fitSwitches();
    EXPECT_THROW(u.abutment->fitToCrown(&options, 5, true, false), std::exception);
    EXPECT_EQ(u.abutment->getMode(), 1);
    EXPECT_FALSE(u.abutment->m_fitToCrownFlag);
}

TEST_F(AbutmentFitToCrown, TheFitRunsToItsEndOnAMolarWhoseBlendsComeAndGo)
{
    // On this molar some of the core's blends fail as the fit moves it, so the count of contour
    // polygons crosses 40 between two evaluations; the rules must still give the optimiser the same
    // number of penalties each time (it stopped with "Size of penalty vector does not match").
    KTV::test::AbutmentTooth tooth(
        19, {"*Constants*Titanium.MinimumWallThickness: 0.2", "*Constants*Zirconia.MinimumWallThickness: 0.2",
             "*Constants*Titanium.ToolRadius: 0.95", "*Constants*Zirconia.ToolRadius: 0.95",
             "*Constants*Titanium.ToolRadiusE: 0.95", "*Constants*Zirconia.ToolRadiusE: 0.95"});
    tooth.tree.abutment->addChild(new KTV::InspectionToolComp("InspectionTool", tooth.tree.id, 19));
    KTV::SetupOptions options = fitSwitches();
    EXPECT_NO_THROW(tooth.tree.abutment->fitToCrown(&options, 200, false, false));
    EXPECT_TRUE(tooth.tree.abutment->fitToCrownFlag());
}

} // namespace
