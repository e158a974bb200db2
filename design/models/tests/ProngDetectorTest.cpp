#include "design/models/ProngDetector.h"

#include "geometry/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

using KTV::Point3;

KTV::Transformer identity()
{
    KTV::Transformer t;
    t.m[0] = t.m[5] = t.m[10] = t.m[15] = 1.0;
    return t;
}

double azimuthOf(int i, int n)
{
    return -M_PI + 2.0 * M_PI * (i + 0.5) / n;
}

// n points on a circle of radius 5 about y, azimuth rising with the index; the height has one
// Gaussian dip of the given depth and width (radians) at point dip and rises smoothly to the
// opposite side, so there is one minimum and one maximum.
std::vector<Point3> dippedContour(int n, int dip, double depth, double sigma)
{
    std::vector<Point3> points;
    const double phi0 = azimuthOf(dip, n);
    for (int i = 0; i < n; ++i)
    {
        const double phi = azimuthOf(i, n);
        double delta = std::remainder(phi - phi0, 2.0 * M_PI);
        const double h =
            -depth * std::exp(-(delta / sigma) * (delta / sigma)) + 0.5 * (1.0 - std::cos(delta));
        points.emplace_back(5.0 * std::cos(phi), h, 5.0 * std::sin(phi));
    }
    return points;
}

struct Prongs
{
    std::vector<int> minima, left, right, prevMax, nextMax;
};

Prongs detect(KTV::ProngDetector& detector, double minDepth, double maxWidth)
{
    Prongs p;
    detector.detectProngs(minDepth, maxWidth, p.minima, p.left, p.right, p.prevMax, p.nextMax);
    return p;
}

TEST(ProngDetector, OrdersByAzimuthAndPairsExtrema)
{
    const int n = 72;
    KTV::ProngDetector detector(dippedContour(n, 20, 6.0, 0.15), identity());
    // The point of smallest azimuth is not among the ordered points.
    ASSERT_EQ(detector.indices.size(), static_cast<std::size_t>(n - 1));
    EXPECT_EQ(detector.indices.front(), 1);
    for (std::size_t w = 1; w < detector.azimuths.size(); ++w)
        EXPECT_GT(detector.azimuths[w], detector.azimuths[w - 1]);

    std::vector<int> minima, prevMax, nextMax, maxima, prevMin, nextMin;
    detector.getExtrema(minima, prevMax, nextMax, maxima, prevMin, nextMin);
    EXPECT_EQ(minima, std::vector<int>{20});
    EXPECT_EQ(maxima, std::vector<int>{56});
    EXPECT_EQ(prevMax, std::vector<int>{56});
    EXPECT_EQ(nextMax, std::vector<int>{56});
    EXPECT_EQ(prevMin, std::vector<int>{20});
    EXPECT_EQ(nextMin, std::vector<int>{20});
}

TEST(ProngDetector, NarrowDeepValleyIsAProng)
{
    const int n = 72;
    for (int dip : {20, 71, 1})
    {
        KTV::ProngDetector detector(dippedContour(n, dip, 6.0, 0.15), identity());
        const Prongs found = detect(detector, 3.0, 0.8);
        ASSERT_EQ(found.minima.size(), 1u) << dip;
        EXPECT_EQ(found.minima[0], dip);
        // The flanks reach above minDepth within maxWidth, on both sides of the minimum.
        const double step = 2.0 * M_PI / n;
        const double width =
            std::remainder(azimuthOf(found.right[0], n) - azimuthOf(found.left[0], n), 2.0 * M_PI);
        EXPECT_GT(width, 0.0);
        EXPECT_LT(width, 0.8);
        EXPECT_GT(width, 0.8 - 2.0 * step);
        EXPECT_EQ(found.prevMax[0], found.nextMax[0]);

        // Too wide for the flanks, or too shallow: nothing.
        EXPECT_TRUE(detect(detector, 3.0, 0.04).minima.empty()) << dip;
        EXPECT_TRUE(detect(detector, 20.0, 0.8).minima.empty()) << dip;
    }
}

TEST(ProngDetector, ValleyAcrossTheSeamMeasuresWidthWithAFullTurn)
{
    const int n = 72;
    // Point 71 is the last ordered point: its right flank continues at the list's start.
    KTV::ProngDetector detector(dippedContour(n, 71, 6.0, 0.15), identity());
    EXPECT_EQ(detector.indices.back(), 71);
    const Prongs found = detect(detector, 3.0, 0.8);
    ASSERT_EQ(found.minima.size(), 1u);
    EXPECT_LT(found.right[0], found.left[0]);
}

TEST(ProngDetector, UnbalancedExtremaAreLoggedAndGiveNoProngs)
{
    KTV::test::LogCapture log("morvane.models.prongdetector");
    // A level contour: every point equals its neighbours and counts as a minimum.
    std::vector<Point3> flat;
    for (int i = 0; i < 6; ++i)
        flat.emplace_back(std::cos(azimuthOf(i, 6)), 1.0, std::sin(azimuthOf(i, 6)));
    KTV::ProngDetector detector(flat, identity());
    EXPECT_EQ(detector.minima.size(), 5u);
    EXPECT_TRUE(detector.maxima.empty());
    const Prongs found = detect(detector, 0.0, 10.0);
    EXPECT_TRUE(found.minima.empty());
    const std::string text = "ProngDetector::detectPronges() bad number of in/max";
    EXPECT_EQ(log.messagesAt("DEBUG"), std::vector<std::string>{text});
    EXPECT_EQ(log.messagesAt("ERROR"), std::vector<std::string>{text});

    // Minima without a maximum carry -1 for their neighbours.
    std::vector<int> minima, prevMax, nextMax, maxima, prevMin, nextMin;
    detector.getExtrema(minima, prevMax, nextMax, maxima, prevMin, nextMin);
    EXPECT_EQ(minima, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(prevMax, std::vector<int>(5, -1));
    EXPECT_EQ(nextMax, std::vector<int>(5, -1));
}

TEST(ProngDetector, SingleOrderedPointIsAMinimum)
{
    KTV::test::LogCapture log("morvane.models.prongdetector");
    // Two points: the one of smallest azimuth is dropped, one ordered point remains.
    const std::vector<Point3> two = {Point3(-1, 0, -0.1), Point3(1, 0, 0.1)};
    KTV::ProngDetector detector(two, identity());
    ASSERT_EQ(detector.heights.size(), 1u);
    EXPECT_EQ(detector.minima, std::vector<int>{0});
    EXPECT_TRUE(detector.maxima.empty());
    EXPECT_TRUE(detect(detector, 0.0, 10.0).minima.empty());
    EXPECT_EQ(log.messagesAt("ERROR").size(), 1u);
}

} // namespace
