/*
 * Checks that fitting an abutment to the soft tissue leaves a straight emergence profile alone,
 * and that a failing base surface optimisation puts the resolution mode back. TissueFitUnit builds
 * tooth 14's component tree, with or without a case root above it, and stores material answers for
 * it. The tests set the emergence shape and the resolution mode before the call, then read the
 * parameters, the panel or the mode. The answers live outside the unit, so it clears them when
 * built and again when destroyed.
 */
#include "components/abutments/AbutmentComp.h"
#include "components/abutments/BaseSurfaceComp.h"
#include "components/abutments/EpsUiComp.h"
#include "components/abutments/tests/AbutmentFixtures.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "components/teeth/tests/ImplantCaseTest.h"
#include "data/material/DetermineMaterial.h"
#include "services/Config.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace
{

class TissueFitAbutment : public KTV::test::TestAbutment
{
public:
    explicit TissueFitAbutment(int tooth) : TestAbutment(tooth) {}
    using AbutmentComp::m_notesPreference;
};

// Tooth 14 below the case root: margin, abutment with its base surface and panel children.
struct TissueFitUnit
{
    // With underCase false the restoration hangs under no root and bare owns it instead; this is
    // how the search for a case component is made to fail.
    explicit TissueFitUnit(bool underCase)
    {
        KTV::DetermineMaterial::clearAnswers();
        auto* restoration = new KTV::RestorationComp("Restoration", brandel::CaseId(7), 14, 0);
        if (underCase)
            root.addChild(restoration);
        else
            bare.reset(restoration);
        auto* unit = new KTV::ToothUnitComp("ToothUnit", brandel::CaseId(7), 14);
        restoration->addChild(unit);
        unit->addChild(new KTV::MarginComp("Margin", brandel::CaseId(7), 14));
        abutment = new TissueFitAbutment(14);
        unit->addChild(abutment);
        abutment->addChild(new KTV::BaseSurfaceComp("BaseSurface", brandel::CaseId(7), 14));
        panel = new KTV::EpsUiComp("EpsUI", brandel::CaseId(7), 14);
        abutment->addChild(panel);
        // Answers are stored by case number and tooth, so they go in under 7 and under the
        // abutment's own case item id, which covers a lookup by either number.
        for (int caseNumber : {7, abutment->getCaseItemId()})
        {
            KTV::DetermineMaterial::storeAnswer(caseNumber, 14, KTV::DetermineMaterial::DovrenCrown, false);
            KTV::DetermineMaterial::storeAnswer(caseNumber, 14, KTV::DetermineMaterial::Zirconia, false);
            KTV::DetermineMaterial::storeAnswer(caseNumber, 14, KTV::DetermineMaterial::NonZirconia, true);
            KTV::DetermineMaterial::storeAnswer(caseNumber, 14, KTV::DetermineMaterial::ConusOverdenture,
                                                false);
        }
    }
    ~TissueFitUnit() { KTV::DetermineMaterial::clearAnswers(); }
    // Sets the option in the preference and copies that preference into the notes' one, so both
    // agree on the shape whichever of them is read.
    void shape(int option)
    {
        abutment->m_preference.setEmergenceShape(option);
        abutment->m_notesPreference.assign(abutment->m_preference);
    }

    KTV::QuorvaneCaseComp root{brandel::CaseId(7), 0};
    std::unique_ptr<KTV::RestorationComp> bare;
    TissueFitAbutment* abutment = nullptr;
    KTV::EpsUiComp* panel = nullptr;
};

class AbutmentSoftTissueFit : public KTV::test::ImplantCaseTest
{
};

TEST_F(AbutmentSoftTissueFit, AStraightProfileIsNotFitted)
{
    TissueFitUnit u(true);
    u.shape(2); // straight
    u.abutment->getParams().setEmergStartHeight(0.0);
    // Copied after the start height is set, so equals() shows only what the fit itself changes.
    const KTV::AbutmentParameters before = u.abutment->getParams();
    u.abutment->setResolutionMode(2);
    u.abutment->fitToSoftTissue();
    EXPECT_TRUE(u.abutment->getParams().equals(before));
    EXPECT_FALSE(u.panel->getPanelParameters().enabled);
    EXPECT_EQ(u.abutment->getMode(), 2);
}

TEST_F(AbutmentSoftTissueFit, AnOptimiserErrorStillRestoresTheResolution)
{
    struct Row
    {
        const char* name;
        bool underCase;
    };
    const Row rows[] = {{"no case component", false}, {"an unknown bounds mapping", true}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The row without a case gets "box", which leaves the missing case as its cause of error;
        // the other row has a case and gets the unknown mapping. Setting the item in both rows
        // keeps one row's value from reaching the next.
        ASSERT_EQ(KTV::Config::overrideItem("BaseSurfaceOptimizer", "BoundsMappingMethod",
                                            row.underCase ? "sideways" : "box"),
                  0);
        TissueFitUnit u(row.underCase);
        u.shape(1); // convex
        u.abutment->setResolutionMode(1);
        try
        {
            u.abutment->optimizeBaseSurface(nullptr, false);
            // Reached only when nothing was thrown. ADD_FAILURE records the failure without
            // returning, so the mode check below still runs.
            ADD_FAILURE() << "no error";
        }
        catch (const std::exception& e)
        {
            EXPECT_NE(std::string(e.what()).find(row.underCase ? "unknown bounds mapping method"
                                                               : "no case component"),
                      std::string::npos)
                << e.what();
        }
        EXPECT_EQ(u.abutment->getMode(), 1);
    }
}

} // namespace
