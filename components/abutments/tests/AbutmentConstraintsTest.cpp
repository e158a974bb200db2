/*
 * Checks which rules an abutment puts into the solver, and in what order, for the editable and the
 * frozen case. Rules go to the process-wide solver pointer, so the fixture's listOf points it at a
 * local solver, lets the abutment add its rules, takes the pointer away again and returns the bare
 * names. Along the way it copies the limits of the shank rule into the fixture for the test that
 * needs them. Expected lists are made by dropping names from one full list, which keeps the order
 * under test in a single place.
 */
#include "components/abutments/AbutmentComp.h"
#include "components/abutments/tests/AbutmentFixtures.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/Constraint.h"
#include "design/constraints/abutment/core/CoreShankInterferenceValidator.h"
#include "services/Config.h"
#include "services/Session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using Abutment = KTV::test::TestAbutment;

// Rule names without the bracketed tooth that binding appends.
std::vector<std::string> ruleNames(const KTV::CSolver& solver)
{
    // A name such as "Cusp [14]" is cut to "Cusp". Without a bracket, find returns npos and substr
    // keeps the whole name.
    std::vector<std::string> names;
    for (const auto& rule : solver.getConstraints())
        names.push_back(rule->name.substr(0, rule->name.find(" [")));
    return names;
}

// The list of an editable abutment with both optional validators and the healing rule.
const std::vector<std::string>& fullList()
{
    // Holds 41 names in the order the rules must be added. It is built once and shared by
    // reference, so callers must work on a copy.
    static const std::vector<std::string> names{"RemoveConstraintMessageComps",
                                                "ClearFlags",
                                                "AbutmentFollowCrown",
                                                "MarginSoftTissue",
                                                "CoreAngle",
                                                "FlatMargin",
                                                "MarginHeight",
                                                "EpsStartHeightValidator",
                                                "OverallHeight",
                                                "EmergenceAngle",
                                                "EmergenceProfileShape",
                                                "Counterbore",
                                                "BlankWidth",
                                                "HardMaximum",
                                                "Shoulder",
                                                "CuspCut",
                                                "Cusp",
                                                "AbutmentModelValidator",
                                                "CoreShankInterferenceValidator",
                                                "CementedCrownMachiningHeightValidator",
                                                "PapillaUndercut",
                                                "OcclusalUndercut",
                                                "KeepOutCoreValidator",
                                                "CounterboreValidator",
                                                "CounterboreCoreValidator",
                                                "CounterboreBaseValidator",
                                                "CoreCompletion",
                                                "MarginHeightValidator",
                                                "BlankWidthValidator",
                                                "BlankValidator",
                                                "MarginWidthLimitValidator",
                                                "MarginOcclusalValidator",
                                                "MachiningHeightLimitValidator",
                                                "ScrewExposureCHA",
                                                "ScrewExposure",
                                                "MarginExposureValidator",
                                                "CuspAngle",
                                                "InspectionValidator",
                                                "SolvedCompletely",
                                                "KeepValidity",
                                                "DetermineNotify"};
    return names;
}

std::vector<std::string> without(std::vector<std::string> names, const std::vector<std::string>& dropped)
{
    // The list is taken by value, so the shared one stays whole. Every dropped name must be
    // present: erase needs a valid position, and a name that is not found would hand it the end
    // iterator.
    for (const std::string& name : dropped)
        names.erase(std::find(names.begin(), names.end(), name));
    return names;
}

class AbutmentConstraints : public ::testing::Test
{
protected:
    void SetUp() override { KTV::Session::reset(); }
    void TearDown() override
    {
        // listOf clears the pointer itself, but an exception on the way would skip that and leave
        // it aimed at a destroyed local solver.
        KTV::globalSolver = nullptr;
        KTV::Session::reset();
    }
    // The abutment's list in a fresh process-wide solver.
    std::vector<std::string> listOf(Abutment& abutment, bool frozen)
    {
        // The solver lives only for this call. The pointer must be set before the rules are added
        // and cleared before the solver goes out of scope.
        KTV::CSolver solver(false);
        KTV::globalSolver = &solver;
        if (frozen)
            abutment.addFrozenConstraints();
        else
            abutment.addDesignConstraints();
        KTV::globalSolver = nullptr;
        std::vector<std::string> names = ruleNames(solver);
        // The three limits are copied because the rule belongs to the local solver's list. A list
        // without a shank rule leaves m_shank as the previous call left it.
        for (const auto& rule : solver.getConstraints())
            if (auto* shank = dynamic_cast<KTV::CoreShankInterferenceValidator*>(rule.get()))
                m_shank = {shank->shankDiameter, shank->shankHeight, shank->maxHeightFromSeating};
        return names;
    }
    // overrideItem must return 0. A failed ASSERT here only leaves this helper, not the calling
    // test, which then goes on but is marked as failed.
    static void settings(const char* fullMarginHeight, const char* machiningHeight)
    {
        ASSERT_EQ(KTV::Config::overrideItem("Model", "FullMarginHeightValidation", fullMarginHeight), 0);
        ASSERT_EQ(KTV::Config::overrideItem("Occlusal", "ApplyMachiningHeightLimit", machiningHeight), 0);
    }

