/*
 * Checks a shortcut that tells whether a stretch of a NURBS curve stays strictly on one side of a
 * plane. A yes is a promise and is verified by dense sampling, while a no may just mean that
 * nothing could be shown. The object remembers the stretch it last found, so one test compares a
 * reused object with a fresh one for each question. The curves are closed loops, and the plane
 * passes through a point of the curve itself.
 */
#include "geometry/nurbs/CurveSideOfPlane.h"
#include "geometry/nurbs/InterpolatedCurve.h"
#include "geometry/vocabulary/Plane4.h"
#include "geometry/vocabulary/PointVector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace KTV;

namespace
{

constexpr double kPi = 3.14159265358979323846;

// A closed loop through count points of the shape (angle in radians to point), first repeated.
InterpolatedCurve loop(int degree, int count, const std::function<Point3(double)>& shape)
{
    std::vector<Point3> points;
    // Runs one step past the last point, and the remainder brings it back to angle 0, so the
    // closing point equals the first exactly and not just within rounding.
    for (int i = 0; i <= count; ++i)
        points.push_back(shape(2.0 * kPi * (i % count) / count));
    return InterpolatedCurve(degree, PointVector(points), true, nullptr, nullptr);
}

struct CurveCase
{
    std::string name;
    NurbsCurve curve;
};

std::vector<CurveCase> curveCases()
{
    std::vector<CurveCase> out;
    out.push_back({"circle, degree 2",
                   loop(2, 60, [](double a) { return Point3(3 * std::cos(a), 0, 3 * std::sin(a)); })});
    out.push_back({"scalloped ellipse, degree 2", loop(2, 101,
                                                       [](double a) {
                                                           return Point3(-3.8 * std::sin(a),
                                                                         -(4.0 + 0.5 * std::cos(2 * a)),
                                                                         -3.5 * std::cos(a));
                                                       })});
    out.push_back({"wavy loop, degree 3", loop(3, 80,
                                               [](double a)
                                               {
                                                   return Point3((3 + 0.4 * std::cos(5 * a)) * std::cos(a),
                                                                 std::sin(3 * a),
                                                                 (3 + 0.4 * std::cos(5 * a)) * std::sin(a));
                                               })});
    return out;
}

double wrapped(double s)
{
    // Corrects by a single turn, which is enough here as the values stay between -0.2 and 1.8.
    // Exactly 1 is left as it is.
    return s < 0.0 ? s + 1.0 : s > 1.0 ? s - 1.0 : s;
}

// The chord test of a walk: p -> q running along the normal and crossing the plane.
bool chordCrosses(const Plane4& plane, const Vector3& normal, const Point3& p, const Point3& q)
{
    Point3 out(0.0, 0.0, 0.0);
    // Only a crossing in the direction of the normal counts; a chord running against it is
    // rejected before the intersection is tried.
    return Vector3(p, q).dot(normal) > 0.0 && plane.intersectSegment(p, q, out);
}

} // namespace

