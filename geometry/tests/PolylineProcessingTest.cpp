/*
 * Checks the curve-processing functions: curvature along a polyline, lofting rows of points into a
 * triangle mesh, reading a loop as angle and height about the y axis, cutting segments at a level,
 * and testing for collinearity. Lofting is covered first by counts and single triangles, then by a
 * complete torus whose volume and orientation are measured. The two loop functions are run on the
 * same data because they differ in which points they keep. Many output vectors are filled
 * beforehand to show that old content is replaced.
 */
#include "geometry/curves/PolylineProcessing.h"

#include "MeshFixtures.h"
#include "geometry/curves/Polyline.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/vocabulary/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>

using namespace KTV;
using KTV::test::isClosedAndConsistent;
using KTV::test::signedVolume;
using KTV::test::triangles;

namespace
{
// Lays points along x at height y, so vertices of a lofted mesh can be predicted from the row and
// position.
Polyline row(int count, double y, double spacing = 1.0)
{
    Polyline p;
    for (int i = 0; i < count; ++i)
        p.append(Point3(i * spacing, y, 0));
    return p;
}

// A closed ring of `count` distinct points (the first repeated at the end) about the z axis.
Polyline ring(int count, double radius, double z, Point3 centre = Point3())
{
    Polyline p;
    for (int i = 0; i <= count; ++i)
    {
        // The modulo makes the last angle exactly 0 again. Computing the cosine and sine of 2*pi
        // instead would leave a rounding error, and the ends would not be identical.
        const double a = 2 * M_PI * (i % count) / count;
        p.append(Point3(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a), centre.z + z));
    }
    return p;
}
} // namespace

// One value is expected for each point, ends included, except that a single point gives none. The
// vector passed in has length 2 while the expected values are 1 and sqrt(0.5), so callers need not
// normalise it.
TEST(PolylineProcessing, CurvatureProfiles)
{
    struct Case
    {
        const char* name;
        std::vector<Point3> points;
        std::vector<double> expected;
    };
    const double h = std::sqrt(0.5);
    const Case cases[] = {
        {"straight", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {0, 0, 0, 0}},
        {"two points", {{0, 0, 0}, {1, 0, 0}}, {0, 0}},
        {"one corner", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {1, h, h}},
        {"one point", {{4, 4, 4}}, {}},
    };
    for (const Case& c : cases)
    {
        std::vector<double> values;
        computeCurvatureProfile(c.points, values, Vector3(0, 0, 2));
        ASSERT_EQ(values.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < values.size(); ++i)
            EXPECT_NEAR(values[i], c.expected[i], 1e-12) << c.name << " " << i;
    }
}

TEST(PolylineProcessing, LoftCounts)
{
    struct Case
    {
        const char* name;
        std::vector<Polyline> rows;
        int refineAlong, refineBetween;
        bool closeBack;
        int result, vertices, triangles;
    };
    // An open strip of n points per row has 2(n - 1) triangles. Rows of 5 and 7 share 5 points,
    // giving 10 vertices and 8 triangles, and joining back adds a second strip. Closed rings of 4
    // drop the closing copy but gain a wrapping quad. Refining along by 2 turns 5 points into 9,
    // and refining between by 3 turns 2 rows into 4, so 3 strips of 8 triangles.
    const Case cases[] = {
        {"rows of 5 and 7 points", {row(5, 0), row(7, 1)}, 1, 1, false, 0, 10, 8},
        {"joined back to the first row", {row(5, 0), row(7, 1)}, 1, 1, true, 0, 10, 16},
        {"closed rows wrap", {ring(4, 1, 0), ring(4, 1, 1)}, 1, 1, false, 0, 8, 8},
        {"rows refined along", {row(5, 0), row(5, 1)}, 2, 1, false, 0, 18, 16},
        {"rows inserted between", {row(5, 0), row(5, 1)}, 1, 3, false, 0, 20, 24},
        {"a one-point row fails", {row(5, 0), row(1, 1)}, 1, 1, false, -1, 0, 0},
        {"no rows fail", {}, 1, 1, false, -1, 0, 0},
    };
    for (const Case& c : cases)
    {
        TriangleMesh mesh;
        // The first factor divides the steps within a row, the second the gaps between rows. A
        // factor of 1 adds nothing.
        const int refine[2] = {c.refineAlong, c.refineBetween};
        EXPECT_EQ(loftPolylineRows(c.rows, mesh, refine, false, c.closeBack), c.result) << c.name;
        EXPECT_EQ(mesh.getNumberOfVertices(), c.vertices) << c.name;
        EXPECT_EQ(mesh.getNumberOfTriangles(), c.triangles) << c.name;
    }
}

