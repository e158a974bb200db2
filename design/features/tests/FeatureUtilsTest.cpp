/*
 * Exercises the free helper functions behind feature detection: reading close-point files, writing
 * point files, and building frames from point clouds and arches. File tests write into a temporary
 * settings folder and read the result back, while log capture and stdout capture expose messages
 * that the return values don't show. Numeric tests use shapes whose answer is known by hand, or
 * compute it again by a second route. Signs of computed axes are left open where an eigenvector
 * may point either way.
 */
#include "design/features/FeatureUtils.h"
#include "design/features/FeatureArch.h"
#include "design/features/PrincipalAxes.h"
#include "geometry/vocabulary/CoordinateFrame.h"

#include "design/features/tests/DataRoot.h"
#include "geometry/vocabulary/PointVector.h"

#include <Eigen/Eigenvalues>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace
{

using namespace KTV;
using KTV::test::LogCapture;
using KTV::test::SettingsTempFolder;

// A file that can't be opened gives an empty list, just as an empty file does, so an empty result
// alone doesn't prove that the file exists.
std::vector<std::string> lines(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

TEST(ClosePoints, FileTable)
{
    KTV::test::DataRoot root;
    // The folder belongs to root, so root has to outlive this reference.
    const SettingsTempFolder& folder = root.folder;
    auto range = [](int from, int to)
    {
        std::vector<int> v;
        for (int i = from; i <= to; ++i)
            v.push_back(i);
        return v;
    };
    // The value 12 occurs twice in this list, at the front and again between 11 and 13, which
    // makes twenty values. The table therefore pins the order of the result as well as its
    // contents.
    std::vector<int> twelveFirst = {12};
    for (int i : range(3, 21))
        twelveFirst.push_back(i);
    // A number n in the file stands for the ten values n to n + 9: 5 gives 5 to 14, and 3 with 12
    // gives 3 to 21 with the shared 12 kept once. 3.9 counts as 3, while -4, inf and 1e300 add
    // nothing. Text that isn't a number ends the reading, so the 40 after "garbage" is lost.
    const struct
    {
        const char* content;
        std::vector<int> expected;
    } cases[] = {
        {"12 3", twelveFirst},
        {"3\n12\n", range(3, 21)},
        {"3.9 -4 inf 1e300 12", range(3, 21)},
        {"5 garbage 40", range(5, 14)},
    };
    for (const auto& c : cases)
    {
        folder.write("models/77/77-va.txt", c.content);
        // The -1 must be gone afterwards, which shows that a successful load replaces the old
        // contents instead of appending.
        std::vector<int> out = {-1};
        EXPECT_TRUE(loadUpperClosePoints(77, out)) << c.content;
        EXPECT_EQ(out, c.expected) << c.content;
    }

    LogCapture log("morvane.lib.featuredetector.featureutils");
    std::vector<int> untouched = {42};
    // Case 78 has a file holding only white space and case 79 has no file. The two failures are
    // told apart by log level, and both must leave the caller's vector as it was.
    folder.write("models/78/78-va.txt", " \n");
    EXPECT_FALSE(loadUpperClosePoints(78, untouched));
    EXPECT_FALSE(loadUpperClosePoints(79, untouched));
    EXPECT_EQ(untouched, std::vector<int>{42});
    ASSERT_EQ(log.events().size(), 2u);
    EXPECT_EQ(log.events()[0].level, "ERROR");
    EXPECT_EQ(log.events()[0].message, "No data in 78-va.txt");
    EXPECT_EQ(log.events()[1].level, "WARN");
    EXPECT_EQ(log.events()[1].message, "cannot open file in loadUpperClosePoints()");
}

TEST(PointFiles, FrameAxesAndPoints)
{
    SettingsTempFolder folder;
    writeFrameAxes(folder.file("axes.txt"), Point3(1, 2, 3), Vector3(1, 0, 0), Vector3(0, 1, 0),
                   Vector3(0, 0, 1), 1.0);
    const auto axes = lines(folder.file("axes.txt"));
    // The checked lines fit a step of 0.03 at scale 1.0: index 9 lies 9 x 0.03 = 0.27 along z,
    // index 10 is back at the origin, and indices 22 and 23 lie 6 x 0.03 = 0.18 along x and y.
    ASSERT_EQ(axes.size(), 24u);
    EXPECT_EQ(axes[0], "1.000 2.000 3.000");
    EXPECT_EQ(axes[9], "1.000 2.000 3.270");
    EXPECT_EQ(axes[10], "1.000 2.000 3.000");
    EXPECT_EQ(axes[22], "1.180 2.000 3.000");
    EXPECT_EQ(axes[23], "1.000 2.180 3.000");
    writeFrameAxes(folder.file("none.txt"), CoordinateFrame(), 0.0);
    EXPECT_TRUE(lines(folder.file("none.txt")).empty());

    writePointFile(folder.file("one.txt"), Point3(-1.23456, 0, 1e6));
    // Coordinates are written with three fixed decimals, so -1.23456 rounds to -1.235 and 1e6
    // appears without an exponent.
    EXPECT_EQ(lines(folder.file("one.txt")), std::vector<std::string>{"-1.235 0.000 1000000.000"});
    writePointFile(folder.file("list.txt"),
                   PointVector(std::vector<Point3>{Point3(1, 1, 1), Point3(2, 2, 2)}));
    EXPECT_EQ(lines(folder.file("list.txt")).size(), 2u);
    // The writer doesn't create the absent directory; the call returns normally and leaves no file
    // behind.
    writePointFile(folder.file("missing/x.txt"), std::vector<Point3>{Point3()});
    EXPECT_FALSE(pathExists(folder.file("missing/x.txt")));
    EXPECT_TRUE(pathExists(folder.path()));
    EXPECT_TRUE(pathExists(folder.file("one.txt")));

    double lo = 0, hi = 0;
    // With no points, lo receives a huge starting value instead of keeping the caller's 0.
    getProjectionRange({}, Point3(), Vector3(1, 0, 0), lo, hi);
    EXPECT_EQ(lo, 3.4028234663852886e38);
    // The direction isn't normalised, so the range grows with its length. Relative to the origin
    // at x = 1 the points lie at 0, -3 and 3, and the direction of length 2 turns these into 0, -6
    // and 6.
    getProjectionRange({Point3(1, 5, 0), Point3(-2, 0, 0), Point3(4, 1, 1)}, Point3(1, 0, 0),
                       Vector3(2, 0, 0), lo, hi);
    EXPECT_EQ(lo, -6.0);
    EXPECT_EQ(hi, 6.0);
}

TEST(FrameTransform, MapsTheAxesOfOneFrameOntoTheOther)
{
    CoordinateFrame world;
    world.origin = Point3(1, 2, 3);
    const Vector3 qx = Vector3(1, 1, 0).getNormalized();
    const Vector3 qz(0, 0, 1);
    // Taking y as z cross x gives (-1, 1, 0) normalised and keeps the frame right-handed, so a
    // pure rotation plus a shift can connect it to world.
    CoordinateFrame q(qx, qz.cross(qx), qz, Point3(-4, 0, 2));
    // Running both ways catches a transform that is right only when its source frame has the
    // standard axes.
    for (bool forward : {true, false})
    {
        const CoordinateFrame& from = forward ? world : q;
        const CoordinateFrame& to = forward ? q : world;
        XForm m;
        buildFrameTransform(m, from, to);
        EXPECT_LT(m.transformPoint(from.origin).distance(to.origin), 1e-12);
        const Vector3 fromAxes[3] = {from.xAxis, from.yAxis, from.zAxis};
        const Vector3 toAxes[3] = {to.xAxis, to.yAxis, to.zAxis};
        for (int a = 0; a < 3; ++a)
            EXPECT_LT(Vector3(m.rotate(fromAxes[a]) - toAxes[a]).length(), 1e-12) << forward << a;
    }
}

TEST(PrincipalAxes, AgreeWithEigensSelfAdjointSolver)
{
    std::vector<Point3> points;
    // The grid has 21 x 3 points. Its squared spread is 2310 along x, 42 along y and 0 along z,
    // which fixes the order of the three axes.
    for (int i = -10; i <= 10; ++i)
        for (int j = -1; j <= 1; ++j)
            points.emplace_back(i, j, 0.0);
    points.emplace_back(0.3, 0.2, 0.0);
    Point3 centroid;
    Vector3 a1, a2, a3;
    getPrincipalAxes(points, centroid, a1, a2, a3);
    // The one extra point tilts the axes a little.
    EXPECT_NEAR(std::fabs(a1.x), 1.0, 1e-6);
    EXPECT_NEAR(std::fabs(a2.y), 1.0, 1e-6);
    EXPECT_NEAR(std::fabs(a3.z), 1.0, 1e-12);
    // Single signs are free, but the three axes together must form a right-handed set.
    EXPECT_GT(a1.cross(a2).dot(a3), 0.99);

    // Second route: Eigen's symmetric solver on the same scatter matrix (ascending order).
    Eigen::Matrix3d scatter = Eigen::Matrix3d::Zero();
    for (const Point3& p : points)
    {
        const Eigen::Vector3d d(p.x - centroid.x, p.y - centroid.y, p.z - centroid.z);
        scatter += d * d.transpose();
    }
    // The grid sums to zero, so the centroid comes from the extra point alone: 0.3 / 64.
    EXPECT_NEAR(centroid.x, 0.3 / points.size(), 1e-15);
    Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> solver(scatter);
    const Vector3 ours[3] = {a1, a2, a3};
    for (int k = 0; k < 3; ++k)
    {
        // Column 2 belongs to the largest eigenvalue, so 2 - k pairs it with a1 and runs down to
        // a3.
        const Eigen::Vector3d v = solver.eigenvectors().col(2 - k);
        EXPECT_NEAR(std::fabs(v.dot(Eigen::Vector3d(ours[k].x, ours[k].y, ours[k].z))), 1.0, 1e-9) << k;
    }

    getPrincipalAxes({}, centroid, a1, a2, a3);
    EXPECT_EQ(centroid, Point3(0, 0, 0));
    EXPECT_EQ(a1.length() + a2.length() + a3.length(), 0.0);
}

TEST(PrincipalAxes, PointThatIsNotFiniteGivesZeroCentroidAndAxes)
{
    for (const double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL})
    {
        std::vector<Point3> points = {Point3(1, 0, 0), Point3(0, 1, 0), Point3(0, 0, 1), Point3(2, 3, 1)};
        points.emplace_back(bad, 0.0, 1.0);
        // The outputs start out nonzero so that the zeros checked below must have been written by
        // the call.
        Point3 centroid(5, 5, 5);
        Vector3 a1(1, 0, 0), a2(0, 1, 0), a3(0, 0, 1);
        getPrincipalAxes(points, centroid, a1, a2, a3);
        EXPECT_EQ(centroid, Point3(0, 0, 0)) << bad;
        EXPECT_EQ(a1.length() + a2.length() + a3.length(), 0.0) << bad;
        // The frame built on it is rejected instead of carrying NaN axes.
        const CoordinateFrame frame(a1, a2, a3, centroid);
        EXPECT_FALSE(frame.isValid()) << bad;
    }
}

// The reference point sits at the centroid of the samples, so it does not turn the frame.
FeatureArch archFrom(double startX, double endX, double height)
{
    std::vector<Point3> points;
    for (int i = 0; i < 20; ++i)
    {
        // Dividing by 19 makes i = 0 and i = 19 hit both ends exactly. A startX above endX yields
        // the same arch traversed backwards.
        const double x = startX + (endX - startX) * i / 19.0;
        // The height rises by 0.001 x 400 = 0.4 at the ends, so the samples are not quite flat and
        // the upward axis comes only close to z.
        points.emplace_back(x, 30.0 - 0.06 * x * x, height + 0.001 * x * x);
    }
    FeatureArch arch = FeatureArch::fromFilePoints(points);
    arch.referencePoint = PointVector(arch.points).getCentroid();
    return arch;
}

TEST(ArchFrame, RotatesAnArchThatRunsAgainstItsFirstAxisAndStaysRightHanded)
{
    for (bool reversed : {false, true})
    {
        const FeatureArch arch = reversed ? archFrom(20, -20, 1) : archFrom(-20, 20, 1);
        CoordinateFrame frame;
        // The function reports its flips and rotations on stdout, so capturing is the way to see
        // which branch ran. GetCapturedStdout has to follow before the next capture starts.
        testing::internal::CaptureStdout();
        arch2upperPlane(frame, arch);
        const std::string out = testing::internal::GetCapturedStdout();
        // Whatever sign LAPACK gives the first axis, x ends up from the start towards the end.
        Point3 p0, p1;
        arch.evaluate(0.0, p0);
        arch.evaluate(1.0, p1);
        EXPECT_GT(frame.xAxis.dot(Vector3(p1 - p0)), 0.0) << reversed;
        EXPECT_GT(frame.zAxis.z, 0.99);
        EXPECT_NEAR(frame.xAxis.cross(frame.yAxis).dot(frame.zAxis), 1.0, 1e-9);
        for (const char* line :
             {"FLIP1 in arch2upperPlane\n", "ROTATE in arch2upperPlane\n", "FLIP2 in arch2upperPlane\n"})
        {
            const auto at = out.find(line);
            if (at != std::string::npos)
            {
                EXPECT_EQ(out.find(line, at + 1), std::string::npos) << "each line at most once";
            }
        }
    }
    // The two directions disagree in their first axis, so exactly one of them rotates.
    int rotations = 0;
    for (bool reversed : {false, true})
    {
        CoordinateFrame frame;
        testing::internal::CaptureStdout();
        arch2upperPlane(frame, reversed ? archFrom(20, -20, 1) : archFrom(-20, 20, 1));
        // Which direction rotates depends on the sign the solver picks, so only the sum over both
        // runs is fixed.
        rotations +=
            testing::internal::GetCapturedStdout().find("ROTATE in arch2upperPlane\n") != std::string::npos;
    }
    EXPECT_EQ(rotations, 1);
}

TEST(ArchFrame, ReferencePointTurnsYAwayFromIt)
{
    FeatureArch arch = archFrom(-20, 20, 1);
    // The point lies beyond the apex at (0, 30, 1) on the +y side, so y has to point towards -y.
    arch.referencePoint = Point3(0, 60, 1);
    CoordinateFrame frame;
    testing::internal::CaptureStdout();
    arch2upperPlane(frame, arch);
    testing::internal::GetCapturedStdout();
    EXPECT_LT(frame.yAxis.y, -0.99);
    EXPECT_NEAR(frame.xAxis.dot(frame.yAxis), 0.0, 1e-9);
}

} // namespace
