/*
 * Checks a surface ruled between two curves fitted to point lists: its boundaries, direction,
 * control net, second derivatives, triangle strips and handling of parameters out of range. The
 * direction name decides which parameter runs along the curves and which crosses between them, so
 * several tests build the surface both ways and expect the same results with u and v exchanged.
 * Expected values come from the surface's own two boundary curves, or from separately fitted ones
 * where the surface has refined its curves.
 */
#include "geometry/nurbs/RuledSurface.h"
#include "geometry/nurbs/ApproximatedCurve.h"
#include "geometry/vocabulary/PointVector.h"
#include "geometry/vocabulary/Triangle.h"

#include "LogCapture.h"
#include "TripletChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace KTV;
using KTV::test::expectNear;

namespace
{
// The middle point lies off the chord and upperLine bows the other way, so with degree 2 the
// curves have non-zero second derivatives and tangents that differ between the two.
PointVector lowerLine()
{
    return PointVector({Point3(0, 0, 0), Point3(1, 0.5, 0), Point3(2, 0, 0)});
}

PointVector upperLine()
{
    return PointVector({Point3(0, 0, 2), Point3(1, -0.5, 2), Point3(2, 0, 2)});
}

} // namespace

TEST(RuledSurface, OnlyDiruInUpperOrLowerCaseRunsTheCurvesAlongV)
{
    // The match is on the exact spellings "DIRU" and "diru"; a null, empty, mixed-case or unknown
    // name falls back to "DIRV".
    const struct
    {
        const char* name;
        const char* direction;
    } cases[] = {{nullptr, "DIRV"},     {"", "DIRV"},     {"DIRV", "DIRV"}, {"Diru", "DIRV"},
                 {"something", "DIRV"}, {"DIRU", "DIRU"}, {"diru", "DIRU"}};
    for (const auto& k : cases)
    {
        const RuledSurface s(lowerLine(), upperLine(), 2, k.name, false, false);
        EXPECT_STREQ(k.direction, s.getDirection()) << (k.name ? k.name : "null");
        const bool alongV = std::string(k.direction) == "DIRU";
        // The fitted curves have degree 2 and the rulings degree 1. The net's outer index runs
        // along u, so its size is 3 when the curves run along u and 2 when only the rulings do.
        EXPECT_EQ(alongV ? 1 : 2, s.getDegreeU());
        EXPECT_EQ(alongV ? 2 : 1, s.getDegreeV());
        EXPECT_EQ(alongV ? 2u : 3u, s.getControlPoints().size());
    }
}

TEST(RuledSurface, BoundariesAreTheFittedCurvesAndRulingsAreStraight)
{
    const RuledSurface s(lowerLine(), upperLine(), 2, nullptr, false, false);
    const NurbsSurf::ControlNet net = s.getControlPoints();
    ASSERT_EQ(3u, net.size());
    EXPECT_EQ(2u, net[0].size());
    for (int i = 0; i <= 10; ++i)
    {
        const double u = i / 10.0;
        expectNear(s.getFirstCurve().evaluate(u), s.evaluate(u, 0.0), 1e-12);
        expectNear(s.getSecondCurve().evaluate(u), s.evaluate(u, 1.0), 1e-12);
        // Weight 0.3 goes to the second curve, so this is the point three tenths of the way along
        // the straight ruling at u.
        const Point3 mid = s.getFirstCurve().evaluate(u).interpolate(0.3, s.getSecondCurve().evaluate(u));
        expectNear(mid, s.evaluate(u, 0.3), 1e-12);
    }
    // The fitted boundaries pass through the given end points.
    expectNear(Point3(0, 0, 0), s.evaluate(0.0, 0.0), 1e-12);
    expectNear(Point3(2, 0, 2), s.evaluate(1.0, 1.0), 1e-12);

    // With "DIRU" the parameters trade places: s(u, 0.4) is the same point as t(0.4, u).
    const RuledSurface t(lowerLine(), upperLine(), 2, "DIRU", false, false);
    for (int i = 0; i <= 10; ++i)
        expectNear(s.evaluate(i / 10.0, 0.4), t.evaluate(0.4, i / 10.0), 1e-12);
}

