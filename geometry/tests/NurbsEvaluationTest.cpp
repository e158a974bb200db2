// The evaluation that starts from a known span (walks along a curve) against the one that
// searches, and the inline basis kernels against the exported functions and the Bezier route.
#include "geometry/nurbs/NurbsBasis.h"
#include "geometry/nurbs/NurbsBasisKernels.h"
#include "geometry/nurbs/NurbsCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using namespace KTV;

namespace
{

struct EvaluationCase
{
    // The name serves only the failure messages, which have to tell one curve from another.
    std::string name;
    NurbsCurve curve;
};

// Degrees 1 to 5; clamped and unclamped knots, double and triple interior knots, weights apart
// from 1, a knot vector not starting at 0.
std::vector<EvaluationCase> evaluationCases()
{
    // Each case keeps the knot count at control points + degree + 1; the polyline has 4 + 1 + 1 =
    // 6 knots, the closed quadratic 7 + 2 + 1 = 10.
    std::vector<EvaluationCase> out;
    out.push_back({"polyline", NurbsCurve(1, {0, 0, 0.25, 0.5, 1, 1},
                                          {Point4(0, 0, 0, 1), Point4(1, 1, 0, 1), Point4(2, 0, 1, 1),
                                           Point4(3, 2, 0, 1)})});
    out.push_back(
        {"closed quadratic with a double knot",
         NurbsCurve(2, {0, 0, 0, 0.2, 0.4, 0.4, 0.7, 1, 1, 1},
                    {Point4(1, 0, 0, 1), Point4(1, 1, 0, 0.7), Point4(0, 1, 0, 1), Point4(-1, 1, 0, 1),
                     Point4(-1, 0, 0, 1.3), Point4(0, -1, 0, 1), Point4(1, 0, 0, 1)})});
    // The knot 0.5 appears three times, as often as the degree, so the curve is only sure to be
    // continuous there and a wrong choice of span next to it shows at once.
    out.push_back({"rational cubic with a triple knot",
                   NurbsCurve(3, {0, 0, 0, 0, 0.3, 0.5, 0.5, 0.5, 0.8, 1, 1, 1, 1},
                              {Point4(0, 0, 0, 1), Point4(1, 2, 0, 0.5), Point4(2, 2, 1, 2),
                               Point4(3, 0, 1, 1), Point4(4, -1, 0, 1.5), Point4(5, 1, -1, 0.8),
                               Point4(6, 0, 0, 1), Point4(7, 1, 1, 1), Point4(8, 0, 0, 1)})});
    out.push_back({"uniform cubic on shifted knots",
                   NurbsCurve(3, {2, 3, 4, 5, 6, 7, 8, 9, 10},
                              {Point4(0, 0, 0, 1), Point4(1, 3, 0, 1), Point4(2, -1, 1, 1),
                               Point4(3, 2, 0, 1), Point4(4, 0, 2, 1)})});
    out.push_back({"quartic", NurbsCurve(4, {0, 0, 0, 0, 0, 0.5, 1, 1, 1, 1, 1},
                                         {Point4(0, 0, 0, 1), Point4(1, 1, 0, 1), Point4(2, 1, 1, 2),
                                          Point4(3, 0, 1, 1), Point4(4, -1, 0, 1), Point4(5, 0, 0, 1)})});
    out.push_back(
        {"quintic Bezier", NurbsCurve(5, {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1},
                                      {Point4(0, 0, 0, 1), Point4(1, 2, 0, 1), Point4(2, -1, 0, 0.5),
                                       Point4(3, 2, 1, 1), Point4(4, 0, 1, 1), Point4(5, 1, 0, 1)})});
    return out;
}

// Every knot, points just inside and outside each knot and each end, mid-span points and
// points outside the domain.
std::vector<double> evaluationParameters(const NurbsCurve& c)
{
    std::vector<double> t;
    const double a = c.getStartParameter(), b = c.getEndParameter();
    // The offsets come in two sizes, one below and one above the 1e-6 margin that the tangent test
    // uses at the ends, so parameters both very near a knot and clearly off it are tried.
    for (double k : c.knots())
        for (double d : {0.0, -1e-7, 1e-7, -1e-5, 1e-5})
            t.push_back(k + d);
    // Both ends are among these 38 samples: i = 0 gives a and i = 37 gives b.
    for (int i = 0; i <= 37; ++i)
        t.push_back(a + (b - a) * i / 37.0);
    t.push_back(a - 0.5);
    t.push_back(b + 0.5);
    return t;
}

} // namespace

