/*
 * Checks the geometry of a screw channel, its cuts and its wall against values worked out by hand.
 * The first cases set angles and channel parameters and read back planes, points and distance
 * values; the middle ones try the loop and column helpers on small point sets; the last run the
 * inner and outer cuts on a cylinder core and join two holes with a wall. Each case builds its own
 * ASA, and those that need a counterbore lend it the address of a local one. Two cases capture
 * standard output because the printed message is part of what they check.
 */
#include "design/solids/ASA.h"

#include "design/solids/CounterBore.h"
#include "design/solids/tests/CutFixtures.h"
#include "design/solids/tests/SolidMeshCheck.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/transforms/Transformer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

using KTV::ASA;
using KTV::Point3;
using KTV::Transformer;
using KTV::TriangleMesh;
using KTV::Vector3;

// With this transform mesh coordinates and channel coordinates coincide, so the expected values
// below can be written directly in the channel's frame, where y runs along a vertical channel.
Transformer identity()
{
    Transformer t;
    t.m[0] = t.m[5] = t.m[10] = t.m[15] = 1.0;
    return t;
}

// Compares component by component, so a reversed or unnormalised vector fails as well as a tilted
// one. Callers pass a looser tolerance where trigonometry and normalisation add rounding.
void expectVector(const Vector3& v, double x, double y, double z, double tolerance = 1e-12)
{
    EXPECT_NEAR(v.x, x, tolerance);
    EXPECT_NEAR(v.y, y, tolerance);
    EXPECT_NEAR(v.z, z, tolerance);
}

// Pins down the state of a new object before any setter runs: the channel is vertical, the low
// point lies at y = -4 and the pivot at y = -2. It also follows the modified flag, which starts
// set, is cleared by setModified(false) and is set again by switching the screw bore on.
TEST(ASA, VerticalChannelHasFlatStartPlaneAndSideAlongMinusX)
{
    ASA asa;
    EXPECT_TRUE(asa.needsUpdate());
    EXPECT_NEAR(asa.elevation, M_PI / 2.0, 1e-12);
    expectVector(asa.startPlane.getNormal(), 0.0, -1.0, 0.0);
    EXPECT_NEAR(asa.startPlane.distance(Point3(0.0, 0.0, 0.0)), 0.0, 1e-12);
    // s = (-1, 0, 0): innerSide1 has normal s through pivot + r s.
    expectVector(asa.innerSide1.getNormal(), -1.0, 0.0, 0.0);
    EXPECT_NEAR(asa.innerSide1.distance(Point3(-asa.radius, -2.0, 0.0)), 0.0, 1e-12);
    expectVector(asa.lowPoint, 0.0, -4.0, 0.0);
    expectVector(asa.pivot, 0.0, -2.0, 0.0);
    asa.setModified(false);
    EXPECT_FALSE(asa.needsUpdate());
    asa.setIncludeScrewBore(true);
    EXPECT_TRUE(asa.needsUpdate());
}

TEST(ASA, StartPlaneNormalFollowsTheTripledChannelAngle)
{
    struct Case
    {
        double degrees;
        Vector3 normal;
    };
    // Channel 30 degrees from y: e = -d is 150 degrees from y, cos 450 = 0 (horizontal normal);
    // 20 degrees: cos 480 = -0.5 before normalisation.
    const double s = 1.0 / std::sqrt(1.25);
    // The horizontal part is 1 before normalisation, so at 20 degrees the length is sqrt(0.25 + 1)
    // = sqrt(1.25) and the normal comes out near (0, -0.447, 0.894).
    const std::vector<Case> cases{{30.0, Vector3(0.0, 0.0, 1.0)}, {20.0, Vector3(0.0, -0.5 * s, s)}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.degrees);
        ASA asa;
        asa.setAngles(0.0, c.degrees * M_PI / 180.0, 0.0);
        expectVector(asa.channelDirection, 0.0, std::cos(c.degrees * M_PI / 180.0),
                     -std::sin(c.degrees * M_PI / 180.0));
        expectVector(asa.startPlane.getNormal(), c.normal.x, c.normal.y, c.normal.z, 1e-9);
        // With the last argument true, the cosine no longer matters: both angles end with the same
        // horizontal normal, although the 20 degree case started tilted.
        asa.setChannelParameters(4.0, 2.0, 1.0, 0.2, true);
        expectVector(asa.startPlane.getNormal(), 0.0, 0.0, 1.0, 1e-9);
    }
}