TEST(PolylineProcessing, ClosedRowsWrapToTheirFirstVertices)
{
    TriangleMesh mesh;
    const int refine[2] = {1, 1};
    ASSERT_EQ(loftPolylineRows({ring(4, 1, 0), ring(4, 1, 1)}, mesh, refine, false, false), 0);
    // Vertices 0 to 3 are the first ring and 4 to 7 the second. The last quad joins 3 and 7 to 0
    // and 4, so its triangles must use these first vertices and not copies at the seam.
    const auto t = triangles(mesh);
    EXPECT_EQ(t[6], (std::array<int, 3>{3, 0, 4}));
    EXPECT_EQ(t[7], (std::array<int, 3>{3, 4, 7}));
}

TEST(PolylineProcessing, RefinementInterpolates)
{
    TriangleMesh mesh;
    const int refine[2] = {2, 3};
    ASSERT_EQ(loftPolylineRows({row(3, 0, 2.0), row(3, 3, 2.0)}, mesh, refine, false, false), 0);
    // Rows of 5 points (spacing 1) at y = 0, 1, 2, 3.
    ASSERT_EQ(mesh.getNumberOfVertices(), 20);
    // Vertices are stored row by row, so point k of row r has index r * 5 + k, with inserted rows
    // placed in sequence between the given ones.
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(mesh.getVertex(r * 5 + k), Point3(k, r, 0)) << r << " " << k;
}

TEST(PolylineProcessing, FlipReversesEveryTriangle)
{
    TriangleMesh plain, flipped;
    const int refine[2] = {1, 1};
    // Open and closed rows are mixed, with 4, 4 and 5 points, so the flip is also checked where
    // the rows do not match.
    const std::vector<Polyline> rows = {row(4, 0), ring(3, 1, 1), row(5, 2)};
    ASSERT_EQ(loftPolylineRows(rows, plain, refine, false, true), 0);
    ASSERT_EQ(loftPolylineRows(rows, flipped, refine, true, true), 0);
    const auto a = triangles(plain), b = triangles(flipped);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(b[i], (std::array<int, 3>{a[i][0], a[i][2], a[i][1]})) << i;
}

TEST(PolylineProcessing, TorusOfClosedRowsIsClosedAndOriented)
{
    // Rings around a circle of radius 3 in the XZ plane, joined back to the first.
    std::vector<Polyline> rows;
    const int sections = 24, around = 16;
    // The sections stop before the full circle because joining back to the first row closes the
    // torus. Within a section the first point is repeated, since that is how a row is recognised
    // as closed.
    for (int s = 0; s < sections; ++s)
    {
        const double phi = 2 * M_PI * s / sections;
        Polyline p;
        for (int i = 0; i <= around; ++i)
        {
            const double a = 2 * M_PI * (i % around) / around;
            const double r = 3 + std::cos(a);
            p.append(Point3(r * std::cos(phi), std::sin(a), r * std::sin(phi)));
        }
        rows.push_back(p);
    }
    const int refine[2] = {1, 1};
    for (bool flip : {false, true})
    {
        TriangleMesh mesh;
        ASSERT_EQ(loftPolylineRows(rows, mesh, refine, flip, true), 0);
        EXPECT_EQ(mesh.getNumberOfVertices(), sections * around);
        EXPECT_TRUE(isClosedAndConsistent(mesh));
        // A torus with radii 3 and 1 has volume 2 * pi^2 * 3 * 1^2, about 59.2. The flat triangles
        // only approximate it, so a tenth is allowed.
        const double exact = 2 * M_PI * M_PI * 3;
        EXPECT_NEAR(std::fabs(signedVolume(mesh)), exact, 0.1 * exact);
        // Without flipping the triangles face outwards and the volume is positive; flipping turns
        // its sign.
        EXPECT_EQ(signedVolume(mesh) > 0, !flip);
    }
}

