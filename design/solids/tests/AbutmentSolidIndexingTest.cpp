// The conus indexing features cut into a work mesh: the capsule distances, the indexing cylinder
// (wall, spherical bottom, counterbore clearance) and the dimple groove.
#include "data/records/TransformParameters.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/CBoreCut.h"
#include "design/solids/CounterBore.h"
#include "design/solids/tests/CutFixtures.h"
#include "design/solids/tests/RealAbutmentFixture.h"
#include "design/solids/tests/SolidMeshCheck.h"
#include "geometry/mesh/MeshClosure.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/tests/LogCapture.h"
#include "geometry/vocabulary/Point3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

using KTV::Point3;

constexpr double kIndexingPi = 3.14159265358979323846;

// A solid of the given top height (cusp) with the built-in indexing values.
struct IndexedSolid
{
    IndexedSolid()
    {
        solid.abutmentParameters.setCuspHeightFacial(6.0);
        solid.indexingDistance = 2.5;
        solid.indexingRadius = 1.5;
        solid.indexingCylinderHeight = 0.75;
        solid.dimpleRadius = 1.5;
        solid.dimpleDistance = 3.25;
        solid.dimpleHeight = 2.25;
    }
    KTV::AbutmentSolid solid{true};
};

double meshVolume(const KTV::TriangleMesh& mesh)
{
    return KTV::test::checkSolid(mesh).volume;
}

