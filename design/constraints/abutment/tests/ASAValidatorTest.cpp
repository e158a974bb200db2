#include "design/constraints/abutment/ASAValidator.h"
#include "design/constraints/tests/ToothTree.h"
#include "design/solids/ASA.h"
#include "geometry/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using KTV::Vector3;

namespace
{

double radians(double degrees)
{
    return degrees * M_PI / 180.0;
}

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
        channel.setAngles(0.7, radians(c.channelDegrees), radians(c.screwDegrees));
        EXPECT_NEAR(KTV::detail::verticalAngle(channel.getTopDirection()), radians(c.screwDegrees), 1e-12);
        EXPECT_EQ(KTV::detail::asaTooSteep(channel, radians(35.0), radians(c.bottomLimit)), c.tooSteep)
            << c.what;
    }
}

TEST(ASAValidator, BindingWithoutAnInterfaceSourceKeepsTheDefaultBottomLimit)
{
    KTV::test::ToothTree tree;
    KTV::test::LogCapture log("morvane.zpr.constraints.ASAValidator");
    KTV::ASAValidator rule;
    rule.init(tree.crown, tree.crown);
    EXPECT_EQ(rule.name, "ASAValidator [10003206-208] ");
    EXPECT_EQ(log.messagesAt("ERROR").size(), 1u);
    EXPECT_TRUE(rule.allowDuplicate());
}

} // namespace