// New vertices go after the two already there, so the triangle indices must be shifted by 2.
// Indices starting from 0 would attach the loft to unrelated points.
TEST(PolylineProcessing, LoftIntoAMeshWithVerticesKeepsThem)
{
    TriangleMesh fresh, used;
    used.addVertex(Point3(9, 9, 9));
    used.addVertex(Point3(8, 8, 8));
    const int refine[2] = {1, 1};
    const std::vector<Polyline> rows = {ring(4, 1, 0), ring(4, 1, 1)};
    ASSERT_EQ(loftPolylineRows(rows, fresh, refine, false, true), 0);
    ASSERT_EQ(loftPolylineRows(rows, used, refine, false, true), 0);
    ASSERT_EQ(used.getNumberOfVertices(), fresh.getNumberOfVertices() + 2);
    const auto a = triangles(fresh), b = triangles(used);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(b[i][k], a[i][k] + 2);
}

TEST(PolylineProcessing, AngularProfileKeepsRisingAngles)
{
    // Angles are measured from +x towards +z, here 0, 90, 180 and -90 degrees. The fourth falls
    // back below its predecessor and is dropped, leaving indices 0, 1 and 2 with heights 0, 2 and
    // 4.
    const std::vector<Point3> square = {{1, 0, 0}, {0, 2, 1}, {-1, 4, 0}, {0, 6, 0 - 1}};
    struct Case
    {
        const char* name;
        std::vector<Point3> points;
        std::vector<int> indices;
    };
    std::vector<Point3> closedCopy = square;
    closedCopy.push_back(square.front());
    // For the clockwise input the expected indices refer to the loop after it has been turned
    // round, not to the order in which the points were passed.
    const Case cases[] = {
        {"counter-clockwise", square, {0, 1, 2}},
        {"clockwise is reversed first", {square[3], square[2], square[1], square[0]}, {0, 1, 2}},
        {"closing copy ignored", closedCopy, {0, 1, 2}},
    };
    for (const Case& c : cases)
    {
        std::vector<int> indices = {99};
        std::vector<Point3> kept = {Point3(9, 9, 9)};
        std::vector<double> angles = {9}, heights = {9};
        angularProfileAroundY(c.points, nullptr, indices, kept, angles, heights);
        EXPECT_EQ(indices, c.indices) << c.name;
        ASSERT_EQ(kept.size(), 3u) << c.name;
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(kept[static_cast<std::size_t>(i)], square[static_cast<std::size_t>(i)]) << c.name;
            EXPECT_NEAR(angles[static_cast<std::size_t>(i)], i * M_PI / 2, 1e-12) << c.name;
            EXPECT_EQ(heights[static_cast<std::size_t>(i)], 2 * i) << c.name;
        }
    }
}

TEST(PolylineProcessing, AngularProfileDropsPointsThatTurnBack)
{
    // The fourth point goes back to a smaller angle than the third.
    const std::vector<Point3> points = {{1, 0, 0}, {1, 0, 1}, {0, 0, 1}, {1, 0, 2}, {-1, 0, 0}, {0, 0, -1}};
    std::vector<int> indices;
    std::vector<Point3> kept;
    std::vector<double> angles, heights;
    angularProfileAroundY(points, nullptr, indices, kept, angles, heights);
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 2, 4}));
    for (std::size_t i = 1; i < angles.size(); ++i)
        EXPECT_GT(angles[i], angles[i - 1]);
}