// Every interval said to keep to one side has its points on one side, strictly, and no chord
// between its points crossing the plane; the walk passes most of its steps that way.
TEST(CurveSideOfPlane, IntervalsKeptToOneSideNeverMeetThePlane)
{
    for (const CurveCase& c : curveCases())
        for (double t0 : {0.0, 0.13, 0.5, 0.77, 0.999})
            for (double tilt : {0.0, 0.3})
            {
                const Point3 origin = c.curve.evaluate(t0);
                // At tilt 0 the plane is perpendicular to the curve at t0; otherwise 3 is added to
                // the y part so that the curve meets it at a slant.
                const Vector3 normal = c.curve.getTangent(t0) + Vector3(0.0, tilt * 10.0, 0.0);
                const Plane4 plane(normal, origin);
                CurveSideOfPlane side(c.curve, normal, origin);
                const int steps = 80;
                const double s = 1.0 / steps;
                int kept = 0;
                for (int k = 0; k < steps; ++k)
                {
                    // The walk starts 0.2 before t0 and goes once round the loop, reaching t0
                    // after 16 of the 80 steps. A step over the seam has a above b, such as 0.99
                    // to 0.0025.
                    const double a = wrapped(t0 - 0.2 + k * s), b = wrapped(t0 - 0.2 + (k + 1) * s);
                    if (!side.keepsToOneSide(a, b))
                        continue;
                    ++kept;
                    const std::string where = c.name + " t0 " + std::to_string(t0) + " tilt " +
                                              std::to_string(tilt) + " step " + std::to_string(k);
                    // A step over the seam is not one interval of the curve, so it must not have
                    // been passed.
                    ASSERT_LE(a, b) << where;
                    double sign = 0.0;
                    for (int i = 0; i <= 20; ++i)
                    {
                        const Point3 q = c.curve.evaluate(a + (b - a) * i / 20.0);
                        // The normal is not scaled to length 1, so this is a multiple of the
                        // distance; only its sign is used.
                        const double d = normal.dot(Vector3(origin, q));
                        ASSERT_NE(0.0, d) << where;
                        if (i == 0)
                            sign = d;
                        // The first sample sets the side, and a positive product means that the
                        // later ones share it.
                        ASSERT_GT(d * sign, 0.0) << where;
                    }
                    EXPECT_FALSE(chordCrosses(plane, normal, c.curve.evaluate(a), c.curve.evaluate(b)))
                        << where;
                    // The curve touches the plane at t0, so an interval containing t0 can never be
                    // strictly on one side.
                    EXPECT_FALSE(a <= t0 && t0 <= b) << where;
                }
                // Without this, an implementation that always answers no would pass.
                EXPECT_GT(kept, steps / 2) << c.name << " t0 " << t0 << " tilt " << tilt;
            }
}

// Asked in any order, the answers are the same: the kept run is only a shortcut.
TEST(CurveSideOfPlane, AnswersDoNotDependOnTheOrderOfQuestions)
{
    const NurbsCurve curve = curveCases()[1].curve;
    const Point3 origin = curve.evaluate(0.3);
    const Vector3 normal = curve.getTangent(0.3);
    std::vector<std::pair<double, double>> intervals;
    for (int k = 0; k < 200; ++k)
    {
        // Multiples of the golden ratio scatter the starts over 0 to 1, so successive questions
        // jump about. The widths run from 0 to 0.018 and are cut off at 1.
        const double a = std::fmod(0.618033988749895 * k, 1.0);
        intervals.emplace_back(a, std::min(1.0, a + 0.003 * (k % 7)));
    }
    // Kept for the whole loop, so its remembered stretch comes from earlier questions, whereas the
    // fresh one starts without any.
    CurveSideOfPlane walked(curve, normal, origin);
    for (const auto& [a, b] : intervals)
    {
        CurveSideOfPlane fresh(curve, normal, origin);
        EXPECT_EQ(fresh.keepsToOneSide(a, b), walked.keepsToOneSide(a, b)) << a << " " << b;
    }
}

// Nothing is passed where the hull argument does not hold: a weight other than 1, a reversed
// or outside interval, a curve without spans.
TEST(CurveSideOfPlane, NothingIsPassedOutsideTheHullArgument)
{
    const NurbsCurve circle = curveCases()[0].curve;
    const Point3 origin = circle.evaluate(0.0);
    const Vector3 normal = circle.getTangent(0.0);
    std::vector<Point4> weighted = circle.getControlPoints();
    // All weights are equal but not 1, which is already enough for a refusal.
    for (Point4& c : weighted)
        c = Point4(c.x(), c.y(), c.z(), 0.5);
    const NurbsCurve rational(circle.getDegree(), circle.getKnots(), weighted);
    CurveSideOfPlane plain(circle, normal, origin), withWeights(rational, normal, origin);
    // The plane touches the circle at parameter 0 and this interval lies nearly opposite, so a yes
    // is expected. It shows that the refusals below come from the changed input and not from the
    // place.
    EXPECT_TRUE(plain.keepsToOneSide(0.45, 0.46));
    EXPECT_FALSE(withWeights.keepsToOneSide(0.45, 0.46));
    EXPECT_FALSE(plain.keepsToOneSide(0.46, 0.45));
    EXPECT_FALSE(plain.keepsToOneSide(-0.1, -0.05));
    // Comparisons with NaN are false, so a range check must be written to refuse it and not let it
    // slip through.
    EXPECT_FALSE(plain.keepsToOneSide(std::nan(""), 0.5));
    CurveSideOfPlane empty(NurbsCurve(), normal, origin);
    EXPECT_FALSE(empty.keepsToOneSide(0.2, 0.3));
}
