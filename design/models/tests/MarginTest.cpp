/*
 * Checks the geometry of a Margin: a closed contour built from a MarginParameters record and
 * addressed by an angle that is 0 at facial, 0.5 at right, -0.5 at left and -1 at lingual. Most
 * tests copy a record into a Fixture, let a getter or update() rebuild the stale margin, then
 * compare named points, sampled points and direct evaluations with each other or with numbers
 * worked out from the record. Heights appear as negative y and half widths as x or z. Other tests
 * feed hand-made points to the free functions for normals, validation, fitting and landmark
 * spacing. Error paths are observed through captured log messages.
 */
#include "design/models/Margin.h"

#include "data/records/TransformParameters.h"
#include "geometry/tests/LogCapture.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/Plane4.h"
#include "services/Config.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{

using KTV::Margin;
using KTV::MarginParameters;
using KTV::Point3;
using KTV::Vector3;

// A margin of 100 points over params (copied), without a transform source.
struct Fixture
{
    // The record is assigned after the margin is constructed and nothing is computed here. A test
    // may therefore still change fields such as ellipseRotation or set a transform source before
    // the first getter or update() builds the geometry.
    explicit Fixture(const MarginParameters& params, bool elliptic = false, int count = 100) : margin(count)
    {
        margin.parameters = params;
        margin.elliptic = elliptic;
    }
    Margin margin;
};

// The four heights differ and the papillae lie off the quarter points, so a swapped side or a lost
// sign gives a wrong number. The left papilla ends up at angle -0.45, the right one at 0.55 and
// the facial location at 0.05.
MarginParameters papillaMargin()
{
    MarginParameters p;
    p.setHeightFacial(1.5);
    p.setHeightLingual(2.5);
    p.setHeightLeft(3.2);
    p.setHeightRight(3.0);
    p.setWidthFl(8.0);
    p.setWidthMd(6.5);
    p.setLocFacial(0.05);
    p.getLeftPapilla().setLoc(0.45);
    p.getRightPapilla().setLoc(0.55);
    return p;
}

// Passes a default XForm, so the points come back in the margin's own frame and can be compared
// directly with computePointAtAngle. The call also brings the margin up to date, which is why
// several tests make it before they evaluate single angles.
std::vector<Point3> marginPoints(Margin& margin)
{
    std::vector<Point3> points;
    margin.getMarginPoints(points, KTV::XForm());
    return points;
}

void expectNear(const Point3& a, const Point3& b, double tolerance)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(MarginModel, DefaultContourIsSymmetricAndStartsFacial)
{
    // The default record gives a contour 7 wide both ways, so the facial point is at z = -7/2 =
    // -3.5 and the right point at x = 3.5.
    Fixture f{MarginParameters()};
    const Point3 facial = f.margin.getFacialPoint();
    EXPECT_NEAR(facial.x, 0.0, 1e-9);
    EXPECT_NEAR(facial.z, -3.5, 1e-9);
    EXPECT_NEAR(facial.y, -1.9, 1e-9);
    EXPECT_TRUE(f.margin.valid);

    // With 100 points the angle advances by 2/100 = 0.02. Index 25 is therefore 0.5 (right), index
    // 50 is the lingual seam, stored as -1 and not +1, and index 75 is -0.5 (left).
    const std::vector<Point3> points = marginPoints(f.margin);
    ASSERT_EQ(points.size(), 100u);
    ASSERT_EQ(f.margin.pointAngles.size(), 100u);
    expectNear(points.front(), facial, 1e-9);
    EXPECT_DOUBLE_EQ(f.margin.pointAngles.front(), 0.0);
    // Facial first, then right (x > 0), lingual, left (x < 0); +-1 only once.
    EXPECT_GT(points[25].x, 0.0);
    EXPECT_LT(points[75].x, 0.0);
    EXPECT_DOUBLE_EQ(f.margin.pointAngles[50], -1.0);
    // Stops at index 49 because the angles are not monotonic over the whole list: they climb from
    // 0 to 0.98 and then jump to -1.0 at index 50.
    for (std::size_t i = 1; i < 50; ++i)
        EXPECT_GT(f.margin.pointAngles[i], f.margin.pointAngles[i - 1]);
    for (double a : f.margin.pointAngles)
        EXPECT_NE(a, 1.0);

    // Mirror symmetry: the point at a and at -a have opposite x and equal z.
    for (double a : {0.1, 0.3, 0.5, 0.7, 0.9})
    {
        const Point3 r = f.margin.computePointAtAngle(a);
        const Point3 l = f.margin.computePointAtAngle(-a);
        EXPECT_NEAR(r.x, -l.x, 1e-9) << a;
        EXPECT_NEAR(r.z, l.z, 1e-9) << a;
    }
    const Point3 right = f.margin.getRightPoint();
    EXPECT_NEAR(right.x, 3.5, 1e-6);
    EXPECT_NEAR(f.margin.getLingualPoint().z, 3.5, 1e-9);
}