TEST(AbutmentSolidIndexing, CapsuleDistancesAreCylinderAboveAndSphereBelow)
{
    const Point3 centre(1.0, -6.0, 2.0);
    const struct
    {
        Point3 point;
        double value;
    } rows[] = {
        {{1.0, -6.0, 2.0}, -1.5},             // on the axis at the top
        {{1.0, -5.3, 4.0}, 0.5},              // beside the axis, above the sphere centre
        {{1.0, -5.25, 2.0}, -1.5},            // the sphere centre itself
        {{1.0, -5.25 + 2.0, 2.0}, 0.5},       // below it: distance to the sphere centre
        {{4.0, -5.25 + 4.0, 2.0}, 5.0 - 1.5}, // 3-4-5 from the sphere centre
        {{1.0, -10.0, 2.0 + 3.0}, 1.5},       // far above: still the cylinder
    };
    std::vector<Point3> points;
    for (const auto& row : rows)
        points.push_back(row.point);
    std::vector<double> values{99.0};
    KTV::AbutmentSolid::capsuleDistances(points, centre, 1.5, 0.75, values);
    ASSERT_EQ(values.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        EXPECT_NEAR(values[i], rows[i].value, 1e-12) << i;
    // Brute force: the smaller of the distances to the capsule's axis segment and its bottom point.
    for (const Point3& p : points)
    {
        std::vector<double> one;
        KTV::AbutmentSolid::capsuleDistances({p}, centre, 0.0, 0.75, one);
        const double t = std::min(std::max(p.y, -1e9), centre.y + 0.75);
        const Point3 nearest(centre.x, t, centre.z);
        EXPECT_NEAR(one[0], p.distance(nearest), 1e-12);
    }
}

TEST(AbutmentSolidIndexing, CylinderBreakingThroughTheSideLeavesAClosedSolid)
{
    for (const double coreRadius : {3.5, 3.8})
    {
        SCOPED_TRACE(coreRadius);
        IndexedSolid fixture;
        KTV::TriangleMesh work = KTV::test::makeCylinderCore(coreRadius, 96);
        const double before = meshVolume(work);
        KTV::TriangleMesh result;
        ASSERT_TRUE(fixture.solid.addIndexingCylinder(work, result));
        const KTV::test::SolidReport report = KTV::test::checkSolid(result);
        EXPECT_TRUE(report.isClosedSolid()) << report;
        // The geometry library's closure check agrees: closed, manifold, wound outward.
        const KTV::MeshClosure closure = KTV::checkClosure(result, 1e-6);
        EXPECT_TRUE(closure.isClosedSolid()) << closure.summary();
        EXPECT_LT(report.volume, before);
        EXPECT_EQ(work.getNumberOfVertexData(), 0) << "the input's distances are removed";
        // Nothing of the solid is left inside the bore (cylinder above, sphere below).
        const Point3 centre(0.0, -6.0, 2.5);
        std::vector<double> values;
        KTV::AbutmentSolid::capsuleDistances(result.vertexList(), centre, 1.5, 0.75, values);
        // Rim points interpolated along mesh edges lie on chords of the bore, a little inside.
        for (double v : values)
            EXPECT_GT(v, -0.02);
        // The bottom: every vertex below the sphere centre inside the bore's reach lies on the sphere.
        int onBottom = 0;
        for (const Point3& p : result.vertexList())
            if (p.y > -5.25 + 1e-9 && p.distance(Point3(0.0, -5.25, 2.5)) < 1.5 + 1e-6)
            {
                EXPECT_NEAR(p.distance(Point3(0.0, -5.25, 2.5)), 1.5, 1e-6);
                ++onBottom;
            }
        EXPECT_GE(onBottom, 10);
    }
}

TEST(AbutmentSolidIndexing, CylinderWithinTheTopHasNoWall)
{
    // The rim stays above the sphere centre's height: it is all bottom ring.
    IndexedSolid fixture;
    fixture.solid.indexingDistance = 0.8;
    fixture.solid.indexingRadius = 1.0;
    KTV::TriangleMesh work = KTV::test::makeCylinderCore(3.5, 96);
    KTV::TriangleMesh result;
    const bool ok = fixture.solid.addIndexingCylinder(work, result);
    ASSERT_TRUE(ok);
    const KTV::test::SolidReport report = KTV::test::checkSolid(result);
    EXPECT_EQ(report.boundaryEdges, 0) << report;
    EXPECT_EQ(report.misorientedEdges, 0) << report;
    // No wall: no vertex was added on the circle at the sphere centre's height.
    for (const Point3& p : result.vertexList())
        EXPECT_NE(p.y, -5.25);
}

TEST(AbutmentSolidIndexing, CylinderClearOfTheMeshFailsWithItsText)
{
    IndexedSolid fixture;
    fixture.solid.indexingDistance = 40.0;
    KTV::TriangleMesh work = KTV::test::makeCylinderCore(3.5, 32);
    KTV::TriangleMesh result;
    KTV::test::LogCapture log("morvane.models.abutmentsolid");
    EXPECT_FALSE(fixture.solid.addIndexingCylinder(work, result));
    EXPECT_EQ(log.messagesAt("ERROR"),
              std::vector<std::string>{"AbutmentSolid: failed compute indexing cylinder intersection"});
}

TEST(AbutmentSolidIndexing, TinyBoreFillsTooFewVerticesAndFails)
{
    IndexedSolid fixture;
    fixture.solid.indexingDistance = 1.3;
    fixture.solid.indexingRadius = 0.03;
    fixture.solid.indexingCylinderHeight = 0.0;
    KTV::TriangleMesh work = KTV::test::makeCylinderCore(3.5, 32);
    KTV::TriangleMesh result;
    KTV::test::LogCapture log("morvane.models.abutmentsolid");
    EXPECT_FALSE(fixture.solid.addIndexingCylinder(work, result));
    EXPECT_EQ(log.messagesAt("DEBUG"),
              std::vector<std::string>{"AbutmentSolid: failed tessellate indexing feature"});
    EXPECT_GT(result.getNumberOfTriangles(), 0) << "the cut mesh is kept";
}

// The largest distance of the bore's bottom vertices (below the sphere centre, off the core's side
// wall of radius 3.5) from the sphere of radius 1.5 about (0, -5.25, z).
double bottomOffSphere(const KTV::TriangleMesh& mesh, double z)
{
    double worst = 0.0;
    for (const Point3& p : mesh.vertexList())
        if (p.y > -5.2 && std::hypot(p.x, p.z) < 3.49 && p.distance(Point3(0.0, -5.25, 2.5)) < 1.6)
            worst = std::max(worst, std::fabs(p.distance(Point3(0.0, -5.25, z)) - 1.5));
    return worst;
}

TEST(AbutmentSolidIndexing, CounterboreWallPushesTheBoreOutward)
{
    // Vertical path: tilt 0, direction (0, 0, 1). The wall line at radius + wall = 1.0 touches the
    // bore's inner edge (2.5 - 1.5): the bore moves out by 1.5 + 0.01 - 1.5.
    const struct
    {
        double radius, wall, centre;
    } rows[] = {
        {1.0, 0.0, 2.51}, {0.7, 0.3, 2.51}, {0.5, 0.0, 2.5}, // clear by 0.5: stays
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.radius);
        IndexedSolid fixture;
        KTV::CounterBore bore;
        bore.radius = row.radius;
        bore.minimumWallThickness = row.wall;
        fixture.solid.counterboreCut = std::make_unique<KTV::CBoreCut>();
        fixture.solid.counterboreCut->counterbore = &bore;
        KTV::TriangleMesh work = KTV::test::makeCylinderCore(3.5, 96);
        KTV::TriangleMesh result;
        ASSERT_TRUE(fixture.solid.addIndexingCylinder(work, result));
        const double other = row.centre == 2.5 ? 2.51 : 2.5;
        EXPECT_LT(bottomOffSphere(result, row.centre), 1e-6);
        EXPECT_GT(bottomOffSphere(result, other), 1e-3);
        fixture.solid.counterboreCut->counterbore = nullptr;
    }
}

