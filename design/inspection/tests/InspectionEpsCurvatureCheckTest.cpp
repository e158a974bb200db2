// The emergence profile curvature check (item 28): limits by the profile shape the design asks
// for, the keep-out zone and the tissue handling, and the worse curvature extreme of the real base
// surface as its value.
#include "data/inspection/InspectionResult.h"
#include "data/records/InterfaceParameters.h"
#include "data/records/LeadIn.h"
#include "data/records/Preference.h"
#include "design/models/BaseSurface.h"
#include "design/models/ProfilePiece.h"

#include "InspectionCheckFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using namespace KTV;
using KTV::test::CheckTree;

// The preference's emergence shape codes: 0 concave, 1 convex, 2 straight; others leave the shape
// to the "eps shape" automation option.
constexpr int kConcavePreference = 0;
constexpr int kConvexPreference = 1;
constexpr int kStraightPreference = 2;
constexpr int kShapeFromAutomation = 3;

// Concave is passed as a positive magnitude and comes back negated, so the candidates are -concave
// and +convex, and the one farther from the middle of the limits wins. With limits -0.1 to 0.1 the
// middle is 0: of -0.05 and 0.08 the value is 0.08, of -0.09 and 0.08 it is -0.09. A limit of
// -9999 or 9999 leaves that side open, and the extreme of the remaining side is then taken
// whatever the other one is.
TEST(EpsCurvatureValue, TheWorseExtremeAgainstTheMiddleOfTheLimits)
{
    const struct
    {
        const char* name;
        double lo, hi, ideal, concave, convex, value;
    } cases[] = {
        {"straight, the convex bump is farther from 0", -0.1, 0.1, -9999, 0.05, 0.08, 0.08},
        {"straight, the concave bend is farther from 0", -0.1, 0.1, -9999, 0.09, 0.08, -0.09},
        {"concave, a convex bump below 0.001", -1.3, 1e-06, -9999, 0.0, 0.0005, -0.0},
        {"concave, a convex bump below 0.001 beside a bend", -1.3, 1e-06, -9999, 0.2, 0.0005, -0.2},
        {"no minimum: the convex extreme", -9999, 0.5, 0.3, 0.7, 0.2, 0.2},
        {"no limits: the criterion's ideal", -9999, 9999, 0.3, 0.7, 0.2, 0.3},
        {"no maximum: the concave extreme", -0.5, 9999, 0.3, 0.7, 0.2, -0.7},
    };
    // The rows with a bump below 0.001 need their own rule: for -1.3 to 1e-06 the middle is about
    // -0.65, so a bump of 0.0005 lies farther off than a bend of 0 or -0.2 and would win by
    // distance alone, yet the concave extreme is expected. EXPECT_DOUBLE_EQ takes -0.0 and 0.0 as
    // equal.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(detail::epsCurvatureValue(c.lo, c.hi, c.ideal, c.concave, c.convex), c.value)
            << c.name;
}

class EpsCurvatureCheckTest : public KTV::test::InspectionCheckTest
{
};

