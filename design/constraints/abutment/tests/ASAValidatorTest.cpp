/*
 * Checks the limits on how far a screw access channel may lean, first with the angle functions on
 * bare directions and channels, then with the whole rule on a cemented crown's solid. The fixture
 * writes the templates, builds the crown with its two channels and binds the rule; a test then
 * sets the leans and calls solve(). In mode 0 solve() recomputes the solid, and a channel beyond
 * either limit is logged and turns the crown invalid. In mode 1 the solid and the crown stay
 * untouched.
 */
#include "design/constraints/abutment/ASAValidator.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/outputs/ConstraintMessageComp.h"
#include "design/constraints/tests/ToothTree.h"
#include "design/solids/ASA.h"
#include "design/solids/CementedCrownSolid.h"
#include "geometry/tests/LogCapture.h"
#include "tools/fixtures/LsmTemplates.h"

#include <vtkPolyData.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using KTV::Vector3;

namespace
{

double radians(double degrees)
{
    return degrees * M_PI / 180.0;
}

// The angle runs from 0 at +y to pi at -y and does not depend on the vector's length, as (0, -2,
// 0) shows. In the last line the length is the root of 0.09 + 0.25 + 0.16 = 0.5, so the cosine is
// 0.5 / 0.707 and the angle 45 degrees.
TEST(ASAValidator, VerticalAngleIsMeasuredFromPlusY)
{
    EXPECT_NEAR(KTV::detail::verticalAngle(Vector3(0.0, 1.0, 0.0)), 0.0, 1e-15);
    EXPECT_NEAR(KTV::detail::verticalAngle(Vector3(1.0, 0.0, 0.0)), M_PI / 2.0, 1e-15);
    EXPECT_NEAR(KTV::detail::verticalAngle(Vector3(0.0, -2.0, 0.0)), M_PI, 1e-15);
    EXPECT_NEAR(KTV::detail::verticalAngle(Vector3(0.3, 0.5, -0.4)), std::acos(0.5 / std::sqrt(0.5)), 1e-12);
}

struct SteepCase
{
    const char* what;
    double screwDegrees;   // the top direction's lean
    double channelDegrees; // the bottom direction's lean
    double bottomLimit;
    bool tooSteep;
};

TEST(ASAValidator, ChannelLeansAreComparedStrictlyWithTheirLimits)
{
    // Top limit 35 degrees (the built-in setting); bottom 30 (the default) or 25 (an interface's).
    const std::vector<SteepCase> cases = {
        {"both inside", 20.0, 25.0, 30.0, false},
        {"both just at the limits", 35.0 - 1e-9, 30.0 - 1e-9, 30.0, false},
        {"top beyond", 35.0 + 1e-6, 10.0, 30.0, true},
        {"bottom beyond the default", 10.0, 30.0 + 1e-6, 30.0, true},
        {"bottom inside the default", 10.0, 28.0, 30.0, false},
        {"bottom beyond the interface's limit", 10.0, 28.0, 25.0, true},
        {"both beyond", 40.0, 40.0, 30.0, true},
    };
    for (const SteepCase& c : cases)
    {
        KTV::ASA channel;
        // The bottom lean comes before the top lean in this call, the reverse of the order in
        // SteepCase. Both are plain doubles, so a swap would compile; the next check on the top
        // direction catches it.
        channel.setAngles(0.7, radians(c.channelDegrees), radians(c.screwDegrees));
        // The lean survives the way through a direction and back within 1e-12 radians. The rows'
        // distance of 1e-9 degrees from a limit is about 1.7e-11 radians, so rounding cannot push
        // them across.
        EXPECT_NEAR(KTV::detail::verticalAngle(channel.getTopDirection()), radians(c.screwDegrees), 1e-12);
        EXPECT_EQ(KTV::detail::asaTooSteep(channel, radians(35.0), radians(c.bottomLimit)), c.tooSteep)
            << c.what;
    }
}

// The tree's crown offers no interface to read a limit from. Binding then logs one error and does
// not fail, and the rule goes on with its default bottom limit.
TEST(ASAValidator, BindingWithoutAnInterfaceSourceKeepsTheDefaultBottomLimit)
{
    KTV::test::ToothTree tree;
    // Must exist before init, which is where the error is logged.
    KTV::test::LogCapture log("morvane.zpr.constraints.ASAValidator");
    KTV::ASAValidator rule;
    rule.init(tree.crown, tree.crown);
    EXPECT_EQ(rule.name, "ASAValidator [10003206-208] ");
    EXPECT_EQ(log.messagesAt("ERROR").size(), 1u);
    EXPECT_TRUE(rule.allowDuplicate());
}

// A cemented crown with screw access beside the unit's crown of a one-tooth tree; its solid's
// channels are the component's own two models.
class CementedWithChannel : public KTV::CementedCrownComp
{
public:
    // The solid and the component share the same two channel objects, so there is one set of
    // angles: a change through the component is what the solid sees at its next computation.
    CementedWithChannel(const brandel::CaseId& caseId, int tooth)
        : CementedCrownComp("CementedCrown", caseId, tooth, nullptr)
    {
        getSolid()->innerChannel = m_asaModels[0];
        getSolid()->outerChannel = m_asaModels[1];
        getSolid()->setAsaEnabled(true);
    }
    // Both channels lean by these angles (degrees) towards azimuth 0.7.
    void lean(double screwDegrees, double channelDegrees)
    {
        for (KTV::ASA* asa : m_asaModels)
            asa->setAngles(0.7, radians(channelDegrees), radians(screwDegrees));
    }
};

class ASAValidatorSolve : public ::testing::Test
{
protected:
    ASAValidatorSolve()
    {
        KTV::fixtures::writeArchTemplates(m_data.acm());
        cemented = new CementedWithChannel(tree.id, 8);
        tree.unit->addChild(cemented);
        new KTV::ConstraintMessageComp("ConstraintMessage", tree.id, 8, cemented);
        rule.init(cemented, tree.crown);
    }

