/*
 * Tests tensor-product surfaces from small hand-made patches whose answers can be worked out or
 * checked another way. A bilinear patch, a lofted cylinder and a wavy rational patch feed the
 * tests for evaluation, iso curves, derivatives, normals, lofting, sampling, closest points and
 * line intersection. Results are checked against closed forms, finite differences or a second
 * route through the same surface. Each test builds its own surfaces, so none depends on another's
 * order. The last tests cover knot insertion and lofts whose curves do not fit together.
 */
#include "geometry/nurbs/NurbsSurf.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/nurbs/NurbsArc.h"
#include "geometry/transforms/Matrix.h"
#include "geometry/vocabulary/PointMatrix.h"
#include "geometry/vocabulary/PointVector.h"
#include "geometry/vocabulary/Triangle.h"

#include "LogCapture.h"
#include "TripletChecks.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace KTV;
using KTV::test::expectNear;

namespace
{

// Corners (0,0,0), (0,2,1), (3,0,0), (3,2,2): rows run in U.
NurbsSurf bilinearPatch(double cornerWeight = 1.0)
{
    // With unit weights the point at (u, v) is (3u, 2v, v(1 + u)), which gives the expected values
    // below. The weight goes to two opposite corners, at (0, 0) and (1, 1).
    return NurbsSurf(1, 1,
                     {{Point4(0, 0, 0, cornerWeight), Point4(0, 2, 1, 1)},
                      {Point4(3, 0, 0, 1), Point4(3, 2, 2, cornerWeight)}},
                     {0, 0, 1, 1}, {0, 0, 1, 1});
}

// Cylinder of radius 2 about the z axis, height 3: full circles (U) lofted linearly (V).
std::unique_ptr<NurbsSurf> cylinder()
{
    // A loft of degree 2 across the sections needs three of them. The middle one sits at exactly
    // half the height, so z grows evenly as 3v.
    std::vector<NurbsCurve> sections;
    for (double z : {0.0, 1.5, 3.0})
    {
        const CoordinateFrame frame(Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1), Point3(0, 0, z));
        sections.push_back(NurbsArc(CircularArc(Point3(0, 0, 0), 2.0, 0.0, 2 * M_PI, &frame), 2));
    }
    return loftCurves(sections, 2);
}

// A rational bicubic-by-quadratic patch with an interior knot in each direction.
NurbsSurf wavyPatch()
{
    // Five rows by four columns fit the knots: 5 + 3 + 1 = 9 in U and 4 + 2 + 1 = 7 in V. The
    // weights cycle through 1.0, 1.2 and 1.4, so the patch is truly rational.
    NurbsSurf::ControlNet net;
    for (int i = 0; i < 5; ++i)
    {
        std::vector<Point4> row;
        for (int j = 0; j < 4; ++j)
            row.emplace_back(i, j + 0.3 * i, std::sin(i + 2.0 * j), 1.0 + 0.2 * ((i + j) % 3));
        net.push_back(row);
    }
    return NurbsSurf(3, 2, net, {0, 0, 0, 0, 0.4, 1, 1, 1, 1}, {0, 0, 0, 0.6, 1, 1, 1});
}

} // namespace

TEST(NurbsSurf, BilinearPatchEvaluationSnapsAtTheEnds)
{
    const NurbsSurf s = bilinearPatch();
    // From the bilinear form: x = 3 * 0.5, y = 2 * 0.5, z = 0.5 * 1.5 = 0.75.
    expectNear(Point3(1.5, 1.0, 0.75), s.evaluate(0.5, 0.5), 1e-15);
    // A parameter 5e-7 past the end counts as the end itself. The zero tolerance demands the
    // corner exactly, not a point close to it.
    expectNear(Point3(3, 0, 0), s.evaluate(1 + 5e-7, 0), 0.0);
    expectNear(Point3(3, 2, 2), s.evaluate(1 - 5e-7, 1 + 5e-7), 0.0);
    double uMin, uMax, vMin, vMax;
    s.getParameterRange(uMin, uMax, vMin, vMax);
    EXPECT_EQ(0.0, uMin);
    EXPECT_EQ(1.0, uMax);
    // The range test is half open: 0 belongs to the domain and 1 does not, although evaluation
    // accepts 1.
    EXPECT_TRUE(s.containsParameter(0.0, 0.5));
    EXPECT_FALSE(s.containsParameter(1.0, 0.5));
    EXPECT_FALSE(s.containsParameter(0.5, 1.0));
}

