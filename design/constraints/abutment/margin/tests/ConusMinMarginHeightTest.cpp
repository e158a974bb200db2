// The conus margin against the base surface's transition curve: its key points, the gate, the
// report and the refusal of the fix on an abutment that is no conus abutment.
#include "design/constraints/abutment/margin/ConusMinMarginHeightValidator.h"
#include "design/constraints/tests/AbutmentTooth.h"
#include "design/models/BaseSurface.h"
#include "geometry/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace
{

using KTV::Point3;
using Rule = KTV::ConusMinMarginHeightValidator;

// n points on a circle of radius 2, point i at height (y) i.
std::vector<Point3> numberedRing(int n, bool repeatFirst)
{
    std::vector<Point3> points;
    for (int i = 0; i < n; ++i)
    {
        const double a = 2.0 * 3.14159265358979323846 * i / n;
        points.emplace_back(2.0 * std::cos(a), static_cast<double>(i), 2.0 * std::sin(a));
    }
    // The closed form holds n + 1 entries, the last a copy of point 0.
    if (repeatFirst)
        points.push_back(points.front());
    return points;
}

TEST(ConusMinMarginHeight, KeyPointsSplitTheListInQuarters)
{
    // Expected key points as heights: an index k.5 is the midpoint of points k and k + 1.
    const struct
    {
        // The expected places are written out because they are not simply k * n / 4: nine points
        // give 2.0 and 7.5 where that formula has 2.25 and 6.75, and ten give 7.0 instead of 7.5.
        int n;
        bool repeat;
        std::array<double, 4> at;
    } rows[] = {
        {8, false, {0.0, 2.0, 4.0, 6.0}},
        {8, true, {0.0, 2.0, 4.0, 6.0}}, // the repeated first point is not
                                         // counted
        {9, false, {0.0, 2.0, 4.5, 7.5}},
        {10, false, {0.0, 2.5, 5.0, 7.0}},
        {4, true, {0.0, 1.0, 2.0, 3.0}},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.n);
        const std::vector<Point3> points = numberedRing(row.n, row.repeat);
        std::array<Point3, 4> keys;
        ASSERT_EQ(Rule::getQuarterPoints(points, keys), 0);
        std::array<double, 4> radii{}, heights{};
        ASSERT_EQ(Rule::getQuarterHeights(points, radii, heights), 0);
        for (std::size_t k = 0; k < 4; ++k)
        {
            EXPECT_NEAR(keys[k].y, row.at[k], 1e-12) << k;
            // Heights grow towards negative y, so a key point at y 4.5 has height -4.5.
            EXPECT_NEAR(heights[k], -row.at[k], 1e-12) << k;
            // The radius is taken from the key point, not from the ring's 2: a midpoint lies on
            // the chord, so for nine points it is 2 * cos(20 degrees), about 1.88.
            EXPECT_NEAR(radii[k], std::hypot(keys[k].x, keys[k].z), 1e-12);
        }
    }
}

TEST(ConusMinMarginHeight, FewerThanFourPointsGiveZeroKeyPoints)
{
    // The closed ring of three has four entries but still counts as three points, so it is refused
    // like the open one and the empty list.
    for (const auto& points : {numberedRing(3, false), numberedRing(3, true), std::vector<Point3>{}})
    {
        std::array<Point3, 4> keys;
        // Start from non-zero values, so that the zeros expected below must have been written by
        // the refused call.
        keys.fill(Point3(5.0, 5.0, 5.0));
        EXPECT_EQ(Rule::getQuarterPoints(points, keys), -2);
        for (const Point3& k : keys)
            EXPECT_EQ(k, Point3(0.0, 0.0, 0.0));
        std::array<double, 4> radii{}, heights{};
        radii.fill(5.0);
        EXPECT_EQ(Rule::getQuarterHeights(points, radii, heights), -2);
        EXPECT_EQ(radii, (std::array<double, 4>{0.0, 0.0, 0.0, 0.0}));
    }
}

TEST(ConusMinMarginHeight, ExtremeIndexTakesTheFirstOnTies)
{
    // The highest y, 3, stands at indices 1 and 3 and the lowest, -2, at 2 and 4; the lower index
    // wins in both directions.
    const std::vector<Point3> points{{0, 1, 0}, {0, 3, 0}, {0, -2, 0}, {0, 3, 0}, {0, -2, 0}};
    EXPECT_EQ(Rule::findExtremeIndex(points, true), 1);
    EXPECT_EQ(Rule::findExtremeIndex(points, false), 2);
    EXPECT_EQ(Rule::findExtremeIndex({}, true), -1);
    EXPECT_EQ(Rule::findExtremeIndex({{0, 4, 0}}, false), 0);
}