// Sets up two objects alike, one through each set of method names, and compares them getter by
// getter. The differences must be exactly zero, with no tolerance, because both paths should run
// the same arithmetic.
TEST(ASA, ChannelNamesForwardToTheChannelModel)
{
    ASA a;
    ASA b;
    a.setAngles(0.4, 0.3, 0.0);
    b.setAngles(0.4, 0.3, 0.0);
    a.setActive(true);
    b.setIncludeScrewBore(true);
    a.setChannel(5.0, 2.5, 0.8, 0.2, true);
    b.setChannelParameters(5.0, 2.5, 0.8, 0.2, true);
    // Assigned directly because no cut has run here to supply an exit point.
    a.exitPoint = b.exitPoint = Point3(1.0, 2.0, 3.0);
    EXPECT_EQ(a.includeScrewBore, b.includeScrewBore);
    EXPECT_EQ(a.getTopPoint().distance(b.lowPoint), 0.0);
    EXPECT_EQ(a.getBottomPoint().distance(b.getPivot()), 0.0);
    EXPECT_EQ(a.getCheckPoint().distance(b.getExitPoint()), 0.0);
    EXPECT_EQ(Vector3(a.getBottomDirection() - b.getChannelDirection()).length(), 0.0);
    EXPECT_EQ(Vector3(a.getTopDirection() - b.getScrewAxis()).length(), 0.0);
    EXPECT_EQ(a.startPlane.getNormal().distance(b.startPlane.getNormal()), 0.0);
    EXPECT_EQ(a.wallWidth, 0.2);
    Transformer t;
    a.getTransform().toTransformer(t);
    EXPECT_TRUE(KTV::isIdentity(t, 1e-12));
}

// The channel radius is 1.0 and the wall 0.2, so the narrow values measure from radius 1.0 and the
// wide ones from 1.2. A vertex on the axis therefore gives -1.0 and -1.2.
TEST(ASA, ChannelValuesAreNegativeInsideAndUntouchedBehindTheStartPlane)
{
    ASA asa;
    asa.setChannelParameters(4.0, 2.0, 1.0, 0.2, false);
    asa.setIncludeScrewBore(true);
    TriangleMesh mesh;
    mesh.addVertex(Point3(0.0, -3.0, 0.0)); // on both axes: -r
    mesh.addVertex(Point3(0.5, -3.0, 0.0)); // inside
    mesh.addVertex(Point3(3.0, -3.0, 0.0)); // outside
    mesh.addVertex(Point3(0.0, 1.0, 0.0));  // behind the start plane (normal -y through the origin)
    std::vector<double> narrow;
    std::vector<double> wide;
    asa.computeChannelDistancePair(mesh, identity(), true, narrow, wide);
    EXPECT_NEAR(narrow[0], -1.0, 1e-12);
    EXPECT_NEAR(wide[0], -1.2, 1e-12);
    EXPECT_LT(narrow[1], 0.0);
    EXPECT_GT(narrow[2], 0.0);
    // A vertex behind the start plane gets the fixed value 10 in both lists. Being positive it
    // counts as outside, although this one lies on the channel's axis.
    EXPECT_EQ(narrow[3], 10.0);
    EXPECT_EQ(wide[3], 10.0);
    std::vector<double> values;
    // The single-list call has to reproduce the narrow list exactly, not just closely.
    asa.computeChannelDistances(mesh, identity(), values, true, true);
    EXPECT_EQ(values, narrow);
}

TEST(ASA, InsideNormalPointsToTheNearestChannelFeature)
{
    // Declared before asa, which holds only its address, so reverse destruction order ends asa
    // first. The other cases with a counterbore keep the same order.
    KTV::CounterBore bore;
    ASA asa;
    asa.counterBore = &bore;
    asa.setChannelParameters(4.0, 2.0, 1.0, 0.2, false);
    // On the channel cylinder wall at +z: towards the axis.
    expectVector(asa.getInsideNormal(Point3(0.0, -1.0, 1.2)), 0.0, 0.0, -1.0);
    // Nearest the outer side plane at x = -1.2 (side s = (-1, 0, 0)): the inner side's normal
    // reversed.
    expectVector(asa.getInsideNormal(Point3(-1.19, -1.0, 0.0)), 1.0, 0.0, 0.0);

    // The capture has to start before the call that prints and be collected before another capture
    // begins.
    testing::internal::CaptureStdout();
    // On the axis every feature is equally far: no normal.
    const Vector3 none = asa.getInsideNormal(Point3(0.0, -1.0, 0.0));
    const std::string out = testing::internal::GetCapturedStdout();
    expectVector(none, 0.0, 0.0, 0.0);
    EXPECT_EQ(out, "ASA::getInsideNormal(): invalid normal computation\n");
}