TEST(RuledSurface, OutOfRangeEvaluationLogsAnErrorAndLeavesTheOutput)
{
    const RuledSurface s(lowerLine(), upperLine(), 2, nullptr, false, false);
    test::LogCapture capture("morvane.nurbs.ruledsurface");
    // A parameter past the end by 5e-7 is treated as exactly 1, hence the zero tolerance; 1.1
    // below is far enough out to be refused.
    expectNear(s.evaluate(0.5, 1.0), s.evaluate(0.5, 1 + 5e-7), 0.0);
    Point3 out(7, 8, 9);
    s.evaluate(0.5, 1.1, out);
    expectNear(Point3(7, 8, 9), out, 0.0);
    // Exactly one line is expected, so the tolerated overshoot above must not log anything.
    EXPECT_EQ((std::vector<std::string>{"ERROR The input parameter is out of range."}), capture.lines());
}

TEST(RuledSurface, TriangleStrips)
{
    for (const char* name : {"DIRV", "DIRU"})
    {
        const RuledSurface s(lowerLine(), upperLine(), 2, name, false, false);
        std::vector<Triangle> triangles, params;
        s.sampleAlongDirection(20, triangles, params);
        // Twenty samples along the curves bound 19 quads of two triangles each, 38 in all, with a
        // parameter triangle for every surface triangle.
        EXPECT_EQ(38u, triangles.size());
        EXPECT_EQ(38u, params.size());
        // The vectors still hold 38 entries from the first call; a size of 2 shows that the call
        // replaces their contents instead of appending.
        s.sampleAlongDirection(2, triangles, params);
        ASSERT_EQ(2u, triangles.size());
        // The strip's corners are the surface corners.
        expectNear(Point3(0, 0, 0), triangles[0].getP1(), 1e-12);
        expectNear(Point3(2, 0, 2), triangles[1].getP2(), 1e-12);
    }
}

TEST(RuledSurface, SecondDerivatives)
{
    const RuledSurface s(lowerLine(), upperLine(), 2, nullptr, false, false);
    Triplet Suu, Svv, Suv;
    s.getSecondDerivatives(0.3, 0.25, Suu, Svv, Suv);
    // The surface is linear in v, so the second derivative across the rulings is exactly zero.
    expectNear(Triplet(0, 0, 0), Svv, 0.0);
    std::vector<Vector3> d1, d2;
    s.getFirstCurve().getDerivatives(2, 0.3, d1);
    s.getSecondCurve().getDerivatives(2, 0.3, d2);
    // Index k of d1 and d2 holds the k-th derivative. The mixed derivative is the difference of
    // the curves' tangents, and Suu blends their second derivatives with weights 0.75 and 0.25 at
    // v = 0.25.
    expectNear(d2[1] - d1[1], Suv, 1e-12);
    expectNear(0.75 * d1[2] + 0.25 * d2[2], Suu, 1e-9);
    Triplet kept(1, 2, 3);
    // v = 1.5 is out of range, so the outputs must keep their values.
    s.getSecondDerivatives(0.3, 1.5, kept, kept, kept);
    expectNear(Triplet(1, 2, 3), kept, 0.0);

    const RuledSurface t(lowerLine(), upperLine(), 2, "diru", false, false);
    // Exchanging the arguments reaches the same surface point, so the derivatives in d1 and d2
    // still apply, now for Svv.
    t.getSecondDerivatives(0.25, 0.3, Suu, Svv, Suv);
    expectNear(Triplet(0, 0, 0), Suu, 0.0);
    expectNear(0.75 * d1[2] + 0.25 * d2[2], Svv, 1e-9);
}

TEST(RuledSurface, ElevationAndMergingMatchTheTwoCurves)
{
    PointVector longer;
    for (int i = 0; i < 7; ++i)
        longer.append(Point3(i / 3.0, std::sin(i * 0.5), 2));
    // The lists hold 3 and 7 points, so the curves only share knots and a control point count once
    // the two flags have refined them to match.
    const RuledSurface s(lowerLine(), longer, 2, nullptr, true, true);
    EXPECT_EQ(s.getFirstCurve().getKnots(), s.getSecondCurve().getKnots());
    EXPECT_EQ(s.getFirstCurve().getNumberOfControlPoints(), s.getSecondCurve().getNumberOfControlPoints());
    // Refinement keeps both boundary shapes: the fits of the two lists, unrefined.
    const ApproximatedCurve lower(2, 3, lowerLine(), nullptr, nullptr);
    const ApproximatedCurve upper(2, 7, longer, nullptr, nullptr);
    for (int i = 0; i <= 10; ++i)
    {
        expectNear(lower.evaluate(i / 10.0), s.evaluate(i / 10.0, 0.0), 1e-9);
        expectNear(upper.evaluate(i / 10.0), s.evaluate(i / 10.0, 1.0), 1e-9);
    }
}