TEST(PolylineProcessing, AngularProfileUsesTheTransformButKeepsThePoints)
{
    // Quarter turn about y (x -> -z, z -> x) and a lift of 5.
    const double m12[12] = {0, 0, 1, 0, 0, 1, 0, 5, -1, 0, 0, 0};
    const std::vector<Point3> points = {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}};
    std::vector<int> indices;
    std::vector<Point3> kept;
    std::vector<double> angles, heights;
    angularProfileAroundY(points, m12, indices, kept, angles, heights);
    // Transformed angles -pi/2, 0, pi/2, pi: the first point has the smallest angle.
    EXPECT_EQ(indices, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(kept.size(), 3u);
    // The kept point is the untransformed input, while its angle and height come from the
    // transformed position.
    EXPECT_EQ(kept[0], points[1]);
    EXPECT_NEAR(angles[0], 0, 1e-12);
    EXPECT_EQ(heights, (std::vector<double>{5, 5, 5}));
}

TEST(PolylineProcessing, AngularProfileOfOnePointIsEmpty)
{
    // One point makes no profile, yet the outputs must still be emptied so that a caller does not
    // read results of an earlier call.
    std::vector<int> indices = {1};
    std::vector<Point3> kept = {Point3()};
    std::vector<double> angles = {1}, heights = {1};
    angularProfileAroundY({Point3(1, 2, 3)}, nullptr, indices, kept, angles, heights);
    EXPECT_TRUE(indices.empty() && kept.empty() && angles.empty() && heights.empty());
}

TEST(PolylineProcessing, CutSegmentsAtLevel)
{
    struct Case
    {
        const char* name;
        std::vector<Point3> from, to;
        int axis;
        double level;
        bool result;
        std::vector<Point3> out;
    };
    // Level -1 cuts where the coordinate is 1, so coordinate plus level is zero. From x = 2 to x =
    // -2 that lies a quarter of the way, which takes (2,2,2) to (1,2,3). A segment that does not
    // change along the axis has no such fraction and yields its start point. Lists of different
    // length fail and leave the output empty.
    const Case cases[] = {
        {"level -1 on y", {{0, 0, 0}}, {{0, 4, 0}}, 1, -1, true, {{0, 1, 0}}},
        {"x axis, two pairs",
         {{0, 0, 0}, {2, 2, 2}},
         {{4, 4, 0}, {-2, 2, 6}},
         0,
         -1,
         true,
         {{1, 1, 0}, {1, 2, 3}}},
        {"no change along the axis keeps from", {{1, 3, 5}}, {{2, 3, 7}}, 1, -1, true, {{1, 3, 5}}},
        {"sizes differ", {{0, 0, 0}}, {}, 1, -1, false, {}},
    };
    for (const Case& c : cases)
    {
        std::vector<Point3> out = {Point3(9, 9, 9)};
        EXPECT_EQ(cutSegmentsAtLevel(c.from, c.to, c.axis, c.level, out), c.result) << c.name;
        ASSERT_EQ(out.size(), c.out.size()) << c.name;
        for (std::size_t i = 0; i < out.size(); ++i)
            EXPECT_EQ(out[i], c.out[i]) << c.name;
    }
}

TEST(PolylineProcessing, CollinearInOrder)
{
    // The third point has to lie beyond the second on the same line. The distances may differ, but
    // a point behind the first fails, and so does one 0.01 to the side.
    EXPECT_TRUE(areCollinearInOrder(Point3(0, 0, 0), Point3(1, 0, 0), Point3(2, 0, 0)));
    EXPECT_TRUE(areCollinearInOrder(Point3(0, 0, 0), Point3(1, 1, 1), Point3(5, 5, 5)));
    EXPECT_FALSE(areCollinearInOrder(Point3(0, 0, 0), Point3(1, 0, 0), Point3(-1, 0, 0)));
    EXPECT_FALSE(areCollinearInOrder(Point3(0, 0, 0), Point3(1, 0, 0), Point3(2, 0.01, 0)));
}