// At 45 degrees the rise equals the horizontal run: from y = -1 the channel line meets the circle
// of radius 1.25 at y = 0.25. Only the size of z is checked, not its sign.
TEST(ASA, PointOnCounterboreFollowsTheChannelAcrossTheCircle)
{
    KTV::CounterBore bore;
    bore.radius = 1.25;
    ASA asa;
    asa.counterBore = &bore;
    asa.setAngles(0.0, M_PI / 4.0, 0.0); // d = (0, cos 45, -sin 45)
    const Point3 p = asa.getPointOnCBore(Point3(0.0, -1.0, 0.0));
    // Nearer intersection along z at horizontal distance 1.25, risen by tan(45) * 1.25.
    EXPECT_NEAR(std::fabs(p.z), 1.25, 1e-12);
    EXPECT_NEAR(p.x, 0.0, 1e-12);
    EXPECT_NEAR(p.y, -1.0 + 1.25, 1e-9);

    // Starts as true so that the false expected below proves the call wrote it.
    bool crossed = true;
    const Point3 to(0.0, -1.0, -3.0);
    // Crossing no side plane: the end point.
    EXPECT_EQ(asa.clampToChannelSide(Point3(0.0, -1.0, 0.0), to, crossed).distance(to), 0.0);
    EXPECT_FALSE(crossed);
    // Crossing innerSide1 (x = -1 for this direction) from inside: a point on the counterbore.
    const Point3 clamped = asa.clampToChannelSide(Point3(0.0, -1.0, 0.0), Point3(-2.0, -1.0, -1.0), crossed);
    EXPECT_TRUE(crossed);
    // Measures distance from the y axis only, so the clamped point's height is left unchecked.
    EXPECT_NEAR(std::sqrt(clamped.x * clamped.x + clamped.z * clamped.z), 1.25, 1e-9);
    // A step against the channel's horizontal direction keeps its end.
    EXPECT_EQ(asa.clampToChannelSide(Point3(0.0, -1.0, 0.0), Point3(-2.0, -1.0, 1.0), crossed)
                  .distance(Point3(-2.0, -1.0, 1.0)),
              0.0);
    EXPECT_FALSE(crossed);
}

// The sphere has the counterbore's radius 1.0 and is centred at y = -4 - 0.5 + 1.0 = -3.5, which
// puts its lowest point at y = -4.5, one channel radius below the low point. The third vertex is
// 2.0 from the axis, beyond the counterbore, and must not move.
TEST(ASA, RoundedFloorLiesOnTheSphereAroundTheLowPoint)
{
    KTV::CounterBore bore;
    bore.radius = 1.0;
    ASA asa;
    asa.counterBore = &bore;
    asa.setChannelParameters(4.0, 2.0, 0.5, 0.2, false);
    TriangleMesh mesh;
    mesh.addVertex(Point3(0.0, -3.0, 0.0));
    mesh.addVertex(Point3(0.6, -3.0, 0.0));
    mesh.addVertex(Point3(2.0, -3.0, 0.0)); // outside the counterbore cylinder
    asa.roundCounterboreFloor(mesh, identity());
    const Point3 c(0.0, -4.0 - 0.5 + 1.0, 0.0);
    EXPECT_NEAR(mesh.getVertex(0).distance(c), 1.0, 1e-12);
    EXPECT_NEAR(mesh.getVertex(1).distance(c), 1.0, 1e-12);
    EXPECT_LT(mesh.getVertex(0).y, -3.0);
    EXPECT_EQ(mesh.getVertex(2).distance(Point3(2.0, -3.0, 0.0)), 0.0);
}