TEST(NurbsSurf, EvaluationOutsideTheDomainLogsAndLeavesTheOutput)
{
    const NurbsSurf s = bilinearPatch();
    // The capture has to exist before the first call, since it collects only what is logged while
    // it lives.
    test::LogCapture capture("morvane.nurbs.nurbssurf");
    Point3 out(7, 8, 9);
    s.evaluate(1.1, 0.0, out);
    expectNear(Point3(7, 8, 9), out, 0.0);
    // The overload that returns a point has no caller's value to keep, so it answers the origin.
    expectNear(Point3(0, 0, 0), s.evaluate(0.5, -0.25), 0.0);
    const std::vector<std::string> lines = capture.lines();
    ASSERT_EQ(2u, lines.size());
    // The message is compared whole: parameters, degrees, net size and then both knot vectors,
    // each value followed by a comma and a space.
    EXPECT_EQ("INFO The input parameter is out of range. \nU: 1.1;  V: 0\ndegree U: 1;  degree V: 1\n"
              "U ctrl size: 2;  V ctrl size: 2\n0, 0, 1, 1, \n\n0, 0, 1, 1, \n",
              lines[0]);
    EXPECT_NE(std::string::npos, lines[1].find("U: 0.5;  V: -0.25\n"));
}

TEST(NurbsSurf, CornersAnswerTheCornerControlPointsWhateverTheWeights)
{
    // With weight 3 on two corners and zero tolerance, the corner must come back as (3, 2, 2)
    // itself and not scaled by its weight.
    const NurbsSurf s = bilinearPatch(3.0);
    expectNear(Point3(0, 0, 0), s.evaluate(0, 0), 0.0);
    expectNear(Point3(0, 2, 1), s.evaluate(0, 1), 0.0);
    expectNear(Point3(3, 0, 0), s.evaluate(1, 0), 0.0);
    expectNear(Point3(3, 2, 2), s.evaluate(1, 1), 0.0);
}

// The U curve is taken at a fixed v and then evaluated in u, and the V curve the other way round.
// Swapping the arguments would still compile, so the test checks both against the surface.
TEST(NurbsSurf, IsoCurvesFollowTheNet)
{
    const NurbsSurf s = wavyPatch();
    const NurbsCurve first = s.getIsoCurveU(0.0);
    ASSERT_EQ(5, first.getNumberOfControlPoints());
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(first.getControlPoints()[static_cast<std::size_t>(i)] == s.getControlPoint(i, 0));
    // A parameter outside the domain gives an empty curve, not an exception.
    EXPECT_EQ(0, s.getIsoCurveU(-0.1).getNumberOfControlPoints());
    EXPECT_EQ(0, s.getIsoCurveV(1.2).getNumberOfKnots());
    // The values 0.4 and 0.6 are the interior knots, so curves taken exactly on a knot are covered
    // too.
    for (double u : {0.1, 0.4, 0.75})
        for (double v : {0.2, 0.6, 0.9})
        {
            expectNear(s.evaluate(u, v), s.getIsoCurveU(v).evaluate(u), 1e-12);
            expectNear(s.evaluate(u, v), s.getIsoCurveV(u).evaluate(v), 1e-12);
        }
}