TEST(AbutmentSolidIndexing, DimpleCutsAGrooveAcrossTheAzimuth)
{
    for (const double azimuth : {0.0, kIndexingPi / 2.0, 4.0})
    {
        SCOPED_TRACE(azimuth);
        IndexedSolid fixture;
        fixture.solid.dimpleAngle = azimuth;
        KTV::TriangleMesh work = KTV::test::makeCylinderCore(2.5, 128);
        const double before = meshVolume(work);
        KTV::TriangleMesh result;
        ASSERT_TRUE(fixture.solid.addIndexingDimple(work, result));
        const KTV::test::SolidReport report = KTV::test::checkSolid(result);
        EXPECT_TRUE(report.isClosedSolid()) << report;
        const KTV::MeshClosure closure = KTV::checkClosure(result, 1e-6);
        EXPECT_TRUE(closure.isClosedSolid()) << closure.summary();
        EXPECT_LT(report.volume, before);
        // The groove's axis: horizontal at height 2.25 - 6 through 3.25 along the azimuth.
        const Point3 anchor(3.25 * std::sin(azimuth), 2.25 - 6.0, -3.25 * std::cos(azimuth));
        const KTV::Vector3 across(std::cos(azimuth), 0.0, std::sin(azimuth));
        auto axisDistance = [&](const Point3& p)
        {
            const KTV::Vector3 d(anchor, p);
            const double along = d.dot(across);
            return std::sqrt(std::max(0.0, d.dot(d) - along * along));
        };
        int inGroove = 0;
        for (const Point3& p : result.vertexList())
        {
            const double d = axisDistance(p);
            // The lip moves rim points by up to 0.3 x 1.5 x 0.05 in height.
            EXPECT_GT(d, 1.5 - 0.03);
            if (d < 1.5 + 1e-6)
                ++inGroove;
        }
        EXPECT_GE(inGroove, 10);
    }
}