// The fixture tooth with its base surface built and its transition curve then replaced by a ring
// of n points at height y (the rule's own update finds nothing to recompute).
struct CurveTooth
{
    explicit CurveTooth(double y, int n = 40)
    {
        KTV::BaseSurface* base = tooth.tree.abutment->getBaseSurface();
        // Build before replacing the curve: a build that came later would put the computed curve
        // in place of the ring.
        base->update();
        base->constraintTransCurve.clear();
        for (int i = 0; i < n; ++i)
        {
            const double a = 2.0 * 3.14159265358979323846 * i / n;
            base->constraintTransCurve.emplace_back(2.0 * std::cos(a), y, 2.0 * std::sin(a));
        }
        // Opens the rule's gate; with the margin and papilla flags all clear, solve checks
        // nothing.
        tooth.margin->getParams().setModified(true);
    }
    // The rules hold on to this tooth's abutment, so each test declares the CurveTooth before its
    // rule and lets it outlive the rule.
    KTV::test::AbutmentTooth tooth;
};

// Has to match the name the rule logs under; otherwise the tests that expect no warnings would
// pass without observing anything.
const char* const kMinMarginLogger = "morvane.zpr.constraints.conusminmarginheightvalidator";

TEST(ConusMinMarginHeight, MarginFarAboveTheCurveIsValid)
{
    // Up is negative y, so a ring at y 100 lies far below the margin and one at -100 far above it.
    CurveTooth curved(100.0);
    Rule rule(false);
    rule.init(curved.tooth.tree.abutment, nullptr);
    KTV::test::LogCapture log(kMinMarginLogger);
    rule.solve();
    EXPECT_TRUE(log.messagesAt("WARN").empty());
    EXPECT_TRUE(curved.tooth.tree.abutment->shiftValid());
}

TEST(ConusMinMarginHeight, MarginBelowTheCurveIsReportedWithoutTheFix)
{
    CurveTooth curved(-100.0);
    Rule rule(false);
    rule.init(curved.tooth.tree.abutment, nullptr);
    KTV::test::LogCapture log(kMinMarginLogger);
    rule.solve();
    const std::string tooth = std::to_string(curved.tooth.tree.abutment->getNumber());
    // Comparing the whole list also fixes the order, violation before action, and rules out
    // further warnings.
    EXPECT_EQ(
        log.messagesAt("WARN"),
        (std::vector<std::string>{"VIOLATION (Tooth " + tooth + "): margin too low and close to interface",
                                  "   ACTION (Tooth " + tooth + "): adjust margin height"}));
    EXPECT_FALSE(curved.tooth.tree.abutment->shiftValid());
}

TEST(ConusMinMarginHeight, UntouchedMarginRecordIsNotChecked)
{
    // The same curve is reported in the test above, so the silence here comes from the cleared
    // flags alone.
    CurveTooth curved(-100.0);
    curved.tooth.margin->getParams().setModified(false);
    curved.tooth.margin->getParams().getLeftPapilla().setModified(false);
    curved.tooth.margin->getParams().getRightPapilla().setModified(false);
    Rule rule(false);
    rule.init(curved.tooth.tree.abutment, nullptr);
    KTV::test::LogCapture log(kMinMarginLogger);
    rule.solve();
    EXPECT_TRUE(log.messagesAt("WARN").empty());
    EXPECT_TRUE(curved.tooth.tree.abutment->shiftValid());
}

TEST(ConusMinMarginHeight, FixOnAnAbutmentThatIsNoConusKeepsTheMarginQuietly)
{
    CurveTooth curved(-100.0);
    // Copied after CurveTooth has set the modified flag, so the later comparison sees only what
    // solve changes.
    const KTV::MarginParameters before = curved.tooth.margin->getParams();
    Rule rule(true);
    rule.init(curved.tooth.tree.abutment, nullptr);
    KTV::test::LogCapture log(kMinMarginLogger);
    rule.solve();
    // With the fix requested, the violation that is otherwise reported for this curve produces no
    // warning.
    EXPECT_TRUE(log.messagesAt("WARN").empty());
    EXPECT_FALSE(curved.tooth.margin->getParams() != before);
    KTV::MarginParameters copy = before;
    // Calling the fix directly on a copy shows the refusal in its return value and leaves the
    // margin's own record out of it.
    EXPECT_FALSE(rule.autoFixMarginHeights(KTV::Transformer(), {}, copy, 0.15, 1.0));
}

} // namespace