TEST(ASA, LoopHelpers)
{
    ASA asa;
    // smoothLoop with fewer than 20 points still fits (4 control points) and returns N points.
    std::vector<Point3> circle;
    // Twelve points 30 degrees apart on the unit circle, with the first not repeated at the end.
    // The helpers below all reuse this loop, and index 3 is the point at +z.
    for (int i = 0; i < 12; ++i)
        circle.push_back(Point3(std::cos(i * M_PI / 6.0), -1.0, std::sin(i * M_PI / 6.0)));
    std::vector<Point3> smooth;
    asa.smoothLoop(circle, 2, smooth);
    ASSERT_EQ(smooth.size(), circle.size());
    EXPECT_NEAR(smooth.front().distance(circle.front()), 0.0, 1e-9);
    EXPECT_NEAR(smooth.back().distance(circle.back()), 0.0, 1e-9);

    // The segments are 1 and 3 long, so the middle point sits at 1 / 4 of the total length.
    const std::vector<double> t =
        asa.arcLengthParameters({Point3(0, 0, 0), Point3(1, 0, 0), Point3(1, 3, 0)});
    ASSERT_EQ(t.size(), 3u);
    EXPECT_NEAR(t[1], 0.25, 1e-12);
    EXPECT_NEAR(t[2], 1.0, 1e-12);

    // Orientation: fewer than 3 points give zero; a reversed loop gives the opposite vector.
    expectVector(asa.loopOrientation({Point3(1, -1, 0), Point3(0, -1, 1)}, identity()), 0.0, 0.0, 0.0);
    const Vector3 forward = asa.loopOrientation(circle, identity());
    std::vector<Point3> reversed(circle.rbegin(), circle.rend());
    EXPECT_LT(forward.dot(asa.loopOrientation(reversed, identity())), 0.0);
    // Three neighbouring points, an arc of 60 degrees, are enough to give the same side as the
    // full loop.
    EXPECT_GT(forward.dot(asa.loopOrientation({circle[0], circle[1], circle[2]}, identity())), 0.0);

    // orderLoop starts at the point nearest the reference line (offset along +z for a vertical
    // channel... here e = (0, 0, 1)).
    std::vector<int> ids;
    // Ids start at 100 so that an id cannot be mistaken for a position in the loop. The point at
    // +z has index 3, hence the expected 103.
    for (int i = 0; i < 12; ++i)
        ids.push_back(100 + i);
    std::vector<int> orderedIds;
    std::vector<Point3> ordered;
    asa.orderLoop(circle, ids, identity(), 1.0, orderedIds, ordered);
    ASSERT_EQ(ordered.size(), circle.size());
    EXPECT_EQ(orderedIds.front(), 103);
    EXPECT_EQ(ordered.front().distance(circle[3]), 0.0);

    // Angles are scaled by the last point's, and twelve points reach 330 degrees rather than 360,
    // so index 6 at 180 degrees gives 180 / 330.
    const std::vector<double> angles = asa.angularParameters(circle, identity());
    EXPECT_NEAR(angles.back(), 1.0, 1e-12);
    EXPECT_NEAR(angles[6], 180.0 / 330.0, 1e-9);
}

TEST(ASA, ColumnsAndStitching)
{
    ASA asa;
    TriangleMesh mesh;
    mesh.addVertex(Point3(0, 0, 0));
    mesh.addVertex(Point3(0, 1, 0));
    // The column already holds its start id. The call appends the interior samples and leaves the
    // end vertex to the caller, which is why the size is 6 and not 7.
    std::vector<int> column{0};
    asa.addStraightColumn(mesh.getVertex(0), mesh.getVertex(1), mesh, column);
    EXPECT_EQ(column.size(), 6u); // five interior samples
    for (std::size_t k = 1; k < column.size(); ++k)
        EXPECT_GT(mesh.getVertex(column[k]).y, mesh.getVertex(column[k - 1]).y);

    // Columns sharing the first id: one triangle there, then quads.
    TriangleMesh strip;
    for (int i = 0; i < 7; ++i)
        strip.addVertex(Point3(i % 2, i, 0));
    asa.stitchColumns({0, 1, 2}, {0, 3, 4}, strip);
    EXPECT_EQ(strip.getNumberOfTriangles(), 1 + 2);
    // The mirrored case: the columns meet at their last id, so the quad comes first and the single
    // triangle last.
    TriangleMesh endShared;
    for (int i = 0; i < 7; ++i)
        endShared.addVertex(Point3(i % 2, i, 0));
    asa.stitchColumns({0, 1, 2}, {3, 4, 2}, endShared);
    EXPECT_EQ(endShared.getNumberOfTriangles(), 1 + 2);

    testing::internal::CaptureStdout();
    TriangleMesh unequal;
    for (int i = 0; i < 7; ++i)
        unequal.addVertex(Point3(i, 0, 0));
    // With four ids against two, the message is printed and only the step both columns have is
    // stitched: one quad, two triangles. The collinear vertices do no harm, as only the count is
    // checked.
    asa.stitchColumns({0, 1, 2, 3}, {4, 5}, unequal);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "bad size should not be here\n");
    EXPECT_EQ(unequal.getNumberOfTriangles(), 2);
}

