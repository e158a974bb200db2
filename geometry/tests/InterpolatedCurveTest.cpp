/*
 * Builds curves through given points and checks them mostly by evaluating them at their parameters
 * and measuring the distance to the points. The constructor takes the degree, the points, a
 * request for a closed curve, and two optional pointers to parameters and knots; with null the
 * curve chooses its own. The tests go from the ordinary open fit through the reduced cases, with
 * too few distinct points or degree 1, to the closed form and to parameters and knots given by the
 * caller. Throughout, the knot count equals control points + degree + 1.
 */
#include "geometry/nurbs/InterpolatedCurve.h"
#include "geometry/vocabulary/Line.h"
#include "geometry/vocabulary/PointVector.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace KTV;

namespace
{

// Lets a test write its points inline; the order and any duplicates are passed on as given.
PointVector list(std::initializer_list<Point3> points)
{
    return PointVector(std::vector<Point3>(points));
}
} // namespace

TEST(InterpolatedCurve, PassesThroughItsPointsAtTheirChordLengthParameters)
{
    for (int degree : {2, 3, 4})
    {
        // A wavy curve in space with growing steps, so the distances between neighbouring points
        // are uneven.
        PointVector points;
        for (int i = 0; i < 9; ++i)
            points.append(Point3(i, std::sin(i * 0.8), 0.1 * i * i));
        const InterpolatedCurve c(degree, points, false, nullptr, nullptr);
        ASSERT_EQ(degree, c.getDegree());
        // The parameter count is asserted first because the loop indexes the list. The values are
        // taken from the curve itself, so what is checked is that point i lies at parameter i.
        ASSERT_EQ(9u, c.getParameters().size());
        for (int i = 0; i < 9; ++i)
            EXPECT_NEAR(
                0.0, c.evaluate(c.getParameters()[static_cast<std::size_t>(i)]).distance(points.getPoint(i)),
                1e-9)
                << "degree " << degree << " point " << i;
    }
}

TEST(InterpolatedCurve, FourDistinctPointsGiveACubicThroughAllOfThem)
{
    const PointVector points = list({Point3(0, 0, 0), Point3(1, 2, 0), Point3(3, 2, 1), Point3(4, 0, 1)});
    const InterpolatedCurve c(3, points, false, nullptr, nullptr);
    EXPECT_EQ(3, c.getDegree());
    // Four control points of degree 3 need 4 + 3 + 1 = 8 knots. The two ends take four each, so no
    // inner knot is left and the curve is a single cubic piece.
    EXPECT_EQ((std::vector<double>{0, 0, 0, 0, 1, 1, 1, 1}), c.getKnots());
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(0.0,
                    c.evaluate(c.getParameters()[static_cast<std::size_t>(i)]).distance(points.getPoint(i)),
                    1e-9);
}

TEST(InterpolatedCurve, PolylineForms)
{
    const Point3 A(0, 0, 0), B(2, 1, 0);
    // The repeated A counts once, which leaves two points. They can carry only a straight line, so
    // the requested degree 3 becomes 1, with 2 + 1 + 1 = 4 knots. This form reports no parameters,
    // so callers must not index that list without looking at its size.
    const InterpolatedCurve segment(3, list({A, A, B}), false, nullptr, nullptr);
    EXPECT_EQ(1, segment.getDegree());
    EXPECT_EQ((std::vector<double>{0, 0, 1, 1}), segment.getKnots());
    EXPECT_EQ(2, segment.getNumberOfControlPoints());
    EXPECT_TRUE(segment.getParameters().empty());

    const PointVector five =
        list({Point3(0, 0, 0), Point3(1, 0, 0), Point3(1, 1, 0), Point3(5, 1, 0), Point3(5, 2, 0)});
    const InterpolatedCurve polyline(1, five, false, nullptr, nullptr);
    // The inner knots are evenly spaced whatever the segment lengths. Here those are 1, 1, 4 and
    // 1, so spacing by length would give 1/7, 2/7 and 6/7 instead.
    EXPECT_EQ((std::vector<double>{0, 0, 0.25, 0.5, 0.75, 1, 1}), polyline.getKnots());
    // At degree 1 the control points are the input points themselves, hence the comparison with
    // exactly zero.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(0.0, polyline.getControlPoints()[static_cast<std::size_t>(i)].toPoint3().distance(
                           five.getPoint(i)));
}