TEST(NurbsSurf, DerivativesAgreeWithFiniteDifferencesAndWithEachOther)
{
    // The sample parameters stay clear of the interior knots 0.4 and 0.6. In V the patch is
    // quadratic, so its second derivative can jump at a knot, and a difference taken across one
    // would not match.
    const NurbsSurf s = wavyPatch();
    const double h = 1e-5;
    for (double u : {0.15, 0.5, 0.8})
        for (double v : {0.1, 0.45, 0.9})
        {
            Vector3 Su, Sv, du, dv;
            s.getPartialDerivatives(u, v, Su, Sv);
            s.getDerivativeU(u, v, du);
            s.getDerivativeV(u, v, dv);
            // A vector made from two points runs from the first to the second, so this is the
            // central difference (S(u + h) - S(u - h)) / 2h.
            expectNear(Vector3(s.evaluate(u - h, v), s.evaluate(u + h, v)) * (1 / (2 * h)), Su, 1e-6);
            expectNear(Vector3(s.evaluate(u, v - h), s.evaluate(u, v + h)) * (1 / (2 * h)), Sv, 1e-6);
            expectNear(Su, du, 1e-12);
            expectNear(Sv, dv, 1e-12);

            // SKL[k][l] is differentiated k times in u and l times in v. The caller sizes the grid
            // to order + 1 each way, here 3 by 3.
            NurbsSurf::PointGrid SKL(3, std::vector<Point3>(3));
            s.getRationalDerivatives(u, v, 2, SKL);
            expectNear(s.evaluate(u, v), SKL[0][0], 1e-12);
            expectNear(Su, SKL[1][0], 1e-9);
            expectNear(Sv, SKL[0][1], 1e-9);
            NurbsSurf::PointGrid lo(3, std::vector<Point3>(3)), hi(3, std::vector<Point3>(3));
            s.getRationalDerivatives(u - h, v, 2, lo);
            s.getRationalDerivatives(u + h, v, 2, hi);
            // Second derivatives are checked by differences of the first ones. Dividing by 2h
            // magnifies rounding, hence the wider tolerance of 1e-4.
            expectNear(Vector3(lo[1][0], hi[1][0]) * (1 / (2 * h)), SKL[2][0], 1e-4);
            expectNear(Vector3(lo[0][1], hi[0][1]) * (1 / (2 * h)), SKL[1][1], 1e-4);
            s.getRationalDerivatives(u, v - h, 2, lo);
            s.getRationalDerivatives(u, v + h, 2, hi);
            expectNear(Vector3(lo[0][1], hi[0][1]) * (1 / (2 * h)), SKL[0][2], 1e-4);

            Matrix<double> X, Y, Z;
            s.getDerivatives(u, v, 2, X, Y, Z);
            EXPECT_EQ(3u, X.rows());
            // The matrix form splits the same derivatives into one matrix per coordinate, with the
            // same (k, l) indexing.
            EXPECT_DOUBLE_EQ(SKL[1][1].x, X(1, 1));
            EXPECT_DOUBLE_EQ(SKL[0][2].y, Y(0, 2));
            EXPECT_DOUBLE_EQ(SKL[2][0].z, Z(2, 0));
        }
}

TEST(NurbsSurf, DerivativeLimits)
{
    const NurbsSurf s = wavyPatch();
    // Order 2 needs a 3 by 3 grid; a 2 by 2 one is refused rather than written past its end.
    NurbsSurf::PointGrid tooSmall(2, std::vector<Point3>(2));
    EXPECT_THROW(s.getRationalDerivatives(0.5, 0.5, 2, tooSmall), matrix_error);

    // Seven rows with fourteen knots make degree 6 (7 + 6 + 1 = 14). That degree is refused even
    // for order 1.
    NurbsSurf::ControlNet net(7, std::vector<Point4>(2));
    const NurbsSurf degreeSix(6, 1, net, {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1}, {0, 0, 1, 1});
    NurbsSurf::HomogeneousGrid grid;
    EXPECT_THROW(degreeSix.getHomogeneousDerivatives(0.5, 0.5, 1, grid), matrix_error);

    // Orders above the degree are zero.
    NurbsSurf::HomogeneousGrid h;
    bilinearPatch().getHomogeneousDerivatives(0.3, 0.6, 3, h);
    ASSERT_EQ(4u, h.size());
    // The patch is linear in both directions, so a second derivative in u and a third in v vanish;
    // order 3 still yields four rows.
    EXPECT_EQ(0.0, h[2][0].w());
    EXPECT_EQ(0.0, h[0][3].x());
}

TEST(NurbsSurf, NormalIsAUnitVectorInsideAndZeroOutside)
{
    const std::unique_ptr<NurbsSurf> c = cylinder();
    for (double u : {0.1, 0.37, 0.8})
    {
        Vector3 n;
        c->getNormal(u, 0.5, n);
        const Point3 p = c->evaluate(u, 0.5);
        EXPECT_NEAR(1.0, n.length(), 1e-12);
        // Radial: parallel to (x, y, 0).
        EXPECT_NEAR(0.0, n.cross(Vector3(p.x, p.y, 0)).length(), 1e-9);
    }
    // The non-zero start shows that the zero normal outside the domain is really written, not
    // merely left in place.
    Vector3 n(5, 5, 5);
    bilinearPatch().getNormal(1.5, 0.5, n);
    EXPECT_TRUE(std::isfinite(n.x) && std::isfinite(n.y) && std::isfinite(n.z));
    expectNear(Vector3(0, 0, 0), n, 0.0);
}