TEST_F(EpsCurvatureCheckTest, LimitsFollowShapeKeepOutAndTissueHandling)
{
    // The numbers are minimum, maximum and ideal; the cases expecting -0.8 to 0.5 are those that
    // fall back on this row.
    useCriteria({{"EPSCurvature", "Default", -0.8, 0.5, 0.25}});
    // Tissue code 4 outranks the shape: the straight preference that gives -0.1 to 0.1 with tissue
    // 0 gives -1.5 to -0.3 with tissue 4.
    const struct
    {
        const char* name;
        int preferredShape;
        const char* automationShape; // null: none
        bool keepOut;
        int tissue;
        double lo, hi;
    } cases[] = {
        {"straight", kStraightPreference, nullptr, false, 0, -0.1, 0.1},
        {"concave without keep-out zone", kConcavePreference, nullptr, false, 0, -1.3, 1e-06},
        {"concave with keep-out zone", kConcavePreference, nullptr, true, 0, -1.3, 0.2},
        {"convex", kConvexPreference, nullptr, false, 1, -3.0, 3.0},
        {"follow soft tissue", kShapeFromAutomation, "follow soft tissue", false, 0, -3.0, 3.0},
        {"follow soft tissue but no convex", kShapeFromAutomation, "follow soft tissue but no convex", false,
         0, -0.8, 0.5},
        {"no shape", kShapeFromAutomation, nullptr, false, 0, -0.8, 0.5},
        {"anatomical support tissue with a straight shape", kStraightPreference, nullptr, false, 4, -1.5,
         -0.3},
        {"anatomical support tissue without a shape", kShapeFromAutomation, nullptr, false, 4, -1.5, -0.3},
    };
    for (const auto& c : cases)
    {
        CheckTree tree(19);
        Preference preference;
        preference.setEmergenceShape(c.preferredShape);
        preference.setMarginWidthOption(c.tissue);
        tree.abutment->usePreference(preference);
        InterfaceParameters interface;
        interface.interfaceDia = 4.0;
        // A keep-out height above 0 is what tells the two concave cases apart; it raises the
        // maximum from 1e-06 to 0.2.
        interface.koHeight = c.keepOut ? 1.0 : 0.0;
        tree.abutment->useInterface(interface);
        if (c.automationShape)
        {
            tree.abutment->useAutomation({KTV::test::automationOption("eps shape", c.automationShape)});
            // Without this guard an option that was not picked up could go unnoticed: "follow soft
            // tissue but no convex" expects the same -0.8 to 0.5 as having no shape at all.
            ASSERT_TRUE(tree.abutment->answersAutomation("eps shape")) << c.name;
        }
        tree.tool->inspectEpsCurvature(tree.abutment);

        InspectionResult& result = tree.tool->getResult();
        double ideal = 0.0, lo = 0.0, hi = 0.0;
        result.getLimits(28, ideal, lo, hi);
        // The ideal stays at -9999 even in the cases whose limits come from the criterion,
        // although that row has an ideal of 0.25.
        EXPECT_EQ(ideal, -9999.0) << c.name;
        EXPECT_EQ(lo, c.lo) << c.name;
        EXPECT_EQ(hi, c.hi) << c.name;
        double concave = 0.0, convex = 0.0;
        // The extremes are read back from the same base surface, so the expected value follows the
        // real geometry instead of a fixed number. The 0.25 passed on has no effect here, as each
        // case has both limits.
        tree.abutment->getBaseSurface()->updateAndGetCurvatureExtremes(concave, convex);
        EXPECT_DOUBLE_EQ(result.getValue(28), detail::epsCurvatureValue(c.lo, c.hi, 0.25, concave, convex))
            << c.name;
    }
}

TEST_F(EpsCurvatureCheckTest, OnlyTheShapesWithoutTableLimitsNeedTheCriterion)
{
    // The table holds a row for another item only, so a lookup of EPSCurvature has to fail.
    useCriteria({{"MarginDepthFacial", "Default", 0.5, 0.5, 1.0}});
    CheckTree straight(19);
    Preference preference;
    preference.setEmergenceShape(kStraightPreference);
    straight.abutment->usePreference(preference);
    straight.tool->inspectEpsCurvature(straight.abutment);
    EXPECT_NE(straight.tool->getResult().getValue(28), -9999.0);

    // Shape code 3 with no automation option leaves no shape to take limits from, which forces the
    // criterion lookup.
    CheckTree unnamed(19);
    preference.setEmergenceShape(kShapeFromAutomation);
    unnamed.abutment->usePreference(preference);
    try
    {
        unnamed.tool->inspectEpsCurvature(unnamed.abutment);
        ADD_FAILURE() << "no exception";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_NE(std::string(e.what()).find("could not get criteria for EPSCurvature"), std::string::npos)
            << e.what();
    }
}

// The value is the bend of the emergence profile itself: a profile that rises straight up the
// lead-in and runs straight on to the margin bends nowhere, whatever corner the two make.
TEST_F(EpsCurvatureCheckTest, AStraightProfileOverALeadInHasNoCurvature)
{
    useCriteria({{"EPSCurvature", "Default", -0.8, 0.5, 0.25}});
    CheckTree tree(19);
    Preference preference;
    preference.setEmergenceShape(kStraightPreference);
    tree.abutment->usePreference(preference);
    BaseSurface* base = tree.abutment->getBaseSurface();
    // Up the interface's wall (radius 2) to 0.7 over the implant, as an implant's lead-in stands.
    base->leadIn = LeadIn(2.0, 2.0, 0.3, 2.0, 0.4);
    // Set before the check runs, because the lead-in was written straight into the member and the
    // profile has to be rebuilt with it.
    base->forceUpdate = true;
    tree.tool->inspectEpsCurvature(tree.abutment);

    // Stops the test if the first profile has no piece in segments 0 or 1; a curvature of 0 would
    // then say nothing about the corner at the lead-in.
    const std::vector<ProfilePiece>& pieces = base->profilePieces.front();
    ASSERT_TRUE(
        std::any_of(pieces.begin(), pieces.end(), [](const ProfilePiece& p) { return p.segment < 2; }))
        << "the profile has its lead-in";
    // all_of is also true for an empty list, so this relies on the assertion above having found at
    // least one piece.
    EXPECT_TRUE(std::all_of(pieces.begin(), pieces.end(), [](const ProfilePiece& p) { return p.kind == 1; }))
        << "and straight pieces only";
    InspectionResult& result = tree.tool->getResult();
    EXPECT_NEAR(result.getValue(28), 0.0, 1e-9);
    EXPECT_EQ(result.getStatus(28), InspectionStatus::Passed);
}

} // namespace