TEST(InterpolatedCurve, TooFewPointsGiveAnEmptyCurve)
{
    const InterpolatedCurve one(3, list({Point3(1, 2, 3)}), false, nullptr, nullptr);
    EXPECT_EQ(0, one.getNumberOfKnots());
    EXPECT_EQ(0, one.getNumberOfControlPoints());
    // Two equal points are one distinct point, too few even for degree 1. The result is a curve
    // without knots, which callers can test for, and not an exception.
    const InterpolatedCurve single(1, list({Point3(1, 2, 3), Point3(1, 2, 3)}), false, nullptr, nullptr);
    EXPECT_EQ(0, single.getNumberOfKnots());
    const InterpolatedCurve none(3, PointVector(), false, nullptr, nullptr);
    EXPECT_EQ(0, none.getNumberOfKnots());
}

TEST(InterpolatedCurve, ClosedFormJoinsWithOneTangentAtTheSeam)
{
    PointVector points;
    const int m = 12;
    for (int i = 0; i < m; ++i)
    {
        // Dividing by m - 1 brings the last point back to the first, but only within rounding,
        // since sin(2 * pi) is not exactly zero in doubles. The ends therefore have to be
        // recognised as equal with a tolerance.
        const double a = 2 * M_PI * i / (m - 1);
        points.append(Point3(4 * std::cos(a), 1.0 + 0.2 * std::sin(3 * a), 3 * std::sin(a)));
    }
    const InterpolatedCurve c(3, points, true, nullptr, nullptr);
    // An open fit has one control point per input point; the closed form has two more, here 14.
    ASSERT_EQ(m + 2, c.getNumberOfControlPoints());
    const Point3 Q0 = points.getPoint(0);
    EXPECT_NEAR(0.0, c.evaluate(0.0).distance(Q0), 1e-9);
    EXPECT_NEAR(0.0, c.evaluate(1.0).distance(Q0), 1e-9);
    // The expected seam tangent runs parallel to the chord between the seam's two neighbours,
    // points 10 and 1. A clamped curve leaves and enters its ends along the first and last control
    // legs, so the second control point and the second last, P[1] and P[12] of 14, have to lie on
    // this line.
    const Line L(Vector3(points.getPoint(m - 2), points.getPoint(1)), Q0);
    const std::vector<Point4> P = c.getControlPoints();
    EXPECT_NEAR(0.0, L.distance(P[1].toPoint3()), 1e-9);
    EXPECT_NEAR(0.0, L.distance(P[static_cast<std::size_t>(m)].toPoint3()), 1e-9);
    // One tangent direction at the seam.
    EXPECT_NEAR(0.0, c.getTangent(0.0).getNormalized().cross(c.getTangent(1.0).getNormalized()).length(),
                1e-9);
    // The tangent condition must not cost accuracy: all twelve points are still met, the repeated
    // one included.
    for (int i = 0; i < m; ++i)
        EXPECT_NEAR(0.0,
                    c.evaluate(c.getParameters()[static_cast<std::size_t>(i)]).distance(points.getPoint(i)),
                    1e-9);
}

TEST(InterpolatedCurve, ClosedRequestWithOpenEndsInterpolatesOpen)
{
    const PointVector points =
        list({Point3(0, 0, 0), Point3(1, 1, 0), Point3(2, 0, 0), Point3(3, 1, 0), Point3(4, 0, 0)});
    // The ends lie 4 apart, so the request to close is ignored: five control points, not seven,
    // and the same knots as the open curve.
    const InterpolatedCurve closedAsked(3, points, true, nullptr, nullptr);
    const InterpolatedCurve open(3, points, false, nullptr, nullptr);
    EXPECT_EQ(5, closedAsked.getNumberOfControlPoints());
    EXPECT_EQ(open.getKnots(), closedAsked.getKnots());
}

TEST(InterpolatedCurve, GivenParametersAndKnotsAreUsed)
{
    const PointVector points =
        list({Point3(0, 0, 0), Point3(1, 1, 0), Point3(2, 0, 0), Point3(3, 1, 0), Point3(4, 0, 0)});
    const std::vector<double> params = {0, 0.25, 0.5, 0.75, 1};
    // Five points of degree 2 need 5 + 2 + 1 = 8 knots. The knots also have to suit the parameters
    // for the fit to be solvable: each inner parameter lies strictly between knots i and i + 3,
    // e.g. 0.25 between 0 and 0.6.
    const std::vector<double> knots = {0, 0, 0, 0.4, 0.6, 1, 1, 1};
    const InterpolatedCurve c(2, points, false, &params, &knots);
    EXPECT_EQ(knots, c.getKnots());
    // Evaluated at the caller's parameters and not at those the curve reports, so replacing them
    // silently would fail here.
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(0.0, c.evaluate(params[static_cast<std::size_t>(i)]).distance(points.getPoint(i)), 1e-9);
}
