/*
 * Checks how a side profile of seven points gives a point at a wanted depth, how that point then
 * sets the height, width and radius of an abutment side, and how the root surface takes over an
 * abutment's transform. The first three tests call free functions on plain points and need no
 * component tree; the last one builds a case with one tooth unit and runs recomputeModels. Depth
 * is the negated y coordinate, and the profiles lie in the plane z = 0.
 */
#include "components/abutments/ToothRootSurfaceComp.h"
#include "components/abutments/tests/AbutmentFixtures.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "services/Session.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

using KTV::Point3;

// A side profile Q0 to Q6 in the model frame: Q1 at depth 0.5, Q2 at 1, Q4 at 2, Q5 (the margin) at 4.
const std::vector<Point3> kRootProfile = {{2.0, 0.0, 0.0},  {2.0, -0.5, 0.0}, {2.2, -1.0, 0.0},
                                          {2.5, -1.5, 0.0}, {3.0, -2.0, 0.0}, {3.5, -4.0, 0.0},
                                          {3.2, -1.2, 0.0}};

// Compares axis by axis with a tolerance, because interpolation and square roots leave rounding
// differences that an exact comparison would report.
void expectPoint(const Point3& actual, const Point3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-12);
    EXPECT_NEAR(actual.y, expected.y, 1e-12);
    EXPECT_NEAR(actual.z, expected.z, 1e-12);
}

