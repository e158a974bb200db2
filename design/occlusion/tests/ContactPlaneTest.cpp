// The plane optimiser and its parameters, and the contact search laid onto a cast's cusps.
#include "design/occlusion/ContactPlane.h"
#include "data/tests/support/LogCapture.h"
#include "design/features/CObj3D.h"
#include "design/occlusion/PlaneOptParameters.h"
#include "design/occlusion/PlaneOptimizer.h"
#include "design/occlusion/tests/OcclusionCasts.h"
#include "services/tests/CapturedStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace KTV
{
namespace
{

TEST(PlaneOptParameters, StartValuesBoundsAndPrint)
{
    PlaneOptParameters parameters(Vector3(0, 0, 1), Point3(1, 2, 3));
    EXPECT_EQ(parameters.getCount(), 6);
    const double start[6] = {0, 0, 1, 1, 2, 3};
    for (int k = 0; k < 6; ++k)
    {
        const OptParamBounds b = parameters.getBounds(k);
        const double reach = k < 3 ? 1.0 : 10.0;
        EXPECT_FALSE(b.relative) << k;
        EXPECT_DOUBLE_EQ(b.lower, start[k] - reach) << k;
        EXPECT_DOUBLE_EQ(b.upper, start[k] + reach) << k;
        EXPECT_DOUBLE_EQ(b.boundWeight, 100.0) << k;
    }
    std::ostringstream out;
    parameters.print(out);
    EXPECT_EQ(out.str(), "nx: 0\nny: 0\nnz: 1\ncx: 1\ncy: 2\ncz: 3\n");
    const Plane4 plane = parameters.toPlane();
    EXPECT_DOUBLE_EQ(plane.distance(Point3(7, -4, 5)), 2.0);
}

TEST(PlaneOptParameters, VectorRoundTripMovesThePlane)
{
    PlaneOptParameters parameters(Vector3(0, 0, 2), Point3(0, 0, 0));
    double x[6];
    EXPECT_EQ(parameters.getVector(x), 6);
    x[5] = 0.0;
    // The internal value of cz = 5 through its bound, then back.
    PlaneOptParameters moved(Vector3(0, 0, 2), Point3(0, 0, 5));
    double y[6];
    moved.getVector(y);
    x[5] = y[5];
    parameters.setFromVector(x);
    const Plane4 plane = parameters.toPlane();
    // The normal is not normalised: (0, 0, 2) through (0, 0, 5).
    EXPECT_DOUBLE_EQ(plane.c(), 2.0);
    EXPECT_NEAR(plane.distance(Point3(0, 0, 6)), 1.0, 1e-9);
}

TEST(PlaneOptimizer, ResidualsBySideModeAndOrientation)
{
    struct Case
    {
        int sideMode;
        Vector3 direction;
        double onPlane, above, below;
    };
    const Case cases[] = {
        {0, Vector3(0, 0, 1), 0, 1, 1},      {1, Vector3(0, 0, 1), 0, 1, 10},
        {2, Vector3(0, 0, 1), 0, 10, 1},     {2, Vector3(0, 0, -1), 0, 1000, 100},
        {0, Vector3(0, 0, -1), 0, 100, 100},
    };
    for (const Case& c : cases)
    {
        PlaneOptParameters parameters(Vector3(0, 0, 1), Point3(0, 0, 10));
        const std::vector<Point3> points = {Point3(3, 4, 10), Point3(0, 0, 11), Point3(5, 5, 9)};
        PlaneOptimizer optimizer(parameters, points, c.direction, c.sideMode);
        EXPECT_DOUBLE_EQ(optimizer.evaluate(0), c.onPlane) << c.sideMode;
        EXPECT_DOUBLE_EQ(optimizer.evaluate(1), c.above) << c.sideMode;
        EXPECT_DOUBLE_EQ(optimizer.evaluate(2), c.below) << c.sideMode;
    }
}

TEST(PlaneOptimizer, FitsTiltedPointsAndReportsCost)
{
    // Points on z = 0.1 x + 5 with a start plane z = 5.
    std::vector<Point3> points;
    for (int i = -3; i <= 3; ++i)
        for (int j = -3; j <= 3; ++j)
            points.emplace_back(i, j, 0.1 * i + 5);
    PlaneOptParameters parameters(Vector3(0, 0, 1), Point3(0, 0, 5));
    test::LogCapture log;
    {
        PlaneOptimizer optimizer(parameters, points, Vector3(0, 0, 1), 0);
        optimizer.run(1000);
        EXPECT_LT(optimizer.getCost(), 1e-8);
    }
    const Plane4 plane = parameters.toPlane();
    for (const Point3& p : points)
        EXPECT_NEAR(plane.distance(p), 0.0, 1e-4);
    bool costLine = false;
    for (const auto& line : log.lines())
        if (line.logger == "morvane.lib.featuredetector.PlaneOptimizer" && line.level == "WARN" &&
            line.message.rfind("Current cost: ", 0) == 0)
            costLine = true;
    EXPECT_TRUE(costLine);
}

TEST(ExcludeAroundContact, CylinderAndConesBelowTheContact)
{
    struct Case
    {
        Triplet offset; // from the contact, direction (0, 0, 1)
        bool stays;
    };
    const Case cases[] = {
        {Triplet(7, 0, 0), false},    // inside the 46.99 / 6 cylinder
        {Triplet(8, 0, 0), true},     // just outside it
        {Triplet(0, 3, 30), false},   // above, still inside the cylinder
        {Triplet(9, 0, -5), true},    // about 29 degrees below
        {Triplet(8, 0, -9), false},   // about 48 degrees below
        {Triplet(20, 0, -17), false}, // under 45 degrees from the contact, over 30 from the point below
        {Triplet(20, 0, -14), true},
    };
    const Point3 contact(1, 2, 10);
    for (const Case& c : cases)
    {
        const std::vector<Point3> candidates = {contact, Point3(contact + c.offset)};
        std::vector<bool> mask(2, true);
        const int stayed = excludeAroundContact(Vector3(0, 0, 1), contact, candidates, mask);
        EXPECT_FALSE(mask[0]);
        EXPECT_EQ(mask[1], c.stays) << c.offset;
        EXPECT_EQ(stayed, c.stays ? 1 : 0) << c.offset;
    }
    // Cleared bits stay cleared and are not counted.
    const std::vector<Point3> far = {Point3(100, 0, 0), Point3(200, 0, 0)};
    std::vector<bool> mask = {false, true};
    EXPECT_EQ(excludeAroundContact(Vector3(0, 0, 1), contact, far, mask), 1);
    EXPECT_FALSE(mask[0]);
}

CObj3D pointCast(const std::vector<Point3>& points)
{
    CObj3D cast;
    for (const Point3& p : points)
        cast.addPoint(p);
    return cast;
}

CoordinateFrame farSite()
{
    return CoordinateFrame(Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1), Point3(-500, -500, -100));
}

TEST(ContactPlane, ThreeContactsGiveTheirPlaneAndHalfExtent)
{
    CObj3D cast = pointCast({Point3(0, 0, 10), Point3(10, 0, 10), Point3(0, 10, 10)});
    test::LogCapture log;
    test::CapturedStream out(1);
    double low = 1, high = 1;
    const CoordinateFrame frame = getContactPlane(cast, farSite(), true, Vector3(0, 0, 1), low, high);
    const std::string printed = out.finish();
    EXPECT_TRUE(frame.isValid());
    EXPECT_NEAR(frame.zAxis.z, 1.0, 1e-12);
    EXPECT_NEAR(frame.origin.x, 10.0 / 3.0, 1e-12);
    EXPECT_NEAR(frame.origin.y, 10.0 / 3.0, 1e-12);
    EXPECT_NEAR(frame.origin.z, 10.0, 1e-12);
    EXPECT_DOUBLE_EQ(low, -7.0710678118654755);
    EXPECT_DOUBLE_EQ(high, 7.0710678118654755);
    // x, y and the normal are right-handed unit axes in the plane.
    EXPECT_NEAR(frame.xAxis.dot(frame.zAxis), 0.0, 1e-12);
    EXPECT_NEAR(frame.xAxis.cross(frame.yAxis).dot(frame.zAxis), 1.0, 1e-12);
    EXPECT_NE(printed.find("fit plane: (0, 0, 1, -10)\n"), std::string::npos) << printed;
    EXPECT_TRUE(log.contains("Num remaining=2", "INFO"));
    EXPECT_TRUE(log.contains("Num remaining=0", "INFO"));
}

TEST(ContactPlane, FewerThanThreeContactsGiveTheZeroFrame)
{
    struct Case
    {
        std::vector<Point3> points;
        bool warns;
    };
    const Case cases[] = {
        {{}, false},
        {{Point3(0, 0, 10), Point3(10, 0, 10)}, true},
        // Equal cusps 7 mm apart make one contact with a lower point far off.
        {{Point3(0, 0, 10), Point3(7, 0, 10), Point3(40, 0, 9)}, true},
    };
    for (const Case& c : cases)
    {
        CObj3D cast = pointCast(c.points);
        test::LogCapture log;
        double low = 1, high = 1;
        const CoordinateFrame frame = getContactPlane(cast, farSite(), false, Vector3(0, 0, 1), low, high);
        EXPECT_FALSE(frame.isValid());
        EXPECT_EQ(frame.zAxis.length() + frame.xAxis.length() + Vector3(frame.origin).length(), 0.0);
        EXPECT_EQ(low, 0.0);
        EXPECT_EQ(high, 0.0);
        EXPECT_EQ(log.contains("could not find three contact points in getContactPlane()", "WARN"), c.warns);
    }
    // 8 mm apart the two cusps are two contacts: with a third the plane is found.
    CObj3D three = pointCast({Point3(0, 0, 10), Point3(8, 0, 10), Point3(40, 0, 10)});
    double low = 0, high = 0;
    EXPECT_TRUE(getContactPlane(three, farSite(), false, Vector3(0, 0, 1), low, high).isValid());
    EXPECT_DOUBLE_EQ(high, 20.0);
}

TEST(ContactPlane, FirstExclusionLiesHigherForAnteriorTeeth)
{
    // Three cusps far off and a low point 10 mm beside the site's axis: the first exclusion's cones
    // (from 0.5 inch up the site axis) clear it for an anterior tooth; from 0.35 inch it stays and
    // becomes a fourth contact.
    const std::vector<Point3> points = {Point3(60, 0, 20), Point3(80, 0, 20), Point3(60, 20, 20),
                                        Point3(10, 0, 1)};
    const CoordinateFrame site(Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1), Point3(0, 0, 0));
    struct Case
    {
        bool posterior;
        double high;
    };
    const Case cases[] = {{false, std::sqrt(800.0) / 2}, {true, std::sqrt(70.0 * 70.0 + 19.0 * 19.0) / 2}};
    for (const Case& c : cases)
    {
        CObj3D cast = pointCast(points);
        double low = 0, high = 0;
        EXPECT_TRUE(getContactPlane(cast, site, c.posterior, Vector3(0, 0, 1), low, high).isValid());
        EXPECT_NEAR(high, c.high, 1e-12) << c.posterior;
        EXPECT_NEAR(low, -c.high, 1e-12) << c.posterior;
    }
}

