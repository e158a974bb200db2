// The plane grid's cells, histograms and lowest points, the arch direction found with it, and the
// tooth sites moved by a transform.
#include "design/occlusion/PlaneGrid.h"
#include "design/features/CObj3D.h"
#include "design/occlusion/ToothSiteTransforms.h"
#include "design/occlusion/tests/OcclusionCasts.h"
#include "geometry/transforms/XForm.h"

#include <gtest/gtest.h>

#include <cmath>

namespace KTV
{
namespace
{

CoordinateFrame axisFrame(const Point3& origin = Point3(0, 0, 0))
{
    return CoordinateFrame(Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1), origin);
}

TEST(PlaneGrid, CellOfIndexesTheInscribedCircle)
{
    PlaneGrid grid;
    grid.init(Point3(0, 0, 0), 15.239999999999998, 10);
    struct Case
    {
        Point3 point;
        bool inside;
        int i, j;
    };
    const Case cases[] = {
        {Point3(0, 0.76, 0), true, 5, 5},    {Point3(0, 0, 0), true, 5, 5},
        {Point3(0, 7.5, 7.5), false, 0, 0},  // corner of the square, outside the circle
        {Point3(0, -7.6, 0), true, 1, 5},    // truncated toward zero
        {Point3(0, 8.0, 0), false, 0, 0},    // beyond the square
        {Point3(99, 3.0, -3.0), true, 6, 4}, // depth does not matter
    };
    for (const Case& c : cases)
    {
        int i = -1, j = -1;
        EXPECT_EQ(grid.cellOf(c.point, axisFrame(), i, j), c.inside) << c.point;
        if (c.inside)
        {
            EXPECT_EQ(i, c.i) << c.point;
            EXPECT_EQ(j, c.j) << c.point;
        }
    }
    // A point that is not finite has no cell.
    int i = 0, j = 0;
    EXPECT_FALSE(grid.cellOf(Point3(0, std::nan(""), 0), axisFrame(), i, j));
}

TEST(PlaneGrid, HistogramVarianceCountsEveryOfferedPoint)
{
    PlaneGrid grid;
    grid.init(Point3(0, 0, 0), 10.0, 10);
    EXPECT_EQ(grid.histogramVariance(axisFrame(), {}), 0.0);
    // Two points in one cell: mean 0.02, one cell at 2, 99 at 0.
    const double two = grid.histogramVariance(axisFrame(), {Point3(0, 0.1, 0.1), Point3(0, 0.2, 0.2)});
    EXPECT_NEAR(two, ((2 - 0.02) * (2 - 0.02) + 99 * 0.02 * 0.02) / 100, 1e-15);
    // A point outside the circle still counts in the mean.
    const double withOutside =
        grid.histogramVariance(axisFrame(), {Point3(0, 0.1, 0.1), Point3(0, 0.2, 0.2), Point3(0, 50, 50)});
    EXPECT_NEAR(withOutside, ((2 - 0.03) * (2 - 0.03) + 99 * 0.03 * 0.03) / 100, 1e-15);
    // countVariance agrees with the counts the histogram left.
    EXPECT_NEAR(grid.countVariance(3.0), withOutside, 0.0);
}

TEST(PlaneGrid, SampleLowestKeepsTheDeepestPointPerCell)
{
    PlaneGrid grid;
    grid.init(Point3(0, 0, 0), 20.0, 10);
    // Depth axis x: the lowest x of each cell wins.
    const std::vector<Point3> points = {Point3(3, 0.5, 0.5), Point3(1, 0.6, 0.6), Point3(2, 0.7, 0.7),
                                        Point3(5, -6.0, 0.5), Point3(-1, 30, 30)};
    const std::vector<Point3> lowest = grid.sampleLowest(points, axisFrame());
    ASSERT_EQ(lowest.size(), 2u);
    // Row by row: i = 2 (y = -6) before i = 5.
    EXPECT_EQ(lowest[0], Point3(5, -6.0, 0.5));
    EXPECT_EQ(lowest[1], Point3(1, 0.6, 0.6));
    // Only points outside the circle: nothing but sentinels, so nothing returned.
    EXPECT_TRUE(grid.sampleLowest({Point3(0, 9.5, 9.5), Point3(0, -20, 0)}, axisFrame()).empty());
}

TEST(PlaneGrid, InitFromNormalBuildsRightHandedInPlaneAxes)
{
    const Vector3 normals[] = {Vector3(0, 0, 1), Vector3(1, 0, 0), Vector3(1, 2, 3).getNormalized()};
    for (const Vector3& n : normals)
    {
        PlaneGrid grid;
        grid.initFromNormal(Point3(1, 2, 3), n, 10.0);
        EXPECT_EQ(grid.getOrigin(), Point3(1, 2, 3));
        EXPECT_NEAR(grid.getU().length(), 1.0, 1e-12);
        EXPECT_NEAR(grid.getU().dot(n), 0.0, 1e-12);
        EXPECT_NEAR(grid.getU().cross(grid.getV()).dot(n), 1.0, 1e-12);
        const CoordinateFrame f = rotatedGridFrame(grid, M_PI / 2);
        EXPECT_NEAR(Vector3(f.xAxis - grid.getV()).length(), 0.0, 1e-12);
        EXPECT_NEAR(Vector3(f.yAxis + grid.getU()).length(), 0.0, 1e-12);
        EXPECT_NEAR(Vector3(f.zAxis - n).length(), 0.0, 0.0);
    }
}

TEST(ArchDirection, PointsAlongALineGiveTheirDirection)
{
    const Vector3 normal = Vector3(0.2, -0.1, 1).getNormalized();
    const Point3 centre(5, 5, 5);
    PlaneGrid reference;
    reference.initFromNormal(centre, normal, 20.0);
    // Cells are a fifth of the radius wide: every angle within about 14.5 degrees of the line puts
    // the points in one cell, and the first of those wins.
    for (const double degrees : {0.0, 30.0, 75.0, 135.0})
    {
        const double a = degrees * M_PI / 180;
        const Vector3 line = Vector3(reference.getU() * std::cos(a) + reference.getV() * std::sin(a));
        std::vector<Point3> points;
        for (int k = -40; k <= 40; ++k)
            points.emplace_back(centre + line * (0.2 * k));
        const CoordinateFrame frame = findArchDirection(centre, normal, 10.0, points);
        const double off = std::acos(std::min(1.0, std::fabs(frame.xAxis.dot(line)))) * 180 / M_PI;
        if (degrees == 0.0)
            EXPECT_LT(off, 1e-6);
        else
            EXPECT_NEAR(off, 14.0, 1.0) << degrees;
        EXPECT_NEAR(Vector3(frame.zAxis - normal).length(), 0.0, 1e-12);
    }
    // No points: the first frame (angle 0) is kept.
    const CoordinateFrame none = findArchDirection(centre, normal, 10.0, {});
    EXPECT_NEAR(Vector3(none.xAxis - reference.getU()).length(), 0.0, 1e-12);
}

TEST(ArchDirection, ArchAxisFrameFollowsANarrowCast)
{
    // A strip 6 mm wide along the frame's x: the vertices around the site line up along x.
    for (const double tilt : {0.0, 12.0})
    {
        const CoordinateFrame frame = test::tiltedFrame(tilt, Point3(10, 20, 5));
        const CObj3D strip = test::heightField(
            frame, 30, 3, 0.5, [](double, double) { return 0.0; }, false);
        const ToothSite site = test::siteAt(19, frame, Point3(0, 0, 0), true);
        const CoordinateFrame arch = getArchAxisFrame(strip, site, 25.4);
        EXPECT_LT(test::angleBetweenDegrees(arch.xAxis, frame.xAxis) > 90
                      ? 180 - test::angleBetweenDegrees(arch.xAxis, frame.xAxis)
                      : test::angleBetweenDegrees(arch.xAxis, frame.xAxis),
                  2.0)
            << tilt;
        EXPECT_LT(test::angleBetweenDegrees(arch.zAxis, frame.zAxis), 1e-6);
    }
}

TEST(TipGridPoints, LowestPointsAlongTheDirectionNearTheOrigin)
{
    // Cusps hanging down to z = -2: with d = (0, 0, 1) the sampler keeps the lowest z per cell, then
    // those under 0.15 inch above the origin along d (the empty cells' sentinels are dropped there).
    const CoordinateFrame frame = test::tiltedFrame(0.0);
    const std::vector<test::Cusp> cusps = {{-8, 0, 3, 2.0}, {8, 0, 3, 2.0}};
    const CObj3D cast = test::heightField(
        frame, 15, 6, 0.5, [&](double x, double y) { return -test::fieldHeight(0, cusps, x, y); }, true);
    std::vector<Point3> out = {Point3(1, 1, 1)};
    getTipGridPoints(cast, Vector3(0, 0, 1), Vector3(1, 0, 0), Point3(0, 0, -3), out);
    ASSERT_FALSE(out.empty());
    for (const Point3& p : out)
        EXPECT_LT(p.z + 3, 3.8099999999999996);
    // The cusp tips at z = -2 lie in cells of their own and are kept.
    bool tip = false;
    for (const Point3& p : out)
        tip = tip || (std::fabs(p.z + 2.0) < 1e-9 && std::fabs(std::fabs(p.x) - 8) < 1e-9);
    EXPECT_TRUE(tip);
    // An empty cast gives an empty list.
    getTipGridPoints(CObj3D(), Vector3(0, 0, 1), Vector3(1, 0, 0), Point3(0, 0, 0), out);
    EXPECT_TRUE(out.empty());
}

TEST(ToothSiteTransforms, MovesSiteAndDirectionPointsAsPoints)
{
    std::vector<ToothSite> sites(2);
    sites[0].toothNumber = 3;
    sites[0].sitePoint = Point3(1, 0, 0);
    sites[0].directionPoint = Point3(1, 0, 1);
    sites[0].siteRadius = 0.2;
    sites[1].sitePoint = Point3(0, 0, 0);
    sites[1].directionPoint = Point3(0, 2, 0);
    const XForm f(0, 0, M_PI / 2, Vector3(10, 0, 0), Vector3(1, 1, 1));
    transformToothSites(sites, f);
    EXPECT_NEAR(sites[0].sitePoint.distance(Point3(10, 1, 0)), 0.0, 1e-12);
    EXPECT_NEAR(sites[0].directionPoint.distance(Point3(10, 1, 1)), 0.0, 1e-12);
    // The translation applies to both points (w = 1), not only to the site point.
    EXPECT_NEAR(sites[1].directionPoint.distance(Point3(8, 0, 0)), 0.0, 1e-12);
    EXPECT_EQ(sites[0].toothNumber, 3);
    EXPECT_EQ(sites[0].siteRadius, 0.2);
}

} // namespace
} // namespace KTV