TEST(NurbsSurf, LoftedCylinderLiesOnTheCylinder)
{
    const std::unique_ptr<NurbsSurf> c = cylinder();
    EXPECT_EQ(2, c->getDegreeU());
    EXPECT_EQ(2, c->getDegreeV());
    EXPECT_EQ((std::vector<double>{0, 0, 0, 1, 1, 1}), c->getKnotsV());
    for (int i = 0; i <= 20; ++i)
        for (int j = 0; j <= 10; ++j)
        {
            const Point3 p = c->evaluate(i / 20.0, j / 10.0);
            EXPECT_NEAR(2.0, std::hypot(p.x, p.y), 1e-9);
            // The sections are evenly spaced, so the height is a straight 3v although the loft has
            // degree 2.
            EXPECT_NEAR(3.0 * j / 10.0, p.z, 1e-9);
        }
}

TEST(NurbsSurf, LoftRaisesLowerDegreesAndMergesKnots)
{
    std::vector<NurbsCurve> curves = {
        NurbsCurve(2, {0, 0, 0, 1, 1, 1}, {Point4(0, 0, 0, 1), Point4(1, 1, 0, 1), Point4(2, 0, 0, 1)}),
        NurbsCurve(3, {0, 0, 0, 0, 0.5, 1, 1, 1, 1},
                   {Point4(0, 0, 1, 1), Point4(0.5, 1, 1, 1), Point4(1, 2, 1, 1), Point4(1.5, 1, 1, 1),
                    Point4(2, 0, 1, 1)}),
        NurbsCurve(3, {0, 0, 0, 0, 1, 1, 1, 1},
                   {Point4(0, 0, 2, 1), Point4(1, 1, 2, 1), Point4(1, 1, 2, 1), Point4(2, 0, 2, 1)}),
    };
    // The loft changes its input, raising curves[0] to degree 3, so the untouched shapes are kept
    // for the comparison.
    const std::vector<NurbsCurve> originals = curves;
    const std::unique_ptr<NurbsSurf> s = loftCurves(curves, 2);
    EXPECT_EQ(3, curves[0].getDegree());
    EXPECT_EQ(3, s->getDegreeU());
    // The knot 0.5 occurs in only one of the curves, but the surface needs one knot vector for all
    // its sections, so it appears in the result.
    EXPECT_EQ((std::vector<double>{0, 0, 0, 0, 0.5, 1, 1, 1, 1}), s->getKnotsU());
    EXPECT_EQ((std::vector<double>{0, 0, 0, 1, 1, 1}), s->getKnotsV());
    // The boundary columns are the first and last curves.
    for (int i = 0; i <= 10; ++i)
    {
        expectNear(originals[0].evaluate(i / 10.0), s->evaluate(i / 10.0, 0.0), 1e-9);
        expectNear(originals[2].evaluate(i / 10.0), s->evaluate(i / 10.0, 1.0), 1e-9);
    }
}

