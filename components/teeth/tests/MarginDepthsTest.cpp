/*
 * Checks the margin depth computation on tissue and curves simple enough to work the expected
 * depths out by hand. Helpers build an octree from one quad, or a closed gingival curve; a test
 * puts raw pointers to them into a MarginDepthContext, and run passes that on to
 * computeMarginDepths and collects the three output lists. The context only borrows the geometry,
 * so whatever holds it must stay alive through the last run. The closing tests cover sample
 * indices, contour directions and a component without case tissue.
 */
#include "components/teeth/MarginDepths.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "design/models/Margin.h"
#include "geometry/nurbs/InterpolatedCurve.h"
#include "geometry/octree/Octree.h"
#include "geometry/vocabulary/PointVector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{

using KTV::Point3;
using KTV::detail::MarginDepthContext;

// One quad of tissue (corners in order), two triangles.
std::unique_ptr<KTV::Octree> quad(const Point3 (&c)[4])
{
    // Flat arrays, three doubles per corner and per normal; appendArrays takes them by std::move,
    // so they must not be read after that call.
    std::unique_ptr<double[]> points(new double[12]);
    for (int i = 0; i < 4; ++i)
    {
        points[3 * i] = c[i].x;
        points[3 * i + 1] = c[i].y;
        points[3 * i + 2] = c[i].z;
    }
    std::unique_ptr<std::int32_t[]> triangles(new std::int32_t[6]{0, 1, 2, 0, 2, 3});
    // The triangles share the diagonal from corner 0 to corner 2, so one normal serves both in a
    // planar quad. Level tissue gets (0, -1, 0): (100, 0, 0) cross (100, 0, 100) has only a
    // negative y part.
    const KTV::Vector3 n = KTV::Vector3(c[0], c[1]).cross(KTV::Vector3(c[0], c[2])).getNormalized();
    std::unique_ptr<double[]> normals(new double[6]{n.x, n.y, n.z, n.x, n.y, n.z});
    auto octree = std::make_unique<KTV::Octree>();
    octree->appendArrays(std::move(points), 4, std::move(triangles), std::move(normals), 2);
    octree->build(10, 6);
    return octree;
}

// The plane y = slope x + height over |x|, |z| <= half.
std::unique_ptr<KTV::Octree> tissue(double height, double slope = 0.0, double half = 50.0)
{
    const auto y = [&](double x) { return slope * x + height; };
    const Point3 corners[4] = {
        {-half, y(-half), -half}, {half, y(half), -half}, {half, y(half), half}, {-half, y(-half), half}};
    return quad(corners);
}

// A closed curve through 16 points of the circle of radius r around the vertical through (cx, 0, 0)
// at height y.
std::unique_ptr<KTV::InterpolatedCurve> circle(double r, double y, double cx = 0.0)
{
    KTV::PointVector points;
    for (int i = 0; i <= 16; ++i)
    {
        // The loop appends 17 points. i % 16 makes the last one repeat the first bit for bit,
        // where sin(2 pi) would come out as a tiny non-zero number.
        const double a = 2.0 * M_PI * (i % 16) / 16.0;
        points.append(Point3(cx + r * std::cos(a), y, r * std::sin(a)));
    }
    return std::make_unique<KTV::InterpolatedCurve>(3, points, true, nullptr, nullptr);
}

struct Result
{
    std::vector<double> depths;
    std::vector<Point3> points;
    std::vector<bool> found;
};

Result run(const MarginDepthContext& context, const std::vector<Point3>& points,
           const std::vector<double>& params, int mode = 0, bool contour = false, double tangentAngle = 30.0)
{
    Result r;
    // A stale entry that the computation has to drop: appending to the list would fail the size
    // checks, and the mismatched-count case expects it empty.
    r.depths = {7.0};
    KTV::detail::computeMarginDepths(context, points, params, r.depths, r.points, r.found, contour,
                                     tangentAngle, mode);
    return r;
}

void expectPoint(const Point3& actual, const Point3& expected, double tolerance, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

} // namespace