// A loop about the y axis (radius 1, height = index) whose angles rise from -150 degrees except
// for a dip after -30: -60 falls below it and -45 rises above the dip but stays below -30.
std::vector<Point3> loopWithDip()
{
    const double pi = std::acos(-1.0);
    const double degrees[] = {-150, -90, -30, -60, -45, 30, 90, 150};
    std::vector<Point3> loop;
    // The size is read before the new point is added, so the height equals the index. Later checks
    // use it to recognise a point even after the loop has been reversed.
    for (double a : degrees)
        loop.emplace_back(std::cos(a * pi / 180.0), static_cast<double>(loop.size()),
                          std::sin(a * pi / 180.0));
    return loop;
}

// One function compares a point with the last one it took, so after -30 both -60 and -45 are
// refused. The other results agree with comparing each point with its direct predecessor, the
// first with the last: -45 is kept because it exceeds -60, and point 0 is dropped because -150 is
// below 150.
TEST(PolylineProcessing, LoopParametrisationAndAngularProfileDifferAfterADip)
{
    const std::vector<Point3> loop = loopWithDip();
    std::vector<Point3> closed = loop;
    closed.push_back(loop.front());
    std::vector<Point3> reversed(loop.rbegin(), loop.rend());

    const struct
    {
        const char* name;
        std::vector<Point3> points;
        std::vector<int> byAngle;   // parametrizeLoopByAngle
        std::vector<int> byProfile; // angularProfileAroundY
    } cases[] = {
        // The first point is always taken; -45 must beat -30, the last point taken.
        {"rising loop", loop, {0, 1, 2, 5, 6, 7}, {1, 2, 4, 5, 6, 7}},
        {"closing point dropped", closed, {0, 1, 2, 5, 6, 7}, {1, 2, 4, 5, 6, 7}},
        // Turned back to the rising order first: positions count in that order.
        {"clockwise loop", reversed, {0, 1, 2, 5, 6, 7}, {1, 2, 4, 5, 6, 7}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<int> indices;
        std::vector<Point3> points;
        std::vector<double> angles, heights;
        parametrizeLoopByAngle(c.points, nullptr, indices, points, angles, heights);
        EXPECT_EQ(indices, c.byAngle);
        ASSERT_EQ(points.size(), indices.size());
        ASSERT_EQ(angles.size(), indices.size());
        for (std::size_t i = 0; i < indices.size(); ++i)
        {
            if (i > 0)
            {
                // Strictly rising angles are demanded of this function only, since the angular
                // profile keeps -45 after -30.
                EXPECT_GT(angles[i], angles[i - 1]);
            }
            EXPECT_EQ(heights[i], points[i].y);
            EXPECT_EQ(points[i].y, static_cast<double>(c.byAngle[i])) << "the loop's own point";
        }

        angularProfileAroundY(c.points, nullptr, indices, points, angles, heights);
        EXPECT_EQ(indices, c.byProfile);
    }
}

TEST(PolylineProcessing, LoopParametrisationTransformsButReturnsTheLoopsOwnPoints)
{
    const std::vector<Point3> loop = loopWithDip();
    Transformer lift; // identity rotation, raised by 5 along y
    for (int i = 0; i < 4; ++i)
        lift.m[5 * i] = 1.0;
    lift.m[7] = 5.0;
    std::vector<int> indices;
    std::vector<Point3> points;
    std::vector<double> angles, heights;
    parametrizeLoopByAngle(loop, &lift, indices, points, angles, heights);
    ASSERT_EQ(indices.size(), 6u);
    for (std::size_t i = 0; i < indices.size(); ++i)
    {
        // The loop already rises, so it is not reversed and the returned indices can be used on it
        // directly.
        const Point3& original = loop[static_cast<std::size_t>(indices[i])];
        EXPECT_EQ(points[i].y, original.y);
        EXPECT_NEAR(heights[i], original.y + 5.0, 1e-12);
        EXPECT_NEAR(angles[i], std::atan2(original.z, original.x), 1e-12);
    }
    // The outputs still hold the previous result here, so this also shows that an empty loop
    // clears them.
    parametrizeLoopByAngle({}, &lift, indices, points, angles, heights);
    EXPECT_TRUE(indices.empty() && points.empty() && angles.empty() && heights.empty());
}