    KTV::QuorvaneCaseComp m_root{brandel::CaseId(7), 0};
    // Shank diameter, shank height and greatest height from the seating, in that order.
    std::vector<double> m_shank;
};

TEST_F(AbutmentConstraints, ListsItsRulesInOrderBySettingsAndHealing)
{
    struct Row
    {
        const char* fullMarginHeight;
        const char* machiningHeight;
        bool healing;
        // Names to take out of the full list for this combination.
        std::vector<std::string> dropped;
    };
    // Each switch governs one validator and the healing flag governs ScrewExposureCHA,
    // independently of one another. "ON" shows that "yes" is not the only spelling that turns a
    // switch on.
    const std::vector<Row> rows{
        {"no", "no", false, {"MarginHeightValidator", "MachiningHeightLimitValidator", "ScrewExposureCHA"}},
        {"yes", "yes", false, {"ScrewExposureCHA"}},
        {"yes", "yes", true, {}},
        {"ON", "no", false, {"MachiningHeightLimitValidator", "ScrewExposureCHA"}},
        {"no", "yes", true, {"MarginHeightValidator"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.fullMarginHeight) + " " + row.machiningHeight + " " +
                     (row.healing ? "healing" : "plain"));
        settings(row.fullMarginHeight, row.machiningHeight);
        Abutment abutment(14, row.healing);
        const std::vector<std::string> expected = without(fullList(), row.dropped);
        EXPECT_EQ(listOf(abutment, false), expected);
    }
    // Plain numbers check the name table itself: 41 less two validators and the healing rule is
    // 38.
    settings("no", "no");
    Abutment plain(14, false);
    EXPECT_EQ(listOf(plain, false).size(), 38u);
    // The same abutment now lists 40 rules, so the switches are read when the list is built, not
    // when the abutment is constructed.
    settings("yes", "yes");
    EXPECT_EQ(listOf(plain, false).size(), 40u);
    Abutment healing(14, true);
    EXPECT_EQ(listOf(healing, false).size(), 41u);
}

TEST_F(AbutmentConstraints, ShankLimitsOverrideOnlyWhenSet)
{
    Abutment abutment(14, false);
    const KTV::CoreShankInterferenceValidator defaults;
    // Called for its effect on m_shank; the returned names are not needed.
    listOf(abutment, false);
    // Stops the test before the indexing below if no shank rule was found.
    ASSERT_EQ(m_shank.size(), 3u);
    // Zero keeps the rule's own diameter and height, but the seating height is always taken.
    EXPECT_DOUBLE_EQ(m_shank[0], defaults.shankDiameter);
    EXPECT_DOUBLE_EQ(m_shank[1], defaults.shankHeight);
    EXPECT_DOUBLE_EQ(m_shank[2], 0.0);

    // Three different values, so that limits swapped on their way into the rule would show.
    abutment.m_shankDiameter = 2.5;
    abutment.m_shankHeight = 4.5;
    abutment.m_maxHeightFromSeating = 7.0;
    listOf(abutment, false);
    EXPECT_DOUBLE_EQ(m_shank[0], 2.5);
    EXPECT_DOUBLE_EQ(m_shank[1], 4.5);
    EXPECT_DOUBLE_EQ(m_shank[2], 7.0);
}

TEST_F(AbutmentConstraints, FrozenAbutmentKeepsTheCuspRuleAndTheInspection)
{
    // Tooth 30 is built as a healing abutment on purpose: even then the frozen list has no healing
    // rule, only two of the 41.
    Abutment abutment(30, true);
    EXPECT_EQ(listOf(abutment, true), (std::vector<std::string>{"Cusp", "InspectionValidator"}));
}

} // namespace
