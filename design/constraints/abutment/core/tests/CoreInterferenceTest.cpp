#include "data/records/TransformParameters.h"
#include "design/constraints/PoiFrame.h"
#include "design/constraints/abutment/core/CoreShankInterferenceValidator.h"
#include "design/constraints/abutment/core/KeepOutCoreValidator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using KTV::Point3;

namespace
{

// A counterbore rim of n points on a 5 mm circle: one deep narrow dip (the prong's base) at point
// dip, rising to a tip on the opposite side.
std::vector<Point3> rim(int n, int dip, double depth)
{
    std::vector<Point3> points;
    const double phi0 = -M_PI + 2.0 * M_PI * (dip + 0.5) / n;
    for (int i = 0; i < n; ++i)
    {
        const double phi = -M_PI + 2.0 * M_PI * (i + 0.5) / n;
        const double delta = std::remainder(phi - phi0, 2.0 * M_PI);
        const double h = -depth * std::exp(-(delta / 0.15) * (delta / 0.15)) + 0.5 * (1.0 - std::cos(delta));
        points.emplace_back(5.0 * std::cos(phi), h, 5.0 * std::sin(phi));
    }
    return points;
}

KTV::Transformer upright()
{
    KTV::TransformParameters transform;
    transform.setAngleFl(90.0);
    transform.setAngleMd(90.0);
    return KTV::detail::poiFrame(transform);
}

TEST(CoreShankInterference, ShankOnTheTipSumsDepthAndOverlapOfThePointsBelowIt)
{
    const std::vector<Point3> points = rim(72, 20, 8.0);
    // The highest point is the tip the shank stands on; a 30 mm shank overlaps every rim point.
    const Point3 tip = points[56];
    double depth = 0.0;
    double overlap = 0.0;
    for (const Point3& r : points)
    {
        const double d = tip.y - r.y - 6.0;
        const double o = 15.0 - std::sqrt((r.z - tip.z) * (r.z - tip.z) + (r.x - tip.x) * (r.x - tip.x));
        if (d > 0.0 && o > 0.0)
        {
            depth += d;
            overlap += o;
        }
    }
    ASSERT_GT(depth, 0.0);
    const KTV::detail::ShankInterference found =
        KTV::detail::shankInterference(points, upright(), 6.0, 30.0, 0.08);
    EXPECT_NEAR(found.depth, depth, 1e-9);
    EXPECT_NEAR(found.overlap, overlap, 1e-9);
    EXPECT_LT(found.last.y, tip.y - 6.0);

    // A shank longer than the prong is deep never reaches the base: nothing is checked.
    const KTV::detail::ShankInterference clear =
        KTV::detail::shankInterference(points, upright(), 10.0, 30.0, 0.08);
    EXPECT_EQ(clear.depth, 0.0);
    EXPECT_EQ(clear.overlap, 0.0);
    // No cut points, no interference.
    EXPECT_EQ(KTV::detail::shankInterference({}, upright(), 6.0, 3.15, 0.08).depth, 0.0);
}

TEST(CoreShankInterference, DefaultsAndNames)
{
    KTV::CoreShankInterferenceValidator shank;
    EXPECT_EQ(shank.name, "CoreShankInterferenceValidator");
    EXPECT_EQ(shank.shankHeight, 6.0);
    EXPECT_EQ(shank.shankDiameter, 3.15);
    EXPECT_EQ(shank.maxHeightFromSeating, 0.0);
    EXPECT_FALSE(shank.zirconiaKnown);
    EXPECT_TRUE(shank.allowDuplicate());
    KTV::KeepOutCoreValidator keepOut;
    EXPECT_EQ(keepOut.name, "KeepOutCoreValidator");
    EXPECT_TRUE(keepOut.allowDuplicate());
}

} // namespace
