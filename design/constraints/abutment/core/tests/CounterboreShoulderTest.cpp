// The widened counterbore against the real fixture margin of a screw-retained crown's unit.
#include "data/material/DetermineMaterial.h"
#include "design/constraints/abutment/core/ChannelClearance.h"
#include "design/constraints/abutment/core/CounterboreShoulderValidator.h"
#include "design/constraints/tests/AbutmentTooth.h"
#include "design/models/Margin.h"
#include "geometry/tests/LogCapture.h"
#include "geometry/transforms/XForm.h"
#include "services/Config.h"
#include "services/Session.h"
#include "services/Style.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace
{

using KTV::test::AbutmentTooth;

// Smallest and largest horizontal distance of the fixture margin's points from the upright axis.
void marginSpan(AbutmentTooth& tooth, double& nearest, double& farthest)
{
    KTV::Margin& margin = *tooth.margin->getMarginModel();
    margin.update();
    std::vector<KTV::Point3> points;
    margin.getMarginPoints(points, KTV::XForm());
    // The limits start at values that the first point replaces; an empty point list would leave
    // 1e9 and 0.0.
    nearest = 1e9;
    farthest = 0.0;
    for (const KTV::Point3& p : points)
    {
        nearest = std::min(nearest, std::hypot(p.x, p.z));
        farthest = std::max(farthest, std::hypot(p.x, p.z));
    }
}

TEST(CounterboreShoulder, SampleStepOfTheMarginPoints)
{
    // The pairs agree with n / 40 in whole numbers, held to at least 1: 39 would give 0 and is
    // raised to 1, 100 gives 2 and 120 gives 3.
    for (auto [n, step] : {std::pair<std::size_t, std::size_t>{0, 1}, {39, 1}, {40, 1}, {100, 2}, {120, 3}})
        EXPECT_EQ(KTV::detail::marginSampleStep(n), step) << n;
}

// Wall 0.5 and offset 0.3: R = counterbore / 2 + 0.8; the crown bound to the rule is marked.
TEST(CounterboreShoulder, RadiusOfCounterboreOffsetAndWallAgainstTheMargin)
{
    struct Row
    {
        const char* what;
        double clearance; // R less the margin's nearest (negative) or farthest distance
        bool fromNearest;
        bool reported;
    };
    // The last row places R only 0.3 past the nearest point, so a single margin point inside the
    // circle is enough for a report; the circle need not pass the whole margin.
    for (const Row& row : {Row{"inside every point by 0.1", -0.1, true, false},
                           Row{"beyond every point by 0.1", 0.1, false, true},
                           Row{"beyond the nearest by 0.3", 0.3, true, true}})
    {
        SCOPED_TRACE(row.what);
        KTV::DetermineMaterial::clearAnswers();
        AbutmentTooth tooth(
            19, {"*Constants*Titanium.MinimumWallThickness: 0.5", "*Constants*CounterboreOffset: 0.3"});
        // This answer makes the rule take its wall from the Titanium key set above. Answers are
        // held outside the tooth, so each row clears them before it starts.
        KTV::DetermineMaterial::storeAnswer(10003206, 19, KTV::DetermineMaterial::NonZirconia, true);
        double nearest = 0.0, farthest = 0.0;
        marginSpan(tooth, nearest, farthest);
        // Keeps the diameter below positive: in the first row the radius is then over 1.4, and 2 *
        // (1.4 - 0.8) = 1.2.
        ASSERT_GT(nearest, 1.5);
        const double radius = (row.fromNearest ? nearest : farthest) + row.clearance;
        // Solves R = counterbore / 2 + 0.8 for the diameter: a radius of 2.0 needs 2.4, since 1.2
        // + 0.3 + 0.5 = 2.0.
        tooth.tree.abutment->interface().cboreDia = 2.0 * (radius - 0.8);
        KTV::test::LogCapture log("morvane.zpr.constraints.counterboreshouldervalidator");
        KTV::CounterboreShoulderValidator rule;
        EXPECT_FALSE(rule.allowDuplicate());
        rule.init(tooth.tree.crown, nullptr);
        rule.solve();
        EXPECT_TRUE(rule.penalties.empty());
        EXPECT_EQ(tooth.tree.crown->shiftValid(), !row.reported);
        const std::vector<std::string> warnings = log.messagesAt("WARN");
        if (row.reported)
        {
            EXPECT_EQ(warnings,
                      (std::vector<std::string>{"VIOLATION (Tooth 19): counterbore too close to margin",
                                                "   ACTION (Tooth 19): adjust margin width"}));
        }
        else
        {
            EXPECT_TRUE(warnings.empty());
        }
    }
    KTV::DetermineMaterial::clearAnswers();
}

// The shipped key with the material prefix may be missing: the solve throws and reads again.
TEST(CounterboreShoulder, MissingWallKeyLeavesTheSolveAndIsReadAgain)
{
    KTV::DetermineMaterial::clearAnswers();
    AbutmentTooth tooth(19);
    KTV::DetermineMaterial::storeAnswer(10003206, 19, KTV::DetermineMaterial::NonZirconia, true);
    KTV::CounterboreShoulderValidator rule;
    rule.init(tooth.tree.crown, nullptr);
    EXPECT_THROW(rule.solve(), KTV::ConfigItemNotFound);
    // The key is added to the running session and the same rule solves again without a second
    // init. That passes only if the wall is looked up during solve and the earlier throw left the
    // rule usable.
    KTV::Session::instance()->style()->parseLine("*Constants*Titanium.MinimumWallThickness: 0.5");
    EXPECT_NO_THROW(rule.solve());
    EXPECT_TRUE(tooth.tree.crown->shiftValid());
    KTV::DetermineMaterial::clearAnswers();
}

} // namespace
