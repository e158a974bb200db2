/*
 * Tests the abutment core from its inputs to its blends: contours and profile counts, failure
 * texts, rounding, taper, bevel, queries, undercut and concurrent use. The tests build a
 * CoreFixture, edit its parameters and then call update or a query, and read the public result
 * fields. Edits to plain fields or parameter records come before the first update, while the new
 * core is still dirty, or are followed by setting dirty by hand. Points of equal index in the
 * margin, shoulder and top contours belong together, which several checks rely on.
 */
#include "design/models/AbutmentCore.h"

#include "data/records/TransformParameters.h"
#include "design/models/Margin.h"
#include "design/models/tests/AbutmentModelsFixture.h"
#include "geometry/nurbs/NurbsCurve.h"
#include "geometry/tests/LogCapture.h"
#include "geometry/vocabulary/PointMatrix.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace
{

using KTV::AbutmentCore;
using KTV::Point3;

// A margin and a core of the fixture records over one transform record, with round height 1 and
// the insertion direction tilted by tiltDegrees about z.
struct CoreFixture
{
    // The core refers to the margin by address, and both are given the address of transform. A
    // copied fixture would still point into the one it was copied from, so tests create it in
    // place.
    explicit CoreFixture(double tiltDegrees = 0.0, bool elliptic = false) : margin(100), core(1)
    {
        margin.parameters = KTV::test::fixtureMargin();
        margin.elliptic = elliptic;
        margin.setTransformParameters(&transform);
        core.margin = &margin;
        core.setTransformParameters(&transform);
        core.abutmentParameters = KTV::test::fixtureAbutment();
        core.abutmentParameters.setCuspRoundHeight(1.0);
        const double t = tiltDegrees * M_PI / 180.0;
        // The insertion direction points down (+y); the core rises along -y.
        core.setPoiDirection(-std::sin(t), std::cos(t), 0.0);
    }
    // Declared before margin and core, so it is destroyed after them.
    KTV::TransformParameters transform;
    KTV::Margin margin;
    AbutmentCore core;
};

bool finite(const Point3& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

TEST(AbutmentCore, BuildsBlendsAroundTheCore)
{
    // Must exist before the update, because the exact list of debug messages is compared below; a
    // second recompute would add another line and fail the test.
    KTV::test::LogCapture log("morvane.models.abutmentcore");
    CoreFixture f;
    f.core.update();
    EXPECT_TRUE(f.core.valid) << f.core.getViolationText();
    EXPECT_TRUE(f.core.geometryReady);
    ASSERT_EQ(f.core.penalties, std::vector<double>{0.0});
    EXPECT_EQ(f.core.marginPoints.size(), 100u);
    EXPECT_EQ(f.core.coreMarginPoints.size(), 100u);
    EXPECT_EQ(f.core.shoulderPoints.size(), 100u);
    EXPECT_EQ(f.core.topContour.size(), 100u);
    EXPECT_EQ(f.core.roundingContour.size(), 100u);
    EXPECT_EQ(log.messagesAt("DEBUG"),
              std::vector<std::string>{"+++++ AbutmentCore Model: recompute geometry"});

    // Upright POI: the shoulder is horizontal and 0.5 inside the margin.
    for (std::size_t i = 0; i < 100; ++i)
    {
        const Point3& p = f.core.coreMarginPoints[i];
        const Point3& s = f.core.shoulderPoints[i];
        EXPECT_NEAR(s.y, p.y, 1e-9);
        // Shoulder width as the difference of the distances from the y axis, positive when the
        // shoulder lies inside the core margin.
        const double width = std::hypot(p.x, p.z) - std::hypot(s.x, s.z);
        // Exact at the four sides; the ratio curve blends between them.
        if (i % 25 == 0)
        {
            EXPECT_NEAR(width, 0.5, 1e-9) << i;
        }
        EXPECT_GT(width, 0.4) << i;
        EXPECT_LT(width, 0.65) << i;
    }
    // The top lies at the larger cusp height, the rounding contour at the round height (1: the top).
    for (const Point3& p : f.core.topContour)
        EXPECT_NEAR(p.y, -5.0, 1e-9);

    // Resolution 40: forty blends at equal steps, quarter lists from blends 0, 10, 20, 30.
    EXPECT_TRUE(f.core.isComplete());
    ASSERT_EQ(f.core.blendProfiles.size(), 40u);
    ASSERT_EQ(f.core.blendParameters.size(), 40u);
    ASSERT_EQ(f.core.quarterStartPoints.size(), 4u);
    // With 40 blends a quarter starts every 40 / 4 = 10 blends. The quarter lists repeat the first
    // and second point of those profiles exactly, hence the comparison without tolerance.
    for (int q = 0; q < 4; ++q)
    {
        EXPECT_EQ(f.core.quarterStartPoints[static_cast<std::size_t>(q)],
                  f.core.blendProfiles[static_cast<std::size_t>(10 * q)].front());
        EXPECT_EQ(f.core.quarterSecondPoints[static_cast<std::size_t>(q)],
                  f.core.blendProfiles[static_cast<std::size_t>(10 * q)][1]);
    }
    EXPECT_TRUE(f.core.quarterBevelPoints.empty());
    // The range is divided by 40 and not by 39: on the closed curve the end parameter is the start
    // again, and a blend there would double the first one.
    const double step = f.core.blendParameters[1] - f.core.blendParameters[0];
    EXPECT_NEAR(
        step, (f.core.coreMarginCurve->getEndParameter() - f.core.coreMarginCurve->getStartParameter()) / 40,
        1e-12);

    KTV::PointMatrix m;
    EXPECT_EQ(f.core.getBlendPointMatrix(m), 1);
    // One row per blend and one column per profile point, so getPoint(3, 20) is the last point of
    // blend 3.
    EXPECT_EQ(m.rows(), 40u);
    EXPECT_EQ(m.cols(), 21u);
    EXPECT_EQ(m.getPoint(3, 20), f.core.blendProfiles[3][20]);
    EXPECT_GT(f.core.getMaxTransitionHeight(), 1.5);
    // The insertion direction is vertical here, so the height measured along it equals the
    // vertical one.
    EXPECT_NEAR(f.core.maxTransitionPoiHeight, f.core.getMaxTransitionHeight(), 1e-9);
}

TEST(AbutmentCore, InvariantsOverMarginsAndTilts)
{
    // Three tilts, two margin shapes and two resolutions make twelve cases. The ASSERT checks end
    // the whole test at the first bad case, since the code after them indexes the profiles.
    for (double tilt : {0.0, 10.0, -10.0})
        for (bool elliptic : {false, true})
            for (int resolution : {8, 40})
            {
                CoreFixture f(tilt, elliptic);
                f.core.setResolution(resolution);
                f.core.update();
                ASSERT_TRUE(f.core.valid) << tilt << " " << elliptic << " " << f.core.getViolationText();
                ASSERT_EQ(f.core.blendProfiles.size(), static_cast<std::size_t>(resolution));
                for (std::size_t i = 0; i < f.core.blendProfiles.size(); ++i)
                {
                    const std::vector<Point3>& profile = f.core.blendProfiles[i];
                    // The resolution sets the number of blends, not the points in one: a profile
                    // has 21 points at resolution 8 as well as at 40.
                    ASSERT_EQ(profile.size(), 21u);
                    // Every blend starts on the core margin curve at its parameter.
                    const Point3 start = f.core.coreMarginCurve->evaluate(f.core.blendParameters[i]);
                    EXPECT_LT(profile.front().distance(start), 1e-9);
                    for (const Point3& p : profile)
                        EXPECT_TRUE(finite(p));
                    // The profile rises to the top.
                    EXPECT_LT(profile.back().y, profile.front().y);
                }
                // The top contour closes: its curve starts and ends at one point.
                EXPECT_LT(f.core.topCurve->evaluate(f.core.topCurve->getStartParameter())
                              .distance(f.core.topCurve->evaluate(f.core.topCurve->getEndParameter())),
                          1e-9);
            }
}

TEST(AbutmentCore, FailureTable)
{
    // One failing input with the texts the model must report. positivePenalty set to false asks
    // only that the penalty is not above zero; the model is invalid in either case.
    struct Row
    {
        const char* name;
        std::function<void(CoreFixture&)> edit;
        std::string text;
        std::string action;
        bool positivePenalty;
    };
    const std::vector<Row> rows = {
        {"no cusp height",
         [](CoreFixture& f)
         {
             f.core.abutmentParameters.setCuspHeightFacial(0.0);
             f.core.abutmentParameters.setCuspHeightLingual(0.0);
         },
         "cannot compute core margin points", "", false},
        {"NaN cusp height",
         [](CoreFixture& f) { f.core.abutmentParameters.setCuspHeightFacial(std::nan("")); },
         "cannot compute core margin points", "", false},
        {"draft that eats the top", [](CoreFixture& f) { f.core.abutmentParameters.setPoiDraft(60.0); },
         "core top surface does not exists", "adjust POI or reduce cusp heights", true},
    };
    for (const Row& row : rows)
    {
        CoreFixture f;
        row.edit(f);
        f.core.update();
        EXPECT_FALSE(f.core.valid) << row.name;
        EXPECT_EQ(f.core.getViolationText(), row.text) << row.name;
        EXPECT_EQ(f.core.getActionText(), row.action) << row.name;
        // The size is asserted first because the next check reads element 0.
        ASSERT_EQ(f.core.penalties.size(), 1u) << row.name;
        EXPECT_EQ(f.core.penalties[0] > 0.0, row.positivePenalty) << row.name;
        EXPECT_FALSE(f.core.geometryReady);
        // Marked clean: not recomputed until an input changes.
        EXPECT_FALSE(f.core.needsUpdate()) << row.name;
    }

    // The violation points: the first shoulder point, the first rounding point.
    CoreFixture noHeight;
    noHeight.core.abutmentParameters.setCuspHeightFacial(0.0);
    noHeight.core.abutmentParameters.setCuspHeightLingual(0.0);
    noHeight.core.update();
    EXPECT_EQ(noHeight.core.getViolationPoint(), noHeight.core.shoulderPoints.front());
    CoreFixture noTop;
    noTop.core.abutmentParameters.setPoiDraft(60.0);
    // At the fixture's round height of 1 the rounding contour would coincide with the top. A
    // height of 0.5 separates them, so the violation point can be told from a top point.
    noTop.core.abutmentParameters.setCuspRoundHeight(0.5);
    noTop.core.update();
    EXPECT_EQ(noTop.core.getViolationPoint(), noTop.core.roundingContour.front());
    // The steep draft shrinks the top to the single point (0, -5, 0). The rounding point lies at
    // the round height, 0.5, of the way from the shoulder to it; from a shoulder at y = 0 that is
    // y = -2.5.
    const Point3 expected = noTop.core.shoulderPoints.front() +
                            (Point3(0.0, -5.0, 0.0) - noTop.core.shoulderPoints.front()) * 0.5;
    EXPECT_LT(noTop.core.roundingContour.front().distance(expected), 1e-12);
}

TEST(AbutmentCore, FailingBlendLeavesAGap)
{
    CoreFixture f;
    // A blend radius no leg can hold: the arc through the start ends beyond the rounding point.
    f.core.blendRadius = 20.0;
    // blendRadius is a plain field, and writing it does not mark the model, so dirty is set by
    // hand.
    f.core.dirty = true;
    f.core.update();
    EXPECT_FALSE(f.core.valid);
    EXPECT_EQ(f.core.getViolationText(), "cannot create core blend");
    EXPECT_EQ(f.core.getActionText(), "increase shoulder or increase cusp height");
    EXPECT_FALSE(f.core.isComplete());
    // A blend that fails adds no transition point, so the list is shorter than the 40 requested.
    EXPECT_LT(f.core.transitionPoints.size(), 40u);
}

TEST(AbutmentCore, NarrowingAndRoundingHeight)
{
    CoreFixture f;
    f.core.abutmentParameters.setCuspRoundHeight(0.5);
    f.core.abutmentParameters.setCuspRoundWidth(0.8);
    f.core.update();
    ASSERT_EQ(f.core.topContour.size(), f.core.unscaledTopContour.size());
    const Point3 c = f.core.topCenter;
    for (std::size_t i = 0; i < f.core.topContour.size(); ++i)
    {
        // The round width scales the top in x only, about the top centre: a point 2.0 from the
        // centre moves to 1.6, while its z stays exactly the same.
        EXPECT_NEAR(f.core.topContour[i].x - c.x, 0.8 * (f.core.unscaledTopContour[i].x - c.x), 1e-12);
        EXPECT_DOUBLE_EQ(f.core.topContour[i].z, f.core.unscaledTopContour[i].z);
    }
    // Half of the height from the shoulder at y = 0 to the top at y = -5.
    for (const Point3& p : f.core.roundingContour)
        EXPECT_NEAR(p.y, -2.5, 1e-9);
    EXPECT_LE(f.core.roundingMinXPoint.x, f.core.roundingMaxXPoint.x);
}

TEST(AbutmentCore, SecondTaperForTheCuspAngle)
{
    CoreFixture plain;
    plain.core.update();
    CoreFixture angled;
    angled.core.abutmentParameters.setCuspAngle(10.0);
    angled.core.update();
    ASSERT_TRUE(angled.core.valid);
    // The x extent is measured on the core without a cusp angle, because the extra height is
    // derived from the top as it is before the second taper.
    double minX = 1e9, maxX = -1e9;
    for (const Point3& p : plain.core.topContour)
    {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
    }
    // The height grows by the rise of the cusp angle over half the top's width, plus 0.01. For a
    // width of 4 that is 5 + 0.1763 * 2 + 0.01 = 5.363.
    const double expected = 5.0 + std::tan(10.0 * M_PI / 180.0) * (maxX - minX) / 2.0 + 0.01;
    EXPECT_NEAR(angled.core.topContour.front().y, -expected, 1e-9);
    CoreFixture small;
    // The formula would add at least 0.01 even for this small angle. A top within 1e-9 of -5
    // therefore shows that the second taper is left out.
    small.core.abutmentParameters.setCuspAngle(0.01);
    small.core.update();
    EXPECT_NEAR(small.core.topContour.front().y, -5.0, 1e-9);
}

TEST(AbutmentCore, BevelOffsetsTheMarginAlongThePoi)
{
    CoreFixture f;
    f.core.abutmentParameters.setGingivalBevel(1);
    f.core.update();
    ASSERT_EQ(f.core.coreMarginPoints.size(), f.core.marginPoints.size());
    for (std::size_t i = 0; i < f.core.marginPoints.size(); i += 9)
    {
        const KTV::Vector3 v(f.core.marginPoints[i], f.core.coreMarginPoints[i]);
        // A length of 0.5 at 15 degrees moves a point about 0.483 along the insertion direction
        // and 0.129 outwards.
        EXPECT_NEAR(v.length(), 0.5, 1e-9);
        // 15 degrees from the insertion direction (0, 1, 0), leaning outwards.
        EXPECT_NEAR(v.angle(KTV::Vector3(0, 1, 0)), 15.0, 1e-6);
        EXPECT_GT(std::hypot(f.core.coreMarginPoints[i].x, f.core.coreMarginPoints[i].z),
                  std::hypot(f.core.marginPoints[i].x, f.core.marginPoints[i].z));
    }
    EXPECT_EQ(f.core.bevelPoints.size(), 40u);
    EXPECT_EQ(f.core.quarterBevelPoints.size(), 4u);

    // No POI direction: no bevel.
    CoreFixture none;
    none.core.abutmentParameters.setGingivalBevel(1);
    // A zero vector gives the bevel no direction to lean from. The margin points must then come
    // through unchanged, so they are compared exactly.
    none.core.setPoiDirection(0.0, 0.0, 0.0);
    none.core.dirty = true;
    none.core.update();
    ASSERT_EQ(none.core.coreMarginPoints.size(), none.core.marginPoints.size());
    for (std::size_t i = 0; i < none.core.marginPoints.size(); ++i)
        EXPECT_EQ(none.core.coreMarginPoints[i], none.core.marginPoints[i]);
}

TEST(AbutmentCore, QueriesAndState)
{
    CoreFixture f;
    // No margin: nothing happens and the model stays dirty.
    KTV::Margin* margin = f.core.margin;
    f.core.margin = nullptr;
    // Starts with one point, so that the empty list below proves that a failed query clears its
    // output.
    std::vector<Point3> profile{Point3(1, 1, 1)};
    Point3 transition;
    EXPECT_FALSE(f.core.computeBlendAtAngle(0.0, 40, profile, transition));
    EXPECT_TRUE(profile.empty());
    EXPECT_TRUE(f.core.dirty);
    f.core.margin = margin;

    // No update is called here: the query brings the model up to date itself. It has to come
    // before the next one, which reads blendParameters[5] as an argument and needs that list
    // filled.
    ASSERT_TRUE(f.core.computeBlendAtAngle(-M_PI / 2.0, 40, profile, transition));
    EXPECT_EQ(profile.size(), 21u);
    // The facial blend starts near the facial margin point.
    EXPECT_LT(profile.front().x * profile.front().x, 0.05);
    EXPECT_LT(profile.front().z, 0.0);
    ASSERT_TRUE(f.core.computeBlendAtParameter(f.core.blendParameters[5], 40, profile, transition));
    EXPECT_LT(profile.front().distance(f.core.blendProfiles[5].front()), 1e-9);
    // The index selects the same place on both contours: the profile runs from core margin point
    // 25 to top point 25. Valid indices are 0 to 99, so 100 is refused.
    ASSERT_TRUE(f.core.computeBlendAtMarginIndex(25, profile));
    EXPECT_EQ(profile.front(), f.core.coreMarginPoints[25]);
    EXPECT_EQ(profile.back(), f.core.topContour[25]);
    EXPECT_FALSE(f.core.computeBlendAtMarginIndex(100, profile));

    // Same POI again (within 1e-6) does not make the model dirty; the resolution does.
    f.core.setPoiDirection(1e-7, 1.0, 0.0);
    EXPECT_FALSE(f.core.needsUpdate());
    // A request for 2 is raised to 4, which leaves one blend for each quarter; the four quarter
    // start points below depend on it.
    EXPECT_EQ(f.core.setResolution(2), 4);
    EXPECT_TRUE(f.core.needsUpdate());
    f.core.update();
    EXPECT_EQ(f.core.blendProfiles.size(), 4u);
    EXPECT_EQ(f.core.quarterStartPoints.size(), 4u);
}

TEST(AbutmentCore, MarginUndercut)
{
    CoreFixture upright;
    // The one entry of 1.0 must be gone afterwards: the list is replaced by one value per sample,
    // zero where there is no undercut, and not appended to.
    std::vector<double> values{1.0};
    EXPECT_FALSE(upright.core.checkMarginUndercut(20, true, values));
    EXPECT_EQ(values, std::vector<double>(20, 0.0));
    EXPECT_TRUE(upright.core.valid);

    // An insertion direction turned past the horizontal comes at the shoulder from below.
    CoreFixture tilted(100.0);
    tilted.core.update();
    values.assign(1, 1.0);
    // With false the undercut is still found and reported on the model, but the list comes back
    // empty; the call with true below returns the 20 values.
    EXPECT_TRUE(tilted.core.checkMarginUndercut(20, false, values));
    EXPECT_TRUE(values.empty());
    EXPECT_FALSE(tilted.core.valid);
    EXPECT_EQ(tilted.core.getViolationText(), "margin undercut in POI direction");
    EXPECT_EQ(tilted.core.getActionText(), "adjust papilla location, or POI");
    EXPECT_TRUE(tilted.core.checkMarginUndercut(20, true, values));
    ASSERT_EQ(values.size(), 20u);
    int positive = 0;
    for (double v : values)
        positive += v > 0.0 ? 1 : 0;
    EXPECT_GT(positive, 0);
    // With no samples there is nothing to find, so the answer is false even for this tilted core.
    EXPECT_FALSE(tilted.core.checkMarginUndercut(0, true, values));
}

// Readers query while the main thread changes the direction, so recomputes and reads overlap. Each
// reader keeps its results in its own locals and touches the core through its methods only;
// reading fields such as blendProfiles directly here would bypass them.
TEST(AbutmentCore, QueriedFromTwoThreadsWhileAThirdEdits)
{
    CoreFixture f;
    f.core.update();
    std::atomic<bool> stop{false};
    std::atomic<int> bad{0};
    auto reader = [&]
    {
        while (!stop)
        {
            std::vector<Point3> profile;
            Point3 transition;
            // A query that returns false is not counted as bad; only a non-finite point in a
            // delivered profile is.
            if (f.core.computeBlendAtAngle(0.3, 40, profile, transition))
                for (const Point3& p : profile)
                    if (!finite(p))
                        ++bad;
            KTV::PointMatrix m;
            f.core.getBlendPointMatrix(m);
        }
    };
    std::thread a(reader), b(reader);
    // The x component cycles through 0, 0.01 and 0.02. Consecutive values differ by far more than
    // the 1e-6 within which a direction counts as the same, so from the second pass on each call
    // makes the model dirty again.
    for (int i = 0; i < 20; ++i)
        f.core.setPoiDirection(0.01 * (i % 3), 1.0, 0.0);
    // The threads must be told to stop and be joined before bad is read and before f, which they
    // use by reference, goes out of scope.
    stop = true;
    a.join();
    b.join();
    EXPECT_EQ(bad.load(), 0);
}

} // namespace
