/*
 * Checks the parts from which a surface of revolution is made: the rotation about an axis, the
 * bounds of the profile points, the reversal of a path, and the constructor's check of the
 * profile. Profiles are given as points with x as the distance from the axis, which is why a
 * negative x is refused. Most expectations are exact; only the rotations allow for rounding.
 */
#include "kvtmesh/SurfaceOfRevolution.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

namespace
{

using Generatrix = kvt::SurfaceOfRevolution<float>::Generatrix;

// Lets the tests write points as a braced list; the false leaves the path open, without a segment
// from the last point to the first.
Generatrix OpenGeneratrix(std::initializer_list<Eigen::Vector2f> i_points)
{
    return Generatrix::FromPoints(std::vector<Eigen::Vector2f>(i_points), false);
}

TEST(RotationAboutAxis, AgreesWithTheLandedRotationAndKeepsTheAxis)
{
    struct Case
    {
        Eigen::Vector3d axis;
        double angle;
    };
    // The axes all have unit length, such as (1, 2, -2) / 3 with sqrt(1 + 4 + 4) / 3 = 1. The
    // angles include a negative one and one above 90 degrees.
    const Case cases[] = {
        {Eigen::Vector3d::UnitZ(), M_PI / 2.0},
        {Eigen::Vector3d::UnitX(), 0.3},
        {Eigen::Vector3d(1.0, 2.0, -2.0) / 3.0, 2.1},
        {Eigen::Vector3d(0.0, -0.6, 0.8), -1.4},
    };
    for (const Case& c : cases)
    {
        const kvt::AffineTransform<double> rotation =
            kvt::RotationAboutAxis(c.axis.x(), c.axis.y(), c.axis.z(), c.angle);
        const kvt::AffineTransform<double> expected =
            kvt::AffineTransform<double>::CreateRotation(c.axis, c.angle);
        EXPECT_TRUE(rotation.GetMatrix().isApprox(expected.GetMatrix(), 1e-12)) << c.angle;
        // Points on the axis must stay where they are. The determinant of 1 then rules out scaling
        // and mirroring, and the last column rules out a translation.
        EXPECT_TRUE(rotation.TransformPoint(2.0 * c.axis).isApprox(2.0 * c.axis, 1e-12));
        EXPECT_NEAR(rotation.GetMatrix().topLeftCorner(3, 3).determinant(), 1.0, 1e-12);
        EXPECT_TRUE(rotation.GetMatrix().col(3).isApprox(Eigen::Vector4d(0, 0, 0, 1)));
        ASSERT_TRUE(rotation.HasInverse());
    }
    // Fixes the sense of rotation by a known result, a quarter turn about z taking x to y. The
    // comparison above would not notice if both functions turned the wrong way.
    const kvt::AffineTransform<double> quarter = kvt::RotationAboutAxis(0.0, 0.0, 1.0, M_PI / 2.0);
    EXPECT_TRUE(quarter.TransformPoint(Eigen::Vector3d::UnitX()).isApprox(Eigen::Vector3d::UnitY(), 1e-12));
}

TEST(GeneratrixBounds, SpansThePointsAndIsEmptyWithoutThem)
{
    const kvt::Rect<2, float> none = kvt::GeneratrixBounds({});
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_EQ(none.GetOrigin(), Eigen::Vector2f(0.0f, 0.0f));
    // Size -1 marks the empty rectangle and keeps it apart from the bounds of a single point,
    // whose size is 0.
    EXPECT_EQ(none.GetSize(), Eigen::Vector2f(-1.0f, -1.0f));

    const Generatrix one = OpenGeneratrix({{2.0f, 3.0f}});
    const kvt::Rect<2, float> point = kvt::GeneratrixBounds(one.GetVertices());
    EXPECT_EQ(point.GetOrigin(), Eigen::Vector2f(2.0f, 3.0f));
    EXPECT_EQ(point.GetSize(), Eigen::Vector2f(0.0f, 0.0f));

    const Generatrix profile = OpenGeneratrix({{1.0f, 4.0f}, {3.0f, -2.0f}, {0.5f, 1.0f}});
    const kvt::Rect<2, float> bounds = kvt::GeneratrixBounds(profile.GetVertices());
    // The lowest x and the lowest y come from different points. The size follows as 3 - 0.5 = 2.5
    // and 4 - (-2) = 6.
    EXPECT_EQ(bounds.GetOrigin(), Eigen::Vector2f(0.5f, -2.0f));
    EXPECT_EQ(bounds.GetSize(), Eigen::Vector2f(2.5f, 6.0f));
}

TEST(ReverseGeneratrix, RunsThePathBackwards)
{
    using Segments = std::vector<std::pair<unsigned int, unsigned int>>;
    // Both the order of the segments and the two ends of each must be swapped. Doing only one
    // would break the chain in which every segment starts where the one before it ended.
    const std::pair<Segments, Segments> cases[] = {
        {{}, {}},
        {{{0, 1}}, {{1, 0}}},
        {{{0, 1}, {1, 2}, {2, 3}}, {{3, 2}, {2, 1}, {1, 0}}},
        {{{0, 1}, {1, 2}, {2, 3}, {3, 0}}, {{0, 3}, {3, 2}, {2, 1}, {1, 0}}},
    };
    for (const auto& [input, expected] : cases)
    {
        Segments segments = input;
        kvt::ReverseGeneratrix(segments);
        EXPECT_EQ(segments, expected);
        // Reversing twice must restore the input.
        kvt::ReverseGeneratrix(segments);
        EXPECT_EQ(segments, input);
    }
}

TEST(SurfaceOfRevolution, RefusesAGeneratrixReachingBelowTheAxis)
{
    const kvt::AffineTransform<double> lift =
        kvt::AffineTransform<double>::CreateTranslation({0.0, 0.0, 5.0});
    try
    {
        // There is no tolerance at the axis: even -0.001 is refused.
        kvt::SurfaceOfRevolution<float>(OpenGeneratrix({{1.0f, 0.0f}, {-0.001f, 1.0f}}), lift);
        FAIL() << "a point with x < 0 was accepted";
    }
    catch (const std::invalid_argument& error)
    {
        EXPECT_EQ(std::string(error.what()), "The generatrix can't have points with x < 0.");
    }

    // Points with x exactly 0 are allowed, since solid bodies need their profile to reach the
    // axis.
    const kvt::SurfaceOfRevolution<float> touching(
        Generatrix::FromPoints(std::vector<Eigen::Vector2f>{{0.0f, 0.0f}, {2.0f, 0.0f}, {0.0f, 3.0f}}, true),
        lift);
    EXPECT_TRUE(touching.GetGeneratrix().IsClosed());
    // Closing the outline makes the path one entry longer than its three points.
    EXPECT_EQ(touching.GetGeneratrix().GetPath().size(), 4u);
    EXPECT_EQ(touching.GetTransform().GetMatrix(), lift.GetMatrix());

    // A generatrix without points has none below the axis and is accepted.
    EXPECT_NO_THROW(kvt::SurfaceOfRevolution<float>(Generatrix(), kvt::AffineTransform<double>()));
}

} // namespace