TEST(NurbsSurf, SamplingOrderAndRanges)
{
    const NurbsSurf s = bilinearPatch();
    PointVector points, params;
    s.samplePoints(3, 2, points, params);
    ASSERT_EQ(6, params.size());
    // V runs fastest: the index is 2 * iu + iv, so k = 3 is (0.5, 1).
    const double expected[6][2] = {{0, 0}, {0, 1}, {0.5, 0}, {0.5, 1}, {1, 0}, {1, 1}};
    for (int k = 0; k < 6; ++k)
    {
        EXPECT_EQ(expected[k][0], params.getPoint(k).x);
        EXPECT_EQ(expected[k][1], params.getPoint(k).y);
        expectNear(s.evaluate(expected[k][0], expected[k][1]), points.getPoint(k), 1e-15);
    }
    // The extra argument starts U at 0.25, so three samples fall at 0.25, 0.625 and 1. Point 0
    // changes too, which shows that the lists are refilled and not extended.
    s.samplePoints(3, 2, points, params, 0.25);
    EXPECT_EQ(0.25, params.getPoint(0).x);
    EXPECT_EQ(0.625, params.getPoint(2).x);
    EXPECT_EQ(1.0, params.getPoint(4).x);

    std::vector<Triangle> triangles, paramTriangles;
    s.triangulate(3, 3, triangles, paramTriangles);
    // 3 by 3 samples make 2 by 2 cells of two triangles each, 8 in all.
    EXPECT_EQ(8u, triangles.size());
    EXPECT_EQ(8u, paramTriangles.size());
    expectNear(Point3(0, 0, 0), paramTriangles[0].getP1(), 0.0);
    expectNear(Point3(0, 0.5, 0), paramTriangles[0].getP2(), 0.0);
    expectNear(Point3(0.5, 0, 0), paramTriangles[0].getP3(), 0.0);

    PointMatrix grid, normals;
    s.sampleGridWithNormals(4, 5, grid, normals);
    EXPECT_EQ(4u, grid.rows());
    EXPECT_EQ(5u, normals.cols());
    expectNear(Point3(3, 2, 2), grid.getPoint(3, 4), 0.0);
    EXPECT_NEAR(1.0, Vector3(normals.getPoint(1, 2)).length(), 1e-12);

    // A requested range only 1e-7 wide, starting at 0.5, answers -1.
    EXPECT_EQ(-1, NurbsSurf::limitParameterRange(0, 1, 0, 1, 0.5, 0.5 + 1e-7, -1, -1, params.getPoint(0).x,
                                                 params.getPoint(0).y, params.getPoint(0).z,
                                                 params.getPoint(1).x));
}

TEST(NurbsSurf, ClosestParametersOnAPlanePatch)
{
    // The plane is x = 2u, y = 4v, so the foot of (1.5, 1) is at u = 0.75, v = 0.25 whatever its
    // z.
    const NurbsSurf plane(
        1, 1, {{Point4(0, 0, 0, 1), Point4(0, 4, 0, 1)}, {Point4(2, 0, 0, 1), Point4(2, 4, 0, 1)}},
        {0, 0, 1, 1}, {0, 0, 1, 1});
    double u = 0.5, v = 0.5;
    // With no iterations allowed the search reports failure and keeps the starting guess.
    EXPECT_FALSE(plane.findClosestParameters(Point3(1.5, 1, 0), u, v, 0));
    EXPECT_EQ(0.5, u);
    EXPECT_EQ(0.5, v);
    EXPECT_TRUE(plane.findClosestParameters(Point3(1.5, 1, 3), u, v, 20));
    EXPECT_NEAR(0.75, u, 1e-9);
    EXPECT_NEAR(0.25, v, 1e-9);

    // On a curved surface the foot of a point off the surface is found as well.
    const std::unique_ptr<NurbsSurf> c = cylinder();
    u = 0.1;
    v = 0.4;
    const Point3 target = c->evaluate(0.13, 0.5);
    // Scaling x and y by 1.5 moves the point straight out from the axis, from radius 2 to 3, so
    // its foot stays at the target.
    ASSERT_TRUE(c->findClosestParameters(Point3(target.x * 1.5, target.y * 1.5, target.z), u, v, 50));
    EXPECT_NEAR(0.0, c->evaluate(u, v).distance(target), 2e-5); // steps below 1e-6 in parameter
}

TEST(NurbsSurf, LineIntersection)
{
    const NurbsSurf s = wavyPatch();
    const Point3 hit = s.evaluate(0.3, 0.7);
    const Point3 A(hit.x + 1, hit.y - 2, hit.z + 3), B(hit.x - 1, hit.y + 2, hit.z - 3); // hit at t = 0.5
    // The first three numbers are the starting guess for u, v and the place along A to B; the
    // answer carries the refined three as x, y and z.
    const Point3 r = s.intersectLine(0.35, 0.65, 0.4, A, B);
    EXPECT_NEAR(0.3, r.x, 1e-6);
    EXPECT_NEAR(0.7, r.y, 1e-6);
    EXPECT_NEAR(0.5, r.z, 1e-6);
    // A start outside the domain gives the zero point, so that value alone does not prove a hit at
    // u = v = t = 0.
    expectNear(Point3(0, 0, 0), s.intersectLine(1.5, 0.5, 0.0, A, B), 0.0);
}