TEST(MarginDepths, PlainRuleSoundsAlongTheUpDirection)
{
    const auto flat = tissue(0.0);
    MarginDepthContext context;
    context.tissue = flat.get();
    // One point above the plane, one below it and one at x = 200, beyond the quad's edge at 50.
    // The depth is signed: positive when the tissue lies below the point.
    const Result r = run(context, {{0.0, 0.3, 0.0}, {1.0, -0.3, 2.0}, {200.0, 0.3, 0.0}}, {});
    ASSERT_EQ(r.depths.size(), 3u);
    EXPECT_NEAR(r.depths[0], 0.3, 1e-9) << "above the tissue";
    expectPoint(r.points[0], {0.0, 0.0, 0.0}, 1e-9, "onto the surface");
    EXPECT_TRUE(r.found[0]);
    EXPECT_NEAR(r.depths[1], -0.3, 1e-9) << "below the tissue";
    expectPoint(r.points[1], {1.0, 0.0, 2.0}, 1e-9, "up onto the surface");
    // A point that hits nothing keeps its place in the three lists, so indices still match the
    // input. The depth alone cannot tell this 1.0 from a measured one; callers need found.
    EXPECT_EQ(r.depths[2], 1.0) << "beside the tissue";
    expectPoint(r.points[2], {0.0, 0.0, 0.0}, 0.0, "no point");
    EXPECT_FALSE(r.found[2]);
}

TEST(MarginDepths, SlopedTissueInAMovedFrame)
{
    const auto sloped = tissue(1.0, 0.5);
    MarginDepthContext context;
    context.tissue = sloped.get();
    context.localToCase = KTV::XForm();
    // Column 3 holds the shift (5, 2, 0). Local (0, 1, 0) becomes (5, 3, 0), where the plane
    // stands at 3.5, so its depth is -0.5; local (-3, 0, 1) becomes (2, 2, 1), right on the plane,
    // depth 0.
    context.localToCase(0, 3) = 5.0;
    context.localToCase(1, 3) = 2.0;
    const std::vector<Point3> local = {{0.0, 1.0, 0.0}, {-3.0, 0.0, 1.0}};
    const Result r = run(context, local, {});
    for (std::size_t i = 0; i < local.size(); ++i)
    {
        const Point3 p(local[i].x + 5.0, local[i].y + 2.0, local[i].z);
        EXPECT_NEAR(r.depths[i], p.y - (0.5 * p.x + 1.0), 1e-9) << i;
        expectPoint(r.points[i], {local[i].x, local[i].y - r.depths[i], local[i].z}, 1e-9,
                    "moved down in the frame");
    }
    const Result along = run(context, local, {}, 0, true);
    for (std::size_t i = 0; i < local.size(); ++i)
        EXPECT_NEAR(along.depths[i], r.depths[i], 1e-9) << "a flat contour sounds straight down";
}

TEST(MarginDepths, EqualHitsOnBothSidesTakeTheTissueBelow)
{
    const Point3 lower[4] = {{-5.0, -0.3, -5.0}, {5.0, -0.3, -5.0}, {5.0, -0.3, 5.0}, {-5.0, -0.3, 5.0}};
    const Point3 upper[4] = {{-5.0, 0.3, -5.0}, {5.0, 0.3, -5.0}, {5.0, 0.3, 5.0}, {-5.0, 0.3, 5.0}};
    // Both quads in one octree.
    KTV::Octree merged;
    std::unique_ptr<double[]> points(new double[24]);
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 2; ++k)
        {
            const Point3& c = k == 0 ? lower[i] : upper[i];
            // Quad k fills 12 doubles from 12 * k, so corner 2 of the upper quad starts at 18; its
            // triangles therefore use vertex numbers 4 to 7.
            points[12 * k + 3 * i] = c.x;
            points[12 * k + 3 * i + 1] = c.y;
            points[12 * k + 3 * i + 2] = c.z;
        }
    std::unique_ptr<std::int32_t[]> triangles(new std::int32_t[12]{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7});
    std::unique_ptr<double[]> normals(new double[12]{0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0});
    merged.appendArrays(std::move(points), 8, std::move(triangles), std::move(normals), 4);
    merged.build(10, 6);
    MarginDepthContext context;
    context.tissue = &merged;
    const Result r = run(context, {{0.5, 0.0, 0.5}}, {});
    ASSERT_EQ(r.depths.size(), 1u);
    // The point is 0.3 from each quad, so distance cannot decide. The sign does the checking: 0.3
    // means the lower quad was taken, the upper one would give -0.3.
    EXPECT_NEAR(r.depths[0], 0.3, 1e-9);
}