// Runs every parameter with every starting span, valid or not, and wants the same bits as the
// searching evaluation. The span argument is read as the hint and written back as the span used,
// so it has to be reset for each call.
TEST(NurbsEvaluation, StartingFromAnySpanGivesTheSearchedEvaluationExactly)
{
    for (const EvaluationCase& c : evaluationCases())
    {
        const int K = c.curve.getNumberOfKnots();
        for (double t : evaluationParameters(c.curve))
        {
            // A marker no case curve reaches, as their y values stay well below 8. An output that
            // still holds it was not written, which is how a parameter outside the domain shows.
            const Point3 unset(7.0, 8.0, 9.0);
            Point3 searched = unset;
            c.curve.evaluate(t, searched);
            // Hints run from below zero to past the last knot index, K - 1, so a stale or
            // senseless hint must not change the answer.
            for (int hint = -3; hint <= K + 2; ++hint)
            {
                Point3 walked = unset;
                int span = hint;
                c.curve.evaluateNear(t, walked, span);
                const std::string where =
                    c.name + ", t = " + std::to_string(t) + ", hint " + std::to_string(hint);
                // Exact equality, not a tolerance: on the same span both routes have to do the
                // same arithmetic in the same order.
                ASSERT_EQ(searched.x, walked.x) << where;
                ASSERT_EQ(searched.y, walked.y) << where;
                ASSERT_EQ(searched.z, walked.z) << where;
                if (searched.x == unset.x && searched.y == unset.y && searched.z == unset.z)
                    EXPECT_EQ(hint, span) << "nothing written, the span stays: " << where;
                else
                    EXPECT_EQ(findSpanSnapped(c.curve.getDegree(), c.curve.knots(), t), span) << where;
            }
        }
    }
}

// Here the span is carried from one call to the next, as a caller stepping along a curve would do,
// instead of being set afresh for each parameter.
TEST(NurbsEvaluation, WalkingAlongACurveGivesTheSearchedPoints)
{
    for (const EvaluationCase& c : evaluationCases())
    {
        const double a = c.curve.getStartParameter(), b = c.curve.getEndParameter();
        // Forwards, backwards and in jumps across several spans.
        for (const std::pair<int, int>& walk :
             {std::make_pair(0, 1), std::make_pair(200, -1), std::make_pair(0, 37)})
        {
            // Starts outside the valid spans, so the first call has no useful hint.
            int span = -1;
            // Adding 201 before the remainder keeps i from going negative when the step is -1. The
            // step 37 shares no factor with 201, so its 201 rounds visit each index once, wrapping
            // for instance from 185 to 21.
            for (int i = walk.first, k = 0; k <= 200; i = (i + walk.second + 201) % 201, ++k)
            {
                const double t = a + (b - a) * i / 200.0;
                Point3 walked;
                c.curve.evaluateNear(t, walked, span);
                const Point3 searched = c.curve.evaluate(t);
                ASSERT_EQ(searched.x, walked.x) << c.name << ", t = " << t;
                ASSERT_EQ(searched.y, walked.y) << c.name << ", t = " << t;
                ASSERT_EQ(searched.z, walked.z) << c.name << ", t = " << t;
            }
        }
    }
}

// The two routes compute a point by different arithmetic, so they are compared within 1e-12 rather
// than exactly.
TEST(NurbsEvaluation, PointsAgreeWithTheBezierRoute)
{
    // evaluate runs the unrolled basis triangle for degrees 1 to 3 and the general one above;
    // evaluateWithDerivatives goes through the Bezier form of the span.
    for (const EvaluationCase& c : evaluationCases())
        for (double t : evaluationParameters(c.curve))
        {
            // Parameters outside the ends are left out; only points on the curve proper are
            // compared here.
            if (t < c.curve.getStartParameter() || t > c.curve.getEndParameter())
                continue;
            Point3 bezier;
            c.curve.evaluateWithDerivatives(t, bezier, nullptr, nullptr, nullptr, false, false);
            EXPECT_NEAR(0.0, c.curve.evaluate(t).distance(bezier), 1e-12) << c.name << ", t = " << t;
        }
}