TEST(NurbsSurf, TransformMovesTheNet)
{
    NurbsSurf s = bilinearPatch(2.0);
    const Point3 before = s.evaluate(0.3, 0.6);
    // Homogeneous values: translate by (1, 2, 3) acts on w x as + w t.
    s.transform(1, 0, 0, 1, 0, 1, 0, 2, 0, 0, 1, 3, 0, 0, 0, 1);
    // This corner was (3, 0, 0) with weight 1, so the shift gives (4, 2, 3).
    const Point4 corner = s.getControlPoint(1, 0);
    EXPECT_EQ(4.0, corner.x());
    EXPECT_EQ(2.0, corner.y());
    EXPECT_EQ(3.0, corner.z());
    const NurbsSurf unit = bilinearPatch();
    NurbsSurf moved = unit;
    moved.transform(1, 0, 0, 1, 0, 1, 0, 2, 0, 0, 1, 3, 0, 0, 0, 1);
    expectNear(unit.evaluate(0.3, 0.6) + Triplet(1, 2, 3), moved.evaluate(0.3, 0.6), 1e-12);
    (void)before;
}

TEST(NurbsSurf, SurfacesBecomeGridsAndMeshes)
{
    const std::vector<NurbsSurf> surfaces = {bilinearPatch(), wavyPatch()};
    // Five grids go in and two come out: the list is cut to the number of surfaces.
    std::vector<PointMatrix> grids(5);
    EXPECT_EQ(0, sampleSurfaceGrids(surfaces, grids, 4, 3));
    ASSERT_EQ(2u, grids.size());
    EXPECT_EQ(4u, grids[1].rows());
    EXPECT_EQ(3u, grids[1].cols());
    TriangleMesh mesh;
    EXPECT_EQ(0, surfacesToTriangleMesh(surfaces, mesh, 4, 3));
    // Each surface brings its own 4 * 3 = 12 vertices, none shared, and 3 * 2 cells of two
    // triangles.
    EXPECT_EQ(2 * 12, mesh.getNumberOfVertices());
    EXPECT_EQ(2 * 2 * 3 * 2, mesh.getNumberOfTriangles());
}

TEST(NurbsSurf, CopiesAndAssignment)
{
    NurbsSurf a;
    EXPECT_TRUE(a.getControlPoints().empty());
    a = wavyPatch();
    const NurbsSurf b(a);
    expectNear(wavyPatch().evaluate(0.2, 0.3), b.evaluate(0.2, 0.3), 0.0);
    EXPECT_EQ(wavyPatch().getKnotsU(), b.getKnotsU());
}

namespace
{

NurbsCurve clampedQuadratic(double end)
{
    std::vector<Point4> points{Point4(0.0, 0.0, 0.0, 1.0), Point4(1.0, 1.0, 0.0, 1.0),
                               Point4(2.0, 0.0, 0.0, 1.0), Point4(3.0, 1.0, 0.0, 1.0)};
    // Seven knots fit four points of degree 2, with one interior knot at half of end. Only the
    // range differs between calls, not the points.
    return NurbsCurve(2, {0.0, 0.0, 0.0, end / 2.0, end, end, end}, points);
}

} // namespace

TEST(NurbsCurveKnots, AKnotAtTheDomainEndLeavesTheCurveAsItWas)
{
    NurbsCurve curve = clampedQuadratic(1.0);
    // The end knot is already there three times, so the insertion does nothing, whereas a knot
    // inside the range adds one control point.
    curve.insertKnot(1.0);
    EXPECT_EQ(curve.getKnots().size(), 7u);
    EXPECT_EQ(curve.controlPoints().size(), 4u);
    curve.insertKnot(0.25);
    EXPECT_EQ(curve.controlPoints().size(), 5u);
}

TEST(NurbsSurfLoft, CurvesOverDifferentRangesGiveNoSurface)
{
    std::vector<NurbsCurve> curves{clampedQuadratic(1.0), clampedQuadratic(2.0), clampedQuadratic(1.0)};
    std::unique_ptr<NurbsSurf> surface = loftCurves(curves, 2);
    // The failure shows as an empty surface, not a null pointer, so callers have to test the net.
    ASSERT_NE(surface, nullptr);
    EXPECT_TRUE(surface->getControlPoints().empty());

    std::vector<NurbsCurve> alike{clampedQuadratic(1.0), clampedQuadratic(1.0), clampedQuadratic(1.0)};
    // Four is the number of rows, one for each control point along the curves; the columns run
    // across the three sections.
    EXPECT_EQ(loftCurves(alike, 2)->getControlPoints().size(), 4u);
}