TEST(MarginDepths, GingivalCurveReducesDepthsInsideIt)
{
    // Tissue below the points; the gingival curve of radius 3 at height 0.
    const auto flat = tissue(0.4);
    const auto gingival = circle(3.0, 0.0);
    MarginDepthContext context;
    context.tissue = flat.get();
    context.gingival = gingival.get();
    struct Case
    {
        double param;
        double depth;
    };
    // A point at radius 2 and height 0.8: u = 0.8 above the curve, h = 1 inside it.
    const double papilla = 0.8 - std::min(0.5 * std::tan(30.0 * M_PI / 180.0), 0.4);
    EXPECT_NEAR(papilla, 0.8 - 0.288675134594813, 1e-12);
    for (const Case& c :
         {Case{-1.0, 0.8}, Case{0.0, 0.8}, Case{1.0, 0.8}, Case{0.5, papilla}, Case{-0.5, papilla}})
    {
        const Result r = run(context, {{2.0, 0.8, 0.0}}, {c.param});
        ASSERT_EQ(r.depths.size(), 1u) << c.param;
        EXPECT_NEAR(r.depths[0], c.depth, 2e-3) << c.param;
        EXPECT_TRUE(r.found[0]);
        expectPoint(r.points[0], {2.0, 0.8 - r.depths[0], 0.0}, 1e-9, "moved by the depth");
    }
    // Tissue closer than the reduction: the larger depth wins.
    const auto high = tissue(-1.0);
    context.tissue = high.get();
    EXPECT_NEAR(run(context, {{2.0, 0.8, 0.0}}, {0.0}).depths[0], 1.8, 1e-9);

    context.conus = true;
    const Result conus = run(context, {{2.0, 0.8, 0.0}}, {0.5});
    EXPECT_NEAR(conus.depths[0], 1.8, 1e-9) << "a conus abutment sounds plainly";

    context.conus = false;
    // Two points with one parameter give an empty depth list and no exception, so callers must
    // check the size before they index.
    EXPECT_TRUE(run(context, {{2.0, 0.8, 0.0}, {1.0, 0.8, 0.0}}, {0.0}).depths.empty())
        << "fewer curve parameters than points";
}

TEST(MarginDepths, OutsideTheCurveWithoutTissue)
{
    // The patch ends at x = 1 and the curve has radius 3, so the point at x = 4 has no tissue
    // under it and lies 1 outside the curve.
    const auto patch = tissue(0.0, 0.0, 1.0);
    const auto gingival = circle(3.0, 0.0);
    MarginDepthContext context;
    context.tissue = patch.get();
    context.gingival = gingival.get();
    const Result first = run(context, {{4.0, 0.5, 0.0}}, {0.0}, 1);
    // Mode 1 answers 10.0 and marks the point found although no position comes with it; mode 0
    // uses the 0.5 height above the curve and does move the point.
    EXPECT_EQ(first.depths[0], 10.0);
    expectPoint(first.points[0], {0.0, 0.0, 0.0}, 0.0, "no point in mode 1");
    EXPECT_TRUE(first.found[0]);
    const Result other = run(context, {{4.0, 0.5, 0.0}}, {0.0}, 0);
    EXPECT_NEAR(other.depths[0], 0.5, 2e-3) << "the height above the curve";
    expectPoint(other.points[0], {4.0, 0.5 - other.depths[0], 0.0}, 1e-9, "moved by u");
    EXPECT_TRUE(other.found[0]);

    // A curve away from the point's sounding plane (x = 0): the fallback depth, unusable.
    const auto far = circle(1.0, 0.0, 20.0);
    context.gingival = far.get();
    const Result miss = run(context, {{0.0, 0.5, 4.0}}, {0.0}, 1);
    ASSERT_EQ(miss.depths.size(), 1u);
    EXPECT_EQ(miss.depths[0], 1.0);
    EXPECT_FALSE(miss.found[0]);
}

