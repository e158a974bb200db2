/*
 * Places flat 60 mm squares around a parametric crown to stand in for opposing teeth, so that the
 * place where sampling rays meet them, or miss them, is known in advance. OpposingTeethCase builds
 * the component tree once. Its solve() then runs a new validator over that tree and returns the
 * penalty list, whose length and index ranges the tests check. The incisor test calls
 * evaluateOverlapArea() directly and reads captured log lines as well as the return code. The last
 * test runs two validators through the multithreaded solver with crown regions removed, and
 * expects the exception to reach the caller.
 */
#include "design/constraints/crown/contacts/OcclusionOpposingTeethValidator.h"
#include "components/outputs/Dfd2OutputComp.h"
#include "components/teeth/AdjacentToothComp.h"
#include "components/teeth/OpposingTeethComp.h"
#include "design/constraints/CSolverMultiThreaded.h"
#include "design/constraints/crown/contacts/ContactPointValidator.h"
#include "design/constraints/crown/tests/CrownRuleFixture.h"
#include "design/features/Dfd2Features.h"
#include "geometry/tests/LogCapture.h"
#include "geometry/vocabulary/PointMatrix.h"
#include "services/tests/ScopedSetting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using KTV::Point3;
using KTV::Vector3;

// A 60 mm square through centre across normal, as a 2 x 2 grid.
KTV::PointMatrix squareAcross(const Point3& centre, Vector3 normal)
{
    // The corners are placed with 30 mm steps along a and b, so the directions must have unit
    // length for the square to measure 60 mm.
    normal.normalize();
    // The helper axis must not be parallel to the normal, or the cross product would vanish and
    // leave no direction to normalise. A normal of (0, 1, 0) takes the x axis; a normal of (1, 0,
    // 0) has |x| = 1 and takes the y axis instead.
    Vector3 a = normal.cross(std::fabs(normal.x) < 0.9 ? Vector3(1.0, 0.0, 0.0) : Vector3(0.0, 1.0, 0.0));
    a.normalize();
    Vector3 b = normal.cross(a);
    b.normalize();
    KTV::PointMatrix grid(2, 2);
    for (unsigned r = 0; r < 2; ++r)
        for (unsigned c = 0; c < 2; ++c)
        {
            const double s = r == 0 ? -30.0 : 30.0;
            const double t = c == 0 ? -30.0 : 30.0;
            // The row chooses the sign along a and the column the sign along b, so the corners lie
            // 30 * sqrt(2), about 42.4 mm, from the centre.
            grid.getPoint(r, c) = Point3(centre.x + a.x * s + b.x * t, centre.y + a.y * s + b.y * t,
                                         centre.z + a.z * s + b.z * t);
        }
    return grid;
}

// A parametric crown with opposing teeth given as a square at a point of the crown frame (offset
// along the crown's axis u and facial direction w) across a crown-frame normal.
struct OpposingTeethCase
{
    // Both points are given in the crown frame and converted to world coordinates before the
    // square is built. localNormalTip is the end point of a normal that starts at the crown
    // origin, not a position on the teeth.
    OpposingTeethCase(int toothNumber, const Point3& localCentre, const Point3& localNormalTip)
        : tooth(toothNumber), features(10003206)
    {
        KTV::CrownComp& crown = *tooth.tree.crown;
        const Point3 o = crown.localToWorldPoint(Point3(0.0, 0.0, 0.0), false);
        const Point3 centre = crown.localToWorldPoint(localCentre, false);
        // Subtracting the transformed origin from the transformed tip cancels the frame's
        // translation and leaves a pure direction. Using the transformed tip alone would mix the
        // crown's position into the normal.
        const Vector3 normal(o, crown.localToWorldPoint(localNormalTip, false));
        const KTV::PointMatrix square = squareAcross(centre, normal);
        // The output component receives the address of the features member, so a case must not be
        // copied or moved while its tree is in use.
        auto* output = new KTV::Dfd2OutputComp("Dfd2Output", tooth.tree.id, 0, &features, 1);
        output->setTeeth({toothNumber});
        tooth.tree.root->addChild(output);
        output->addChild(new KTV::OpposingTeethComp("OpposingTeeth", tooth.tree.id, 0, square, square));
    }
    // A new validator per call keeps penalties of an earlier run out of the result, so one case
    // can be solved repeatedly with different weight sets. The list is returned by value because
    // the rule ends with the call.
    std::vector<double> solve(bool wide, const std::string& set = "Crown.Default")
    {
        KTV::OptWeightConfig weights(set, 1.0);
        KTV::OcclusionOpposingTeethValidator rule(1, &weights, wide);
        rule.init(tooth.tree.crown, tooth.tree.crown);
        rule.solve();
        EXPECT_FALSE(rule.allowDuplicate());
        return rule.penalties;
    }
    KTV::test::ParametricCrownTooth tooth;
    KTV::Dfd2Features features;
};