TEST(ContactPlane, RaisedPartAloneIsSearchedWhenLargeEnough)
{
    // A flat field at 0 with a square plateau at 6 mm: with a large plateau (> 200 vertices above
    // 3.302) the rim is no candidate and the plane rests on the plateau; a small plateau keeps the
    // whole field, whose far rim points join the contacts.
    struct Case
    {
        double plateauHalf;
        bool rimContacts;
    };
    const Case cases[] = {{8.0, false}, {3.0, true}};
    const CoordinateFrame flat = test::tiltedFrame(0.0);
    for (const Case& c : cases)
    {
        const double half = c.plateauHalf;
        CObj3D cast = test::heightField(
            flat, 40, 40, 1.0,
            [half](double x, double y) { return std::fabs(x) <= half && std::fabs(y) <= half ? 6.0 : 0.0; },
            false);
        double low = 0, high = 0;
        const CoordinateFrame frame = getContactPlane(cast, farSite(), true, Vector3(0, 0, 1), low, high);
        ASSERT_TRUE(frame.isValid());
        if (c.rimContacts)
        {
            EXPECT_GT(high, 20.0);
        }
        else
        {
            EXPECT_LT(high, half * std::sqrt(2.0) + 1e-9);
            EXPECT_NEAR(frame.origin.z, 6.0, 1e-6);
            EXPECT_NEAR(frame.zAxis.z, 1.0, 1e-9);
        }
    }
    // A flat field keeps every vertex as a candidate and lies in its own plane.
    CObj3D field = test::heightField(
        flat, 20, 20, 1.0, [](double, double) { return 0.0; }, false);
    double low = 0, high = 0;
    const CoordinateFrame frame = getContactPlane(field, farSite(), true, Vector3(0, 0, 1), low, high);
    ASSERT_TRUE(frame.isValid());
    EXPECT_NEAR(frame.origin.z, 0.0, 1e-9);
    EXPECT_NEAR(std::fabs(frame.zAxis.z), 1.0, 1e-9);
    EXPECT_GT(high, 20.0);
}

} // namespace
} // namespace KTV