TEST(AbutmentSolidIndexing, DimpleMissingTheMeshFailsSilently)
{
    IndexedSolid fixture;
    fixture.solid.dimpleDistance = 30.0;
    KTV::TriangleMesh work = KTV::test::makeCylinderCore(3.5, 32);
    KTV::TriangleMesh result;
    KTV::test::LogCapture log("morvane.models.abutmentsolid");
    EXPECT_FALSE(fixture.solid.addIndexingDimple(work, result));
    EXPECT_TRUE(log.messagesAt("ERROR").empty());
    EXPECT_TRUE(log.messagesAt("DEBUG").empty());
}

} // namespace
namespace
{

// A core of the conus top's radius (2.5) with dense rings, as the solids mesh it: both features
// leave a closed, consistently oriented solid however fine the mesh (a clip grazing a vertex may
// leave a sliver: a handful in a million triangles).
TEST(AbutmentSolidIndexing, DenseCoreOfTheConusRadiusGivesClosedSolids)
{
    std::vector<KTV::test::ProfilePoint> profile;
    for (double r = 0.02; r < 2.5 - 1e-9; r += 0.0125)
        profile.push_back({r, -6.0});
    profile.push_back({2.5, -6.0});
    for (double y = -5.9; y <= 1e-9; y += 0.1)
        profile.push_back({2.5, y});
    for (int segments : {128, 512})
    {
        SCOPED_TRACE(segments);
        IndexedSolid fixture;
        KTV::TriangleMesh work = KTV::test::makeRevolvedCore(-6.0, profile, segments), result;
        ASSERT_TRUE(fixture.solid.addIndexingCylinder(work, result));
        KTV::TriangleMesh groove = KTV::test::makeRevolvedCore(-6.0, profile, segments), grooved;
        ASSERT_TRUE(fixture.solid.addIndexingDimple(groove, grooved));
        for (const KTV::TriangleMesh* mesh : {&result, &grooved})
        {
            const KTV::test::SolidReport report = KTV::test::checkSolid(*mesh);
            EXPECT_EQ(report.boundaryEdges + report.nonManifoldEdges + report.misorientedEdges +
                          report.nanTriangles,
                      0)
                << report;
            EXPECT_GT(report.volume, 0.0);
            EXPECT_LE(report.degenerateTriangles, mesh->getNumberOfTriangles() / 10000) << report;
        }
    }
}

} // namespace

namespace
{

// The real solid's faceted wall: where the groove's rim runs level its height wavers from facet
// to facet. A shallow groove 3 below the top of the fixture core (top at 5), on three sides,
// leaves a valid closed solid with the groove in it.
TEST(AbutmentSolidIndexing, DimpleOnTheRealSolidsWallLeavesAValidClosedSolid)
{
    for (const double azimuth : {0.0, kIndexingPi / 2.0, kIndexingPi})
    {
        SCOPED_TRACE(azimuth);
        KTV::test::RealAbutment real;
        KTV::AbutmentSolid& solid = real.solid;
        solid.update();
        ASSERT_TRUE(solid.valid) << solid.getViolationText();
        const double top = solid.abutmentParameters.getCuspHeightFacial();
        const double height = 2.0, radius = 0.5;
        // The wall's reach along the azimuth at the groove's height.
        double reach = 0.0;
        for (const Point3& p : solid.getSolidMesh()->vertexList())
            if (std::fabs(p.y - (height - top)) < 0.2)
                reach = std::max(reach, p.x * std::sin(azimuth) - p.z * std::cos(azimuth));
        ASSERT_GT(reach, 1.0);

        solid.dimpleRadius = radius;
        solid.dimpleDistance = reach + 0.25;
        solid.dimpleHeight = height;
        solid.dimpleAngle = azimuth;
        solid.dirty = true;
        solid.update();
        EXPECT_TRUE(solid.valid) << solid.getViolationText();
        const KTV::TriangleMesh& mesh = *solid.getSolidMesh();
        const KTV::MeshClosure closure = KTV::checkClosure(mesh, 1e-6);
        EXPECT_TRUE(closure.isClosedSolid()) << closure.summary();
        const Point3 anchor(solid.dimpleDistance * std::sin(azimuth), height - top,
                            -solid.dimpleDistance * std::cos(azimuth));
        const KTV::Vector3 across(std::cos(azimuth), 0.0, std::sin(azimuth));
        int inGroove = 0;
        for (const Point3& p : mesh.vertexList())
        {
            const KTV::Vector3 d(anchor, p);
            const double along = d.dot(across);
            const double off = std::sqrt(std::max(0.0, d.dot(d) - along * along));
            EXPECT_GT(off, radius - 0.03);
            if (off < radius + 1e-6)
                ++inGroove;
        }
        EXPECT_GE(inGroove, 10);
    }
}

} // namespace