    // Declared first, so the data root is ready before the tree and the crown are built and is
    // removed after them.
    KTV::fixtures::DataRoot m_data{"asa-validator"};
    KTV::test::ToothTree tree;
    CementedWithChannel* cemented = nullptr;
    KTV::ASAValidator rule;
};

TEST_F(ASAValidatorSolve, SteepChannelOfTheRealSolidIsReportedOnceAndTurnsTheCrownInvalid)
{
    struct Case
    {
        const char* what;
        double screwDegrees;
        double channelDegrees;
        bool enabled;
        bool reported;
    };
    // Limits: 35 degrees at the top (setting), 30 at the bottom (no interface source: the default).
    const std::vector<Case> cases{
        {"inside both limits", 20.0, 25.0, true, false},
        {"just at both limits", 35.0 - 1e-9, 30.0 - 1e-9, true, false},
        {"top beyond", 36.0, 10.0, true, true},
        {"bottom beyond", 10.0, 31.0, true, true},
        {"both beyond: one report", 40.0, 40.0, true, true},
        {"channel switched off", 40.0, 40.0, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        KTV::test::LogCapture log("morvane.zpr.constraints.ASAValidator");
        // The rows share one crown and one rule, and the last row expects a valid crown right
        // after three invalid ones. So shift, channel switch and leans are all set again before
        // solve().
        cemented->setShiftActive(true);
        cemented->getSolid()->setAsaEnabled(c.enabled);
        cemented->lean(c.screwDegrees, c.channelDegrees);
        rule.solve();
        const std::vector<std::string> warnings = log.messagesAt("WARN");
        if (c.reported)
        {
            // The whole list is compared, so a channel beyond both limits must still give a single
            // pair of lines.
            EXPECT_EQ(warnings, (std::vector<std::string>{
                                    "VIOLATION (Tooth 8): ASA angle exceeds maximum value",
                                    "   ACTION (Tooth 8): Decrease ASA angle or increase crown height"}));
            EXPECT_FALSE(cemented->shiftValid());
        }
        else
        {
            EXPECT_TRUE(warnings.empty());
            EXPECT_TRUE(cemented->shiftValid());
        }
    }
}

TEST_F(ASAValidatorSolve, ValidationRecomputesTheSolidAndOptimisationLeavesItAlone)
{
    cemented->lean(40.0, 40.0);
    KTV::CementedCrownSolid* solid = cemented->getSolid();
    // The solid has not been computed yet, so a null output after the first solve() proves that
    // mode 1 did not touch it.
    ASSERT_EQ(solid->output.Get(), nullptr);
    rule.mode = 1;
    rule.solve();
    EXPECT_EQ(solid->output.Get(), nullptr);
    EXPECT_TRUE(cemented->shiftValid());
    EXPECT_EQ(rule.totalPenalty(), 0.0);
    // Nothing but the mode changes between the two calls; the leans of 40 degrees exceed both
    // limits throughout.
    rule.mode = 0;
    rule.solve();
    EXPECT_NE(solid->output.Get(), nullptr);
    EXPECT_FALSE(cemented->shiftValid());
}

} // namespace