// Tests the choice of span alone, without any curve, so a failure here points at the span code and
// not at the basis functions.
TEST(NurbsEvaluation, TheSpanFromAHintIsTheSearchedSpan)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<std::pair<int, std::vector<double>>> knotVectors = {
        {1, {0, 0, 1, 1}},
        {2, {0, 0, 0, 1, 1, 1}},
        {2, {0, 0, 0, 0.2, 0.2, 0.5, 0.9, 1, 1, 1}},
        {3, {0, 0, 0, 0, 0.1, 0.1, 0.1, 0.4, 0.6, 0.8, 1, 1, 1, 1}},
        {3, {-2, -1, 0, 1, 2, 3, 4, 5, 6, 7}},
        // Too few knots for a search: the middle index, as the search gives.
        {2, {0, 0, 0.5, 1, 1}},
    };
    for (const auto& [p, U] : knotVectors)
    {
        // The detail functions take the index of the last knot, not the knot count: {0, 0, 1, 1}
        // gives m = 3.
        const int m = static_cast<int>(U.size()) - 1;
        // NaN and values beyond both ends have no proper span, yet the hinted and the searched
        // routes still have to agree on the one they give.
        std::vector<double> u = {nan, U.front() - 1.0, U.back() + 1.0};
        // 5e-7 and 2e-6 lie on either side of 1e-6, so a parameter near a knot is tried both very
        // close to it and a little off; 0.03 moves into a span.
        for (double k : U)
            for (double d : {0.0, -5e-7, 5e-7, -2e-6, 2e-6, 0.03})
                u.push_back(k + d);
        for (double x : u)
        {
            const int searched = findSpanSnapped(p, U, x);
            EXPECT_EQ(searched, detail::snappedSpan(p, U.data(), m, x));
            for (int hint = -2; hint <= m + 2; ++hint)
                EXPECT_EQ(searched, detail::snappedSpanNear(p, U.data(), m, x, hint))
                    << "degree " << p << ", u = " << x << ", hint " << hint;
        }
    }
}

// The cases are taken by non-const reference because each curve is moved from. A moved-from curve
// must be truly empty, with degree, knots and points all zero, and still usable.
TEST(NurbsEvaluation, AMovedCurveCarriesItsPointsAndLeavesAnEmptyCurve)
{
    for (EvaluationCase& c : evaluationCases())
    {
        // Copied before the move, as the reference for everything checked afterwards.
        const NurbsCurve copy = c.curve;
        NurbsCurve moved(std::move(c.curve));
        EXPECT_EQ(copy.knots(), moved.knots()) << c.name;
        EXPECT_EQ(copy.getDegree(), moved.getDegree()) << c.name;
        EXPECT_EQ(0, c.curve.getDegree()) << c.name;
        EXPECT_EQ(0, c.curve.getNumberOfKnots()) << c.name;
        EXPECT_EQ(0, c.curve.getNumberOfControlPoints()) << c.name;
        Point3 untouched(1, 2, 3);
        // The call must leave the output as it was, so a caller sees its own earlier value and not
        // a made-up point.
        c.curve.evaluate(0.5, untouched);
        EXPECT_EQ(Point3(1, 2, 3).x, untouched.x) << "an empty curve evaluates nothing: " << c.name;

        NurbsCurve assigned;
        assigned = std::move(moved);
        // The middle of the curve's own range is used because a fixed 0.5 would lie outside the
        // case whose knots begin at 2.
        const double t = 0.5 * (copy.getStartParameter() + copy.getEndParameter());
        EXPECT_EQ(copy.evaluate(t).x, assigned.evaluate(t).x) << c.name;
        EXPECT_EQ(0, moved.getNumberOfKnots()) << c.name;
        // The emptied curve takes a new one.
        moved = copy;
        EXPECT_EQ(copy.evaluate(t).y, moved.evaluate(t).y) << c.name;
    }
}

// The tangent away from the ends is the first derivative of the general derivatives, bit for bit,
// on every case and parameter (the ends take the tangent's own end differences).
TEST(NurbsEvaluation, TangentsAreTheGeneralFirstDerivativesExactly)
{
    // NaN compares unequal to itself, so two NaN results need their own test to count as the same.
    const auto same = [](double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); };
    for (const EvaluationCase& c : evaluationCases())
        for (double t : evaluationParameters(c.curve))
        {
            // Within 1e-6 of an end the tangent comes from its own differences, so an exact
            // comparison would fail there. The parameters half a unit outside the ends are still
            // compared.
            if (std::fabs(t - c.curve.getStartParameter()) < 1e-6 ||
                std::fabs(t - c.curve.getEndParameter()) < 1e-6)
                continue;
            std::vector<Vector3> ders;
            // Order 1 fills two entries: ders[0] is order zero and ders[1] the first derivative
            // that the tangent is held against.
            c.curve.getDerivatives(1, t, ders);
            const Vector3 tangent = c.curve.getTangent(t);
            EXPECT_TRUE(same(ders[1].x, tangent.x) && same(ders[1].y, tangent.y) &&
                        same(ders[1].z, tangent.z))
                << c.name << " at " << t << ": " << tangent.x << " " << tangent.y << " " << tangent.z
                << " against " << ders[1].x << " " << ders[1].y << " " << ders[1].z;
        }
}