TEST(MarginModel, MarginPointsAgreeWithPointAtAngle)
{
    Fixture f{papillaMargin()};
    // Sampling fills both the points and pointAngles, and the two lists are parallel. Evaluating
    // each stored angle on its own must land on the sampled point, which ties the bulk path to the
    // single-point path.
    const std::vector<Point3> points = marginPoints(f.margin);
    ASSERT_EQ(points.size(), f.margin.pointAngles.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        expectNear(points[i], f.margin.computePointAtAngle(f.margin.pointAngles[i]), 1e-9);

    // Named points sit at their angles.
    expectNear(f.margin.getLeftPapillaPoint(), f.margin.computePointAtAngle(-0.45), 1e-12);
    expectNear(f.margin.getRightPapillaPoint(), f.margin.computePointAtAngle(0.55), 1e-12);
    expectNear(f.margin.getFacialLocationPoint(), f.margin.computePointAtAngle(0.05), 1e-12);
    // The papilla heights come from the profile: the papilla tops are the side heights.
    EXPECT_NEAR(f.margin.getLeftPapillaPoint().y, -3.2, 0.05);
    // The tolerance is loose because the profile is a spline through samples: its value at the
    // papilla angle only comes close to the side height, while the comparisons above use the same
    // evaluation on both sides.
    EXPECT_NEAR(f.margin.getRightPapillaPoint().y, -3.0, 0.05);

    // Transformed getters apply the matrix to the named points.
    KTV::Transformer t;
    KTV::makePoiTransform(1.0, -2.0, 100.0, 85.0, t);
    const KTV::XForm m(t);
    expectNear(f.margin.getTransformedFacialPoint(m), m.transformPoint(f.margin.getFacialPoint()), 1e-12);
    expectNear(f.margin.getTransformedLeftPoint(m), m.transformPoint(f.margin.getLeftPoint()), 1e-12);
    expectNear(f.margin.getTransformedLingualPoint(m), m.transformPoint(f.margin.getLingualPoint()), 1e-12);
    expectNear(f.margin.getTransformedRightPoint(m), m.transformPoint(f.margin.getRightPoint()), 1e-12);
    // The matrix must be applied after sampling. A transformed list is the plain list moved point
    // by point, with the same count and order, so index 17 refers to the same margin point in
    // both.
    std::vector<Point3> moved;
    f.margin.getMarginPoints(moved, m);
    ASSERT_EQ(moved.size(), points.size());
    expectNear(moved[17], m.transformPoint(points[17]), 1e-12);

    // Extreme points, centroid, lowest and highest point against the list.
    Point3 low, high;
    f.margin.getLowestAndHighestPoints(low, high);
    Point3 centroid(0.0, 0.0, 0.0);
    // The x limits may start at 0 because the contour has points on both sides of the axis. The y
    // limits may not: all heights are negative y here, so a maximum starting at 0 would never
    // move.
    double minX = 0.0, maxX = 0.0, minY = 1e9, maxY = -1e9;
    for (const Point3& p : points)
    {
        centroid += p;
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    expectNear(f.margin.getCentroid(), centroid / 100.0, 1e-12);
    EXPECT_DOUBLE_EQ(low.y, minY);
    EXPECT_DOUBLE_EQ(high.y, maxY);
    EXPECT_NEAR(f.margin.getLeftmostPoint().x, minX, 1e-12);
    EXPECT_NEAR(f.margin.getRightmostPoint().x, maxX, 1e-12);
}

TEST(MarginModel, LengthAndCrossingFractionsFollowThePolyline)
{
    Fixture f{MarginParameters()};
    const std::vector<Point3> points = marginPoints(f.margin);
    // The sum leaves out the step from the last point back to the first, so length describes the
    // open polyline. That step is about a quarter of a unit here, well inside the 1.0 taken off
    // the lower bound below.
    double length = 0.0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        length += points[i].distance(points[i + 1]);
    EXPECT_NEAR(f.margin.length, length, 1e-12);
    // Between the inscribed circle and the 7 x 7 square of the control points.
    EXPECT_GT(f.margin.length, 7.0 * M_PI - 1.0);
    // The upper bound is the perimeter of the square, 4 * 7 = 28.
    EXPECT_LT(f.margin.length, 28.0);
    // Facial -> right -> lingual (x reaches 0 at half), z crosses 0 upwards at a quarter and
    // downwards at three quarters.
    EXPECT_NEAR(f.margin.crossingFractions[0], 0.5, 0.02);
    EXPECT_NEAR(f.margin.crossingFractions[2], 0.25, 0.02);
    EXPECT_NEAR(f.margin.crossingFractions[1], 0.75, 0.02);
}

TEST(MarginModel, FaceWeightChangesOnlyTheProfileBetweenLeftPapillaAndFacialLocation)
{
    Fixture base{papillaMargin()};
    MarginParameters changed = papillaMargin();
    changed.getLeftPapilla().setWeightFace(4.0);
    Fixture other{changed};
    // Both margins are updated explicitly, since the loop goes straight to computePointAtAngle and
    // uses no getter.
    base.margin.update();
    other.margin.update();
    bool someHeightDiffers = false;
    for (double a = -1.0; a <= 1.0; a += 0.01)
    {
        const Point3 p = base.margin.computePointAtAngle(a), q = other.margin.computePointAtAngle(a);
        // The face weight belongs to the height profile, so x and z must agree at every angle,
        // including the stretch where y changes.
        EXPECT_NEAR(p.x, q.x, 1e-12) << a;
        EXPECT_NEAR(p.z, q.z, 1e-12) << a;
        // The weight acts between the left papilla at -0.45 and the facial location at 0.05. The
        // limits -0.5 and 0.45 leave a strip on both sides where small spline differences are not
        // judged.
        if (a < -0.5 || a > 0.45)
        {
            EXPECT_NEAR(p.y, q.y, 1e-3) << a; // only the spline's samples move
        }
        // Without this flag the test would also pass if the weight had no effect at all.
        if (std::fabs(p.y - q.y) > 0.05)
            someHeightDiffers = true;
    }
    EXPECT_TRUE(someHeightDiffers);
}

TEST(MarginModel, EllipticMarginWithEqualWidthsIsALevelCircle)
{
    MarginParameters p;
    p.setWidthFl(6.0);
    p.setWidthMd(6.0);
    p.setHeightFacial(2.0);
    p.setHeightLingual(2.0);
    // The side heights are left at their defaults, yet every point must lie at y = -2. In elliptic
    // mode the level follows from equal facial and lingual heights, and the radius is 6/2 = 3.
    Fixture f{p, true};
    const std::vector<Point3> points = marginPoints(f.margin);
    ASSERT_EQ(points.size(), 100u);
    for (const Point3& q : points)
    {
        EXPECT_NEAR(std::hypot(q.x, q.z), 3.0, 1e-9);
        EXPECT_NEAR(q.y, -2.0, 1e-9);
    }
    expectNear(f.margin.getFacialPoint(), Point3(0.0, -2.0, -3.0), 1e-9);
    expectNear(f.margin.getRightPoint(), Point3(3.0, -2.0, 0.0), 1e-9);

    // A rotated ellipse turns the contour about the tooth axis.
    MarginParameters e;
    e.setWidthFl(8.0);
    e.setWidthMd(6.0);
    Fixture rotated{e, true};
    // A quarter turn brings the short half axis to angle 0, so the distance from the axis there
    // drops from 8/2 = 4 to 6/2 = 3. hypot is used so that the check does not depend on the
    // direction of the point.
    rotated.margin.ellipseRotation = M_PI / 2.0;
    const Point3 facial = rotated.margin.getFacialPoint();
    EXPECT_NEAR(std::hypot(facial.x, facial.z), 3.0, 1e-9);
}

TEST(MarginModel, FlatMarginPointsLieInTheLandmarkPlane)
{
    MarginParameters p = papillaMargin();
    p.setFlatMargin(1);
    p.setHeightLeft(2.0);
    p.setHeightRight(1.8);
    Fixture f{p};
    const Point3 facial = f.margin.getFacialPoint();
    // The plane is fixed by the facial, right and left points alone. With these at about y = -1.5,
    // -1.8 and -2.0 it reaches roughly -2.3 at the lingual side, so the lingual point at -2.5 is
    // clearly off it, as the last check expects.
    const KTV::Plane4 plane(facial, f.margin.getRightPoint(), f.margin.getLeftPoint());
    for (const Point3& q : marginPoints(f.margin))
        EXPECT_NEAR(plane.distance(q), 0.0, 1e-9);
    // Named points keep the profile heights.
    EXPECT_NEAR(f.margin.getLingualPoint().y, -2.5, 1e-9);
    EXPECT_GT(std::fabs(plane.distance(f.margin.getLingualPoint())), 0.1);
}

TEST(MarginModel, NormalsPointDownAcrossTheMargin)
{
    Fixture f{papillaMargin()};
    f.margin.update();
    // Down is negative y, so a positive dot product means the normal points below the margin. The
    // sign depends on passing the neighbours in contour order; swapping them would turn it over.
    const Vector3 d(0.0, -1.0, 0.0);
    for (const Vector3& n : {f.margin.getFacialLocationNormal(), f.margin.getLeftPapillaNormal(),
                             f.margin.getRightPapillaNormal(), f.margin.getLingualNormal()})
    {
        EXPECT_NEAR(n.length(), 1.0, 1e-12);
        EXPECT_GT(n.dot(d), 0.0);
    }
    // The lingual normal is built across the seam from the points at 0.98 and -0.98.
    const Vector3 expected = KTV::marginNormal(f.margin.computePointAtAngle(0.98), f.margin.getLingualPoint(),
                                               f.margin.computePointAtAngle(-0.98));
    const Vector3 lingual = f.margin.getLingualNormal();
    EXPECT_NEAR(lingual.x, expected.x, 1e-15);
    EXPECT_NEAR(lingual.z, expected.z, 1e-15);

    // Straight level run: the normal is straight down; a reversal gives zero.
    const Vector3 down = KTV::marginNormal(Point3(0, 0, 0), Point3(1, 0, 0), Point3(2, 0, 0));
    EXPECT_NEAR(down.y, -1.0, 1e-12);
    // The path runs to (1, 0, 0) and straight back, so the two directions cancel. The result is a
    // zero vector and not a unit normal, and a caller that normalizes or divides by its length has
    // to allow for that.
    const Vector3 none = KTV::marginNormal(Point3(0, 0, 0), Point3(1, 0, 0), Point3(0, 0, 0));
    EXPECT_DOUBLE_EQ(none.length(), 0.0);

    std::vector<Vector3> normals;
    const std::vector<Point3> square = {Point3(0, 0, 0), Point3(1, 0, 0), Point3(1, 0, 1), Point3(0, 0, 1)};
    KTV::computeMarginNormals(square, normals);
    ASSERT_EQ(normals.size(), 4u);
    // The predecessor of the first point is the last one, so the list is treated as closed without
    // repeating its first point at the end.
    const Vector3 first = KTV::marginNormal(square[3], square[0], square[1]);
    EXPECT_NEAR(normals[0].y, first.y, 1e-15);
}

TEST(MarginModel, ResamplePointsKeepsTheRequestedCount)
{
    Fixture f{papillaMargin()};
    // The factor scales the number of points: 100 points with 0.5 give 50, with 2.0 give 200. The
    // list is resampled in place, so each row starts from a fresh copy.
    for (const auto& row : std::vector<std::pair<double, std::size_t>>{{1.0, 100u}, {0.5, 50u}, {2.0, 200u}})
    {
        std::vector<Point3> points = marginPoints(f.margin);
        Margin::resamplePoints(points, row.first);
        ASSERT_EQ(points.size(), row.second);
        // Resampled points stay on the margin (within the sampling's chord error).
        for (const Point3& q : points)
        {
            double best = 1e9;
            // Brute-force search over about 1000 angles for the nearest margin point. It starts at
            // -1 and stops short of +1, since both ends are the same lingual point.
            for (double a = -1.0; a < 1.0; a += 0.002)
                best = std::min(best, q.distance(f.margin.computePointAtAngle(a)));
            EXPECT_LT(best, 0.05);
        }
    }
}

TEST(MarginModel, ResamplePointsOfACollapsedListGivesCopiesOfThePoint)
{
    // Points that all coincide (a margin taken through a singular transform) make no curve.
    for (const auto& row : std::vector<std::pair<double, std::size_t>>{{1.0, 100u}, {0.5, 50u}})
    {
        std::vector<Point3> points(100, Point3(0.5, -2.0, 1.0));
        Margin::resamplePoints(points, row.first);
        ASSERT_EQ(points.size(), row.second);
        // The distance must be exactly zero, so the result has to consist of copies; values
        // interpolated with rounding errors would fail, and a NaN would fail too.
        for (const Point3& q : points)
            EXPECT_EQ(q.distance(Point3(0.5, -2.0, 1.0)), 0.0);
    }
}

// Follows the order of a margin: point 0 is facial at z = -radius and x turns positive next. The
// list stays open, ending one step before the start, like the lists from getMarginPoints.
std::vector<Point3> circle(int n, double radius)
{
    std::vector<Point3> points;
    for (int i = 0; i < n; ++i)
    {
        const double t = 2.0 * M_PI * i / n;
        points.emplace_back(radius * std::sin(t), -1.0, -radius * std::cos(t));
    }
    return points;
}

TEST(MarginModel, ValidationDropsABackwardPointOnlyWhenSwitchedOn)
{
    std::vector<Point3> smooth = circle(40, 4.0);
    std::vector<Point3> stepBack = smooth;
    // Point 10 is put back almost onto point 8, so the contour runs 8, 9 and then backwards. The
    // shift of 0.001 keeps the two points distinct, so this is a reversal and not a duplicate.
    stepBack[10] = stepBack[8];
    stepBack[10].x += 1e-3;

    {
        std::vector<Point3> copy = stepBack;
        KTV::validateMarginPoints(copy, 40);
        ASSERT_EQ(copy.size(), stepBack.size());
        for (std::size_t i = 0; i < copy.size(); ++i)
            EXPECT_EQ(copy[i], stepBack[i]);
    }

    // The override is process-wide state. A nonzero result ends the test here, since the calls
    // below would otherwise run with the check switched off.
    ASSERT_EQ(KTV::Config::overrideItem("Model", "ValidateMarginPoints", "Yes"), 0);
    std::vector<Point3> refit = stepBack;
    KTV::validateMarginPoints(refit, 60);
    std::vector<Point3> untouched = smooth;
    KTV::validateMarginPoints(untouched, 60);
    std::vector<Point3> tooShort(smooth.begin(), smooth.begin() + 3);
    KTV::validateMarginPoints(tooShort, 60);
    // Switched back before the assertions, because a failing ASSERT returns from the test at once
    // and would leave the option on for the tests that follow.
    KTV::Config::overrideItem("Model", "ValidateMarginPoints", "No");

    ASSERT_EQ(refit.size(), 60u);
    // Losing point 10 leaves a gap of 18 degrees. Even a straight chord across it would miss the
    // circle by only 4 * (1 - cos 9°) = 0.049, so 0.05 is enough for a refit that follows the
    // remaining points.
    for (const Point3& q : refit)
        EXPECT_NEAR(std::hypot(q.x, q.z), 4.0, 0.05);
    // A contour without a backward step keeps its 40 points although 60 were requested: the count
    // applies when points are refitted and is no general resampling.
    ASSERT_EQ(untouched.size(), smooth.size());
    for (std::size_t i = 0; i < smooth.size(); ++i)
        EXPECT_EQ(untouched[i], smooth[i]);
    EXPECT_EQ(tooShort.size(), 3u);
}

TEST(MarginModel, RefitToTheSameAnglesGivesTheRecordBack)
{
    // The second pass uses a tilted axis. The round trip must hold there as well, which an upright
    // axis alone would not show for terms that vanish at 90 degrees.
    for (double angleFl : {90.0, 80.0})
    {
        MarginParameters p = papillaMargin();
        KTV::TransformParameters transform;
        transform.setCenterFl(0.7);
        transform.setCenterMd(-0.4);
        transform.setAngleFl(angleFl);
        transform.setAngleMd(95.0);
        transform.setHexRotation(0.0);
        Fixture f{p};
        // The margin keeps the pointer and takes no copy, so the transform must outlive it. Here
        // it is declared before the fixture and is therefore destroyed after it.
        f.margin.setTransformParameters(&transform);

        MarginParameters out;
        KTV::TransformParameters outTransform;
        f.margin.computeFromParameters(angleFl, 95.0, out, outTransform);
        for (const auto& pair :
             std::vector<std::pair<double, double>>{{out.getWidthFl(), p.getWidthFl()},
                                                    {out.getWidthMd(), p.getWidthMd()},
                                                    {out.getHeightFacial(), p.getHeightFacial()},
                                                    {out.getHeightLingual(), p.getHeightLingual()},
                                                    {out.getHeightLeft(), p.getHeightLeft()},
                                                    {out.getHeightRight(), p.getHeightRight()},
                                                    {outTransform.getCenterFl(), 0.7},
                                                    {outTransform.getCenterMd(), -0.4}})
            EXPECT_NEAR(pair.first, pair.second, 1e-9);
        // Papilla locations come back to the accuracy of the contour splines.
        EXPECT_NEAR(out.getLeftPapilla().getLoc(), 0.45, 0.02);
        EXPECT_NEAR(out.getRightPapilla().getLoc(), 0.55, 0.02);
    }
}

TEST(MarginModel, RefitToNewAnglesKeepsTheLandmarksInPlace)
{
    MarginParameters p = papillaMargin();
    KTV::TransformParameters transform;
    transform.setAngleFl(90.0);
    transform.setAngleMd(90.0);
    Fixture f{p};
    f.margin.setTransformParameters(&transform);
    MarginParameters out;
    KTV::TransformParameters outTransform;
    f.margin.computeFromParameters(84.0, 93.0, out, outTransform);
    EXPECT_DOUBLE_EQ(outTransform.getAngleFl(), 84.0);
    EXPECT_DOUBLE_EQ(outTransform.getAngleMd(), 93.0);
    EXPECT_TRUE(out.isModified());
    // The facial landmark of the refit lies where the old one was, measured along the new axis.
    KTV::Transformer t;
    KTV::makePoiTransform(outTransform.getCenterFl(), outTransform.getCenterMd(), 84.0, 93.0, t);
    const KTV::XForm m(t);
    const Vector3 up = m.rotate(Vector3(0.0, 1.0, 0.0));
    // With the old axis upright and the centers at their defaults, the landmark can be written
    // straight from the record: y is minus the facial height and z minus half the facial-lingual
    // width.
    const Point3 oldFacial(0.0, -p.getHeightFacial(), -p.getWidthFl() / 2.0);
    // Projects the vector from the new origin to the old landmark onto the new axis. The landmark
    // lies below the origin, so the projection is negative and the minus sign turns it into a
    // height.
    const double height = -Vector3(m.transformPoint(Point3(0, 0, 0)), oldFacial).dot(up);
    EXPECT_NEAR(out.getHeightFacial(), height, 1e-9);
}

TEST(MarginModel, FitClampsPapillaLocations)
{
    KTV::Transformer identity;
    KTV::makePoiTransform(0.0, 0.0, 90.0, 90.0, identity);
    const Point3 f(0, -1, -4), l(0, -1, 4), s1(-3, -1, 0), s2(3, -1, 0);
    MarginParameters out;
    KTV::TransformParameters outTransform;
    // A papilla straight facial gives 0, straight lingual gives 1.
    KTV::fitMarginParameters(identity, f, l, s1, s2, Point3(0, -1, -4), Point3(0, -1, 4), out, outTransform);
    // The raw values 0 and 1 are clamped to 1e-4 and 0.9999, which keeps a papilla from falling
    // exactly on the facial or lingual point.
    EXPECT_DOUBLE_EQ(out.getLeftPapilla().getLoc(), 1e-4);
    EXPECT_DOUBLE_EQ(out.getRightPapilla().getLoc(), 0.9999);
    EXPECT_NEAR(out.getWidthFl(), 8.0, 1e-12);
    EXPECT_NEAR(out.getWidthMd(), 6.0, 1e-12);
    EXPECT_NEAR(out.getHeightFacial(), 1.0, 1e-12);
    // Side papillae at 90 degrees from facial.
    KTV::fitMarginParameters(identity, f, l, s1, s2, s1, s2, out, outTransform);
    // The location is the angle from facial as a fraction of the half turn: 90/180 = 0.5 on either
    // side. The side is given by the argument, so the left value is positive too.
    EXPECT_NEAR(out.getLeftPapilla().getLoc(), 0.5, 1e-12);
    EXPECT_NEAR(out.getRightPapilla().getLoc(), 0.5, 1e-12);
}

TEST(MarginModel, LandmarkSpacing)
{
    EXPECT_DOUBLE_EQ(KTV::landmarkGap(0.1, 0.2, 0.0), 0.0);
    EXPECT_DOUBLE_EQ(KTV::landmarkGap(0.1, 0.2, 1.0), 0.1);
    EXPECT_DOUBLE_EQ(KTV::landmarkGap(0.1, 0.2, 16.0), 0.2);

    // Every row edits a fresh default record, so rows do not depend on each other or on their
    // order.
    struct Row
    {
        const char* name;
        std::function<void(MarginParameters&)> edit;
        double k;
        bool expected;
    };
    const std::vector<Row> rows = {
        {"defaults, k 0", [](MarginParameters&) {}, 0.0, true},
        {"defaults with gaps", [](MarginParameters&) {}, 0.1, true},
        {"large gaps", [](MarginParameters&) {}, 10.0, false},
        {"left papilla over facial", [](MarginParameters& p) { p.getLeftPapilla().setLoc(0.05); }, 0.0,
         false},
        {"right papilla over lingual", [](MarginParameters& p) { p.getRightPapilla().setLoc(0.9); }, 0.0,
         false},
        {"facial location over right papilla", [](MarginParameters& p) { p.setLocFacial(0.4); }, 0.0, false},
        {"equal heights, any maximum",
         [](MarginParameters& p)
         {
             p.setHeightFacial(2.0);
             p.setHeightLingual(2.0);
             p.setHeightLeft(2.0);
             p.setHeightRight(2.0);
             p.getLeftPapilla().setLoc(0.84);
             p.getLeftPapilla().setWidth(0.0);
             // Half the lingual width, 0.16, reaches from 1.0 down to 0.84, exactly where the
             // papilla of width 0 sits. The two just touch, which must pass: with equal heights no
             // extra gap is demanded.
             p.setWidthLingual(0.32);
         },
         100.0, true},
    };
    for (const Row& row : rows)
    {
        MarginParameters p;
        row.edit(p);
        // The last argument is 0.2 for the ordinary rows. The row with k = 100 gets 0.2 * 1000 =
        // 200, so its pass cannot be due to a small upper limit on the gap.
        EXPECT_EQ(KTV::checkMarginLandmarkSpacing(p, row.k, 0.2 * (row.k > 50.0 ? 1e3 : 1.0)), row.expected)
            << row.name;
    }
}

TEST(MarginModel, FailedSplinesAreLoggedAndMakeTheMarginInvalid)
{
    KTV::test::LogCapture log("morvane.models.margin");
    // Two points are too few for the splines, so each fit fails. The capture is created first, so
    // that it sees the messages of the getter below.
    Fixture f{MarginParameters(), false, 2};
    f.margin.getFacialPoint();
    const std::vector<std::string> errors = log.messagesAt("ERROR");
    auto contains = [&errors](const std::string& text)
    { return std::find(errors.begin(), errors.end(), text) != errors.end(); };
    EXPECT_TRUE(contains("Margin::computeContourSplines invalid X spline"));
    EXPECT_TRUE(contains("Margin::computeContourSplines invalid Z spline"));
    EXPECT_TRUE(contains("Margin::computeProfileSpline invalid Y spline"));
    EXPECT_TRUE(contains("Margin::computePointAtAngle invalid spline evaluation"));
    EXPECT_FALSE(f.margin.valid);
    // Several errors are logged, but the violation text holds the first one, the failed X spline.
    EXPECT_EQ(f.margin.getViolationText(), "Margin::computeContourSplines invalid X spline");
    const std::vector<std::string> debug = log.messagesAt("DEBUG");
    EXPECT_TRUE(std::find(debug.begin(), debug.end(), "+++++ Margin Model: recompute geometry") !=
                debug.end());
}

TEST(MarginModel, ProfileWithoutZeroCrossingIsLogged)
{
    KTV::test::LogCapture log("morvane.models.margin");
    MarginParameters p;
    // Every comparison with NaN is false, so the search for a sign change finds nothing and must
    // end in an error, not in an endless loop.
    p.setLocFacial(std::nan(""));
    Fixture f{p};
    f.margin.update();
    const std::vector<std::string> errors = log.messagesAt("ERROR");
    // The whole message is compared, so the two spaces before "spline" matter.
    EXPECT_TRUE(std::find(errors.begin(), errors.end(), "Margin::computeProfileSpline invalid  spline") !=
                errors.end());
}

TEST(MarginModel, RecomputesOnlyWhenParametersOrTransformChange)
{
    KTV::test::LogCapture log("morvane.models.margin");
    KTV::TransformParameters transform;
    Fixture f{papillaMargin()};
    f.margin.setTransformParameters(&transform);
    f.margin.getFacialPoint();
    f.margin.getLeftPoint();
    EXPECT_FALSE(f.margin.needsUpdate());
    // Updating also clears the modified flag of the record, which is how the next change to it can
    // be noticed.
    EXPECT_FALSE(f.margin.parameters.isModified());
    f.margin.parameters.getRightPapilla().setLoc(0.6);
    EXPECT_TRUE(f.margin.needsUpdate());
    const Point3 papilla = f.margin.getRightPapillaPoint();
    expectNear(papilla, f.margin.computePointAtAngle(0.6), 1e-12);
    transform.setAngleFl(80.0);
    EXPECT_TRUE(f.margin.needsUpdate());
    f.margin.getFacialPoint();
    // Each recomputation writes one debug line. The three come from the first getter, the moved
    // papilla and the changed angle; getLeftPoint and computePointAtAngle must add none.
    EXPECT_EQ(log.messagesAt("DEBUG").size(), 3u);
}

} // namespace

namespace
{

TEST(MarginModel, PointAtAngleBringsTheMarginUpToDateFirst)
{
    Fixture f(papillaMargin());
    expectNear(f.margin.getPointAtAngle(0.5), f.margin.getRightPoint(), 1e-12);
    expectNear(f.margin.getPointAtAngle(-1.0), f.margin.getLingualPoint(), 1e-12);
    // A changed record is taken up by the accessor itself.
    MarginParameters wider = papillaMargin();
    wider.setWidthMd(8.5);
    // Replaces the whole record, including the flag cleared by the last update, so the margin is
    // stale again without any setter being called on it.
    f.margin.parameters = wider;
    const Point3 right = f.margin.getPointAtAngle(0.5);
    EXPECT_FALSE(f.margin.needsUpdate());
    // Half the new width, 8.5/2 = 4.25; a margin that was not rebuilt would still give 6.5/2 =
    // 3.25.
    EXPECT_NEAR(right.x, 4.25, 1e-9);
}

} // namespace