TEST(OcclusionOpposingTeethValidator, PosteriorPassesKeepTheirLayout)
{
    struct Row
    {
        const char* name;
        int tooth;
        bool wide;
        std::size_t count;
    };
    // Three passes of two lists each over 84, 60 and 60 points, then the 60 points of L3; or the
    // 12 x 12 wide grid alone.
    const std::vector<Row> rows = {
        {"lower molar", 19, false, 2 * 84 + 2 * 60 + 2 * 60 + 60},
        {"upper molar", 3, false, 2 * 84 + 2 * 60 + 2 * 60 + 60},
        {"wide sampling", 19, true, 144},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // First index of the values under test: 468 - 60 = 408 for the three-pass layout, which
        // skips the earlier passes. The wide grid has no earlier passes, so its check starts at 0
        // and covers the 144 values.
        const std::size_t final = row.wide ? 0 : row.count - 60;
        // Opposing teeth 15 mm above the margin across the axis: the final pass looks for them
        // below the occlusal samples and finds nothing.
        OpposingTeethCase above(row.tooth, Point3(0.0, -15.0, 0.0), Point3(0.0, -1.0, 0.0));
        std::vector<double> values = above.solve(row.wide);
        EXPECT_EQ(values.size(), row.count);
        for (std::size_t i = final; i < values.size(); ++i)
            EXPECT_EQ(values[i], 0.0) << i;
        // Opposing teeth 3 mm above the margin reach into the occlusal anatomy: every final sample
        // measures its depth, five-fold.
        OpposingTeethCase into(row.tooth, Point3(0.0, -3.0, 0.0), Point3(0.0, -1.0, 0.0));
        values = into.solve(row.wide);
        EXPECT_EQ(values.size(), row.count);
        // The bound is 5 * 0.25 = 1.25, so with the five-fold factor a sample passes only if its
        // depth exceeds 0.25 mm.
        for (std::size_t i = final; i < values.size(); ++i)
            EXPECT_GT(values[i], 5.0 * 0.25) << i;
    }
}

// The setting stores a weight of 3 under the Crown.OppTest set only, so solving the same geometry
// with both sets shows that the weight scales the miss values.
TEST(OcclusionOpposingTeethValidator, MissedRaysGiveTheMissValues)
{
    // Opposing teeth beside the crown, parallel to its axis: no ray meets them.
    KTV::test::addSetting("OptimizationWeights",
                          "OcclusionOpposingTeethValidator.Crown.OppTest.WeightFitToOpposingTeeth", "3.0");
    OpposingTeethCase c(19, Point3(40.0, 0.0, 0.0), Point3(0.0, 0.0, 1.0));
    for (const std::string set : {"Crown.Default", "Crown.OppTest"})
    {
        SCOPED_TRACE(set);
        // Expected factor per set: a miss in pass 0 gives 5 and 4 under Crown.Default, but 15 and
        // 12 under Crown.OppTest.
        const double g = set == "Crown.Default" ? 1.0 : 3.0;
        const std::vector<double> values = c.solve(false, set);
        // This has to be a fatal check, because the iterator offsets below reach index 408 and
        // would run past the end of a shorter list.
        ASSERT_EQ(values.size(), 468u);
        // Pass 0: q = 5 for each of 84 points, then e = 2 weighted 2.
        EXPECT_EQ(std::count(values.begin(), values.begin() + 84, 5.0 * g), 84);
        EXPECT_EQ(std::count(values.begin() + 84, values.begin() + 168, 4.0 * g), 84);
        // The last 60 values stay zero under both weights, since a final-pass ray that meets
        // nothing adds no depth.
        EXPECT_EQ(std::count(values.begin() + 408, values.end(), 0.0), 60);
    }
}