// Between two profile points the result is interpolated linearly by depth. Depth 3 lies halfway
// between Q4 at 2 and Q5 at 4, so x is the mean of 3.0 and 3.5, which is 3.25.
TEST(ToothRootPoints, SidePointAtTheMarginDepthClampedToTheProfile)
{
    struct Row
    {
        const char* name;
        double depth;
        Point3 expected;
    };
    const Row rows[] = {
        {"above the profile: Q1", 0.2, {2.0, -0.5, 0.0}},
        {"below the profile: Q5", 5.0, {3.5, -4.0, 0.0}},
        {"between Q4 and Q5", 3.0, {3.25, -3.0, 0.0}},
        {"between Q2 and Q4 without an arc", 1.5, {2.6, -1.5, 0.0}},
        {"between Q1 and Q2", 0.75, {2.1, -0.75, 0.0}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The arc size 0.0 keeps the stretch from Q2 to Q4 straight, so depth 1.5 gives x = (2.2 +
        // 3.0) / 2 = 2.6.
        expectPoint(KTV::detail::rootPointOnProfile(kRootProfile, 0.0, row.depth), row.expected);
    }
}

TEST(ToothRootPoints, FilletArcPointAtDepth)
{
    // Q2 (2, -1, 0) and Q4 straight below it; the fillet circle about Q6 (3, -1, 0) through Q2.
    const Point3 q2(2.0, -1.0, 0.0), q4(2.0, -3.0, 0.0), q6(3.0, -1.0, 0.0);
    // The circle has radius 1 and the line at depth 1.5 runs 0.5 below its centre, so the
    // crossings lie sqrt(1 - 0.25), about 0.866, to either side: x is about 2.134 or 3.866.
    const double half = std::sqrt(0.75);
    // Q3 nearer the axis than Q6: the intersection nearer the axis, else the farther one.
    expectPoint(KTV::detail::arcPointAtDepth(q2, Point3(2.3, -2.0, 0.0), q4, q6, 1.5),
                Point3(3.0 - half, -1.5, 0.0));
    expectPoint(KTV::detail::arcPointAtDepth(q2, Point3(3.5, -2.0, 0.0), q4, q6, 1.5),
                Point3(3.0 + half, -1.5, 0.0));
    // The depth line misses the circle: Q2.
    expectPoint(KTV::detail::arcPointAtDepth(q2, Point3(2.3, -2.0, 0.0), q4, q6, 3.0), q2);
    // With an arc size above 0.01 the profile point between Q2 and Q4 follows the arc.
    std::vector<Point3> profile = {
        {2.0, 0.0, 0.0}, {2.0, -0.5, 0.0}, q2, {2.3, -2.0, 0.0}, q4, {2.5, -4.0, 0.0}, q6};
    expectPoint(KTV::detail::rootPointOnProfile(profile, 0.5, 1.5), Point3(3.0 - half, -1.5, 0.0));
}

TEST(ToothRootPoints, AbutmentSideFromTheRootPoint)
{
    // This height and width occur in no other row, which shows whether the function handed them
    // back or computed new ones.
    const KTV::detail::RootSide start{1.1, 2.7, 0.4};
    struct Row
    {
        const char* name;
        Point3 root;
        double lambda;
        KTV::detail::RootSide expected;
    };
    std::vector<Point3> touching = kRootProfile;
    // Putting Q6 on Q2 makes the fillet point coincide with Q2, so the third row expects Q2's own
    // values: width 2.2 and height 1.0 - 0.5 = 0.5 below Q1.
    touching[6] = touching[2];
    // Unit vector from Q2 towards Q3; half a unit along it lands at about (2.457, -1.429), hence a
    // height near 0.929 and a width near 2.457.
    const KTV::Vector3 u(0.3 / std::hypot(0.3, 0.5), -0.5 / std::hypot(0.3, 0.5), 0.0);
    const Point3 moved(2.2 + 0.5 * u.x, -1.0 + 0.5 * u.y, 0.0);
    const Row rows[] = {
        {"below Q4: the root surface's own values", {3.2, -3.0, 0.0}, 0.75, start},
        {"at or above Q2: onto Q1", {2.1, -0.8, 0.0}, 0.75, {0.0, 2.0, 0.0}},
        {"between: the fillet point within the allowed depth", {2.6, -1.5, 0.0}, 0.75, {0.5, 2.2, 0.4}},
        // Allowed depth 0.5 + 0.25 x 1 = 0.75 < 1: the point moves along Q2-Q3 by min(0.25 / 0.1, 0.5).
        {"between, beyond the allowed depth",
         {2.6, -1.5, 0.0},
         0.25,
         {-0.5 - moved.y, std::hypot(moved.x, moved.z), 0.4}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const KTV::detail::RootSide side =
            KTV::detail::emergenceFromRoot(touching, row.root, start, row.lambda);
        EXPECT_NEAR(side.height, row.expected.height, 1e-12);
        EXPECT_NEAR(side.width, row.expected.width, 1e-12);
        EXPECT_NEAR(side.radius, row.expected.radius, 1e-12);
    }
}

TEST(ToothRootSurface, FollowsTheAbutmentsAnglesButNotItsCentres)
{
    KTV::Session::reset();
    KTV::QuorvaneCaseComp root{brandel::CaseId(7), 0};
    KTV::ToothUnitComp* unit = nullptr;
    KTV::test::TestAbutment* abutment = KTV::test::addAbutmentUnit(root, 14, false, &unit);
    auto* surface = new KTV::ToothRootSurfaceComp("ToothRootSurface", brandel::CaseId(7), 14);
    unit->addChild(surface);
    KTV::TransformParameters& q = *abutment->getTransformParameters();
    // The centres get values other than zero so that copying them by mistake would show in the
    // checks below.
    q.setAngleFl(84.0);
    q.setAngleMd(97.0);
    q.setHexRotation(30.0);
    q.setCenterFl(0.4);
    q.setCenterMd(-0.3);
    surface->recomputeModels();
    const KTV::TransformParameters& own = *surface->getTransformParameters();
    EXPECT_EQ(own.getAngleFl(), 84.0);
    EXPECT_EQ(own.getAngleMd(), 97.0);
    EXPECT_EQ(own.getHexRotation(), 30.0);
    EXPECT_EQ(own.getCenterFl(), 0.0);
    EXPECT_EQ(own.getCenterMd(), 0.0);
    // Compares addresses: the root margin has to refer to the surface's own parameters, not to a
    // copy or to the abutment's.
    EXPECT_EQ(surface->getRootMargin().getTransformSource(), surface->getTransformParameters());

    KTV::TransformParameters other;
    other.setCenterFl(1.5);
    // Unlike recomputeModels, setting the parameters directly does take over the centre, and it
    // does not count as a modification since loading.
    surface->setTransformParameters(other);
    EXPECT_EQ(surface->getTransformParameters()->getCenterFl(), 1.5);
    EXPECT_FALSE(surface->parametersModifiedSinceLoading());
    EXPECT_TRUE(surface->isA(9407));
}

} // namespace