TEST(MarginDepths, SampleIndices)
{
    using KTV::detail::marginSampleIndices;
    EXPECT_EQ(marginSampleIndices(100, 4), (std::vector<int>{0, 25, 50, 75}));
    // The expected steps are 100 / n rounded down and run on while below 100. For n = 3 the step
    // is 33 and a fourth index, 99, still fits, so the result can hold more entries than asked
    // for.
    EXPECT_EQ(marginSampleIndices(100, 3), (std::vector<int>{0, 33, 66, 99}));
    EXPECT_EQ(marginSampleIndices(100, 1), (std::vector<int>{0}));
    EXPECT_EQ(marginSampleIndices(100, 100).size(), 100u);
    EXPECT_TRUE(marginSampleIndices(100, 0).empty());
    EXPECT_TRUE(marginSampleIndices(100, 101).empty());
}

TEST(MarginDepths, ContourDirectionsPointDownAcrossTheTangent)
{
    std::vector<Point3> flat;
    std::vector<Point3> tilted;
    for (int i = 0; i < 24; ++i)
    {
        const double a = 2.0 * M_PI * i / 24.0;
        flat.emplace_back(3.0 * std::cos(a), -1.0, 2.0 * std::sin(a));
        tilted.emplace_back(3.0 * std::cos(a), -1.0 + std::cos(a), 2.0 * std::sin(a));
    }
    for (const KTV::Vector3& v : KTV::marginContourDirections(flat))
        expectPoint(Point3(v.x, v.y, v.z), {0.0, -1.0, 0.0}, 1e-12, "flat contour");
    const std::vector<KTV::Vector3> directions = KTV::marginContourDirections(tilted);
    ASSERT_EQ(directions.size(), tilted.size());
    for (std::size_t i = 0; i < tilted.size(); ++i)
    {
        // The tangent at i spans its two neighbours round the closed contour; adding 23 instead of
        // subtracting 1 keeps the index from going negative at i = 0.
        const KTV::Vector3 tangent(tilted[(i + 23) % 24], tilted[(i + 1) % 24]);
        EXPECT_NEAR(directions[i].dot(tangent), 0.0, 1e-12) << i;
        EXPECT_NEAR(directions[i].length(), 1.0, 1e-12) << i;
        EXPECT_LT(directions[i].y, 0.0) << i;
    }
}

TEST(MarginDepths, ComponentWithoutCaseTissueComputesNothing)
{
    KTV::QuorvaneCaseComp root(brandel::CaseId(7), 0);
    auto* unit = new KTV::ToothUnitComp("ToothUnit", brandel::CaseId(7), 8);
    root.addChild(unit);
    auto* margin = new KTV::MarginComp("Margin", brandel::CaseId(7), 8);
    unit->addChild(margin);
    // Filled beforehand, so that empty lists afterwards prove clearing. The two calls differ here:
    // computeMarginDepths empties its outputs, while getDepthAdjustedMarginPoints leaves the
    // caller's list alone.
    std::vector<double> depths{1.0};
    std::vector<Point3> points{Point3(1.0, 1.0, 1.0)};
    std::vector<bool> found{true};
    margin->computeMarginDepths({Point3(0.0, 0.0, 0.0)}, {0.0}, depths, points, found, false, 30.0, 0);
    EXPECT_TRUE(depths.empty());
    EXPECT_TRUE(points.empty());
    EXPECT_TRUE(found.empty());
    std::vector<Point3> kept{Point3(1.0, 2.0, 3.0)};
    margin->getDepthAdjustedMarginPoints(4, kept);
    EXPECT_EQ(kept.size(), 1u) << "the caller's list stays as it was";
}