TEST(OcclusionOpposingTeethValidator, UpperIncisorOverlapArea)
{
    {
        SCOPED_TRACE("teeth in front of the whole lingual grid: near margin");
        OpposingTeethCase c(8, Point3(0.0, 0.0, -10.0), Point3(0.0, 0.0, -1.0));
        KTV::OcclusionOpposingTeethValidator rule;
        rule.init(c.tooth.tree.crown, c.tooth.tree.crown);
        // The capture is set up before the evaluation so that it receives the messages the call
        // writes.
        KTV::test::LogCapture log("morvane.zpr.constraints.occlusionopposingteethvalidator");
        EXPECT_EQ(rule.evaluateOverlapArea(), 3);
        EXPECT_EQ(rule.penalties.size(), 84u);
        const std::vector<std::string> debug = log.messagesAt("DEBUG");
        EXPECT_NE(std::find(debug.begin(), debug.end(), "found overlap on lingual area near margin"),
                  debug.end());
        // Two spellings of the distance line are accepted, and rfind(text, 0) == 0 tests for a
        // prefix. With zero-based indices, [6,11] is the last cell of a 7 x 12 grid, which fits
        // the 84 penalties expected above.
        EXPECT_NE(std::find_if(debug.begin(), debug.end(),
                               [](const std::string& line) {
                                   return line.rfind("[6,11]:dist = ", 0) == 0 ||
                                          line.rfind("[row,col]:dist = [6,11]:", 0) == 0;
                               }),
                  debug.end());
    }
    {
        SCOPED_TRACE("teeth the facial rays never meet: no overlap");
        OpposingTeethCase c(8, Point3(0.0, 0.0, 10.0), Point3(0.0, 0.0, 1.0));
        KTV::OcclusionOpposingTeethValidator rule;
        rule.init(c.tooth.tree.crown, c.tooth.tree.crown);
        KTV::test::LogCapture log("morvane.zpr.constraints.occlusionopposingteethvalidator");
        EXPECT_EQ(rule.evaluateOverlapArea(), 0);
        const std::vector<std::string> debug = log.messagesAt("DEBUG");
        // Counting by prefix rejects a "found overlap" message whatever area it names, not just
        // the near-margin one.
        EXPECT_EQ(std::count_if(debug.begin(), debug.end(),
                                [](const std::string& line) { return line.rfind("found overlap", 0) == 0; }),
                  0);
    }
}

TEST(OcclusionOpposingTeethValidator, NoOpposingTeethNoPenalty)
{
    KTV::test::ParametricCrownTooth tooth(19);
    KTV::OptWeightConfig weights("Crown.Default", 1.0);
    KTV::OcclusionOpposingTeethValidator rule(1, &weights, false);
    rule.init(tooth.tree.crown, tooth.tree.crown);
    // A leftover value is planted so that the empty list afterwards proves solve() cleared it;
    // without it, a solve that returned without touching the list would pass too.
    rule.penalties = {1.0};
    rule.solve();
    EXPECT_TRUE(rule.penalties.empty());
}

} // namespace

namespace
{

// Two validators times two thread counts give four runs. An exception thrown on a worker thread
// ends the process unless it is caught there and handed over, so the run with four threads checks
// that the solver passes it on as the single-threaded run does.
TEST(StatisticalCrownRegions, AMissingRegionLeavesThePassOnAnyThreadCount)
{
    const KTV::test::ScopedSetting threads("Multithreading", "Enable", "yes");
    KTV::test::StatisticalCrownTooth tooth(19);
    // The regions are removed from this tooth's own model before a solver is created, so the runs
    // share the same incomplete crown.
    tooth.model->getRegions().erase("occlusal-main");
    tooth.model->getRegions().erase("left");
    KTV::Dfd2Features features(10003206);
    auto* output = new KTV::Dfd2OutputComp("Dfd2Output", tooth.tree.id, 0, &features, 1);
    output->setTeeth({19});
    tooth.tree.root->addChild(output);
    // Unlike in OpposingTeethCase, these centres and normals are used directly, without conversion
    // from the crown frame.
    const KTV::PointMatrix square = squareAcross(Point3(0.0, -15.0, 0.0), Vector3(0.0, 1.0, 0.0));
    output->addChild(new KTV::OpposingTeethComp("OpposingTeeth", tooth.tree.id, 0, square, square));
    auto* adjacent = new KTV::AdjacentToothComp(
        "AdjacentTeeth", tooth.tree.id, 0, squareAcross(Point3(-10.0, 0.0, 0.0), Vector3(1.0, 0.0, 0.0)));
    adjacent->setSide(1);
    output->addChild(adjacent);
    const KTV::OptWeightConfig weights("Crown.Default", 1.0);
    for (int threadCount : {1, 4})
    {
        SCOPED_TRACE(threadCount);
        for (int which = 0; which < 2; ++which)
        {
            // The solver is rebuilt in each pass, so a run that ended in an exception leaves no
            // queued validators for the next one.
            KTV::CSolverMultiThreaded solver(false);
            solver.setThreadCount(threadCount);
            if (which == 0)
                solver.add(tooth.tree.crown, nullptr,
                           std::make_unique<KTV::OcclusionOpposingTeethValidator>(1, &weights, false));
            else
                solver.add(tooth.tree.crown, nullptr,
                           std::make_unique<KTV::ContactPointValidator>(1, &weights, true));
            EXPECT_THROW(solver.solve(false), std::out_of_range) << which;
        }
    }
}

} // namespace