// Runs both cuts on the same core, which they must leave unchanged since it is const. ASSERT_TRUE
// guards each call because the checks after it read the mesh and hole ids the call fills.
TEST(ASA, InnerCutOpensTheChannelHoleAndOuterCutAddsTheFunnel)
{
    KTV::CounterBore bore;
    bore.radius = 1.25;
    ASA asa;
    asa.counterBore = &bore;
    asa.setChannelParameters(8.0, 4.0, 0.8, 0.2, true);
    asa.setIncludeScrewBore(true);
    // The core's top cap lies at y = -6 in the channel frame, inside the vertical channel's reach.
    const TriangleMesh core = KTV::test::makeCylinderCore(3.0);
    TriangleMesh inner;
    std::vector<int> innerHole;
    ASSERT_TRUE(asa.cutInnerSurface(core, inner, identity(), true, innerHole));
    EXPECT_LT(inner.getNumberOfTriangles(), core.getNumberOfTriangles() + 200);
    EXPECT_GE(innerHole.size(), 8u);
    // Working values stored per vertex must not remain on the result; the outer cut is held to the
    // same rule below.
    EXPECT_EQ(inner.getNumberOfVertexData(), 0);
    for (int id : innerHole)
    {
        const Point3 p = inner.getVertex(id);
        EXPECT_NEAR(std::sqrt(p.x * p.x + p.z * p.z), 0.8, 0.02);
    }

    TriangleMesh outer;
    std::vector<int> outerHole;
    ASSERT_TRUE(asa.cutOuterSurface(core, outer, identity(), outerHole));
    EXPECT_FALSE(outerHole.empty());
    EXPECT_EQ(outer.getNumberOfVertexData(), 0);

    // A surface the channel never meets: no contour, the uncut mesh and the violation.
    TriangleMesh far = KTV::test::makeCylinderCore(3.0);
    // Moves the core 20 along x, far beyond the channel's outer radius of 0.8 + 0.2 = 1.0, so no
    // vertex comes near it.
    for (int i = 0; i < far.getNumberOfVertices(); ++i)
        far.setVertex(i, Point3(far.getVertex(i).x + 20.0, far.getVertex(i).y, far.getVertex(i).z));
    TriangleMesh uncut;
    std::vector<int> none;
    EXPECT_FALSE(asa.cutOuterSurface(far, uncut, identity(), none));
    EXPECT_EQ(uncut.getNumberOfTriangles(), far.getNumberOfTriangles());
    EXPECT_FALSE(asa.valid);
    EXPECT_EQ(asa.getViolationText(), "counterbore may self-intersect");
}

// Joins a ring of radius 1.0 at y = -6 to one of radius 0.8 at y = -5, with 16 matching points
// each. Both stored loops have 17 entries, one more than the points given.
TEST(ASA, WallJoinsTheTwoHoles)
{
    ASA asa;
    asa.setChannelParameters(8.0, 4.0, 0.8, 0.2, true);
    TriangleMesh outer;
    TriangleMesh inner;
    std::vector<int> outerIds;
    std::vector<int> innerIds;
    for (int i = 0; i < 16; ++i)
    {
        const double a = 2.0 * M_PI * i / 16.0;
        outer.addVertex(Point3(1.0 * std::cos(a), -6.0, 1.0 * std::sin(a)));
        inner.addVertex(Point3(0.8 * std::cos(a), -5.0, 0.8 * std::sin(a)));
        outerIds.push_back(i);
        innerIds.push_back(i);
    }
    TriangleMesh wall;
    asa.buildWall(outer, inner, outerIds, innerIds, identity(), wall);
    EXPECT_EQ(asa.innerLoop.size(), 17u);
    EXPECT_EQ(asa.outerLoop.size(), 17u);
    // 1 + 16 + 16 columns of 7 entries; each step advances one loop, so neighbouring columns share
    // one end: one triangle and 5 quads per stitch.
    EXPECT_EQ(wall.getNumberOfTriangles(), 32 * 11);
    // The wall alone is open at both holes, so the report is read only for edges shared by too
    // many faces and for inconsistent winding.
    const KTV::test::SolidReport report = KTV::test::checkSolid(wall);
    EXPECT_EQ(report.nonManifoldEdges, 0);
    EXPECT_EQ(report.misorientedEdges, 0);
}

} // namespace
