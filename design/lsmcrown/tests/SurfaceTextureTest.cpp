#include "design/lsmcrown/SurfaceTexture.h"
#include "design/features/CObj3D.h"
#include "geometry/tests/MeshFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace KTV;

namespace
{

// Icosphere of radius r around c, outward winding, turned by the angles (radians) about c.
CObj3D sphere(double r, const Point3& c, int levels = 3, const Vector3& turn = Vector3(0.0, 0.0, 0.0))
{
    const test::FixtureMesh mesh = test::icosphere(levels, r);
    CObj3D s;
    s.points = mesh.vertices;
    s.faces = mesh.faces;
    s.transform(XForm(turn.x, turn.y, turn.z, c, Triplet(1.0, 1.0, 1.0)));
    return s;
}

// Turns a source sphere so that no crown normal runs exactly through one of its corners.
const Vector3 kSkew(0.11, 0.23, 0.37);

// A flat n x n patch of unit cells in the plane z = height, normals along +z.
CObj3D patch(int n, double height)
{
    CObj3D p;
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j)
            p.points.emplace_back(j - 0.5 * n, i - 0.5 * n, height);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
        {
            const int k = i * (n + 1) + j;
            p.faces.emplace_back(k, k + 1, k + n + 2);
            p.faces.emplace_back(k, k + n + 2, k + n + 1);
        }
    return p;
}

// The facets of a level-3 icosphere lie up to 0.6 % of its radius inside the sphere.
constexpr double kFacetDepth = 0.006;

TEST(SurfaceTexture, ConcentricSpheresGiveTheRadiusDifference)
{
    struct Case
    {
        const char* name;
        double crownRadius, sourceRadius, reach, expected;
    };
    const Case cases[] = {
        {"source outside: positive", 4.0, 5.0, kTextureReach, 1.0},
        {"source inside: negative", 4.0, 3.0, kTextureReach, -1.0},
        {"the same surface", 4.0, 4.0, kTextureReach, 0.0},
        {"beyond the reach: nothing", 4.0, 12.0, kTextureReach, 0.0},
        {"a wider reach finds it", 4.0, 12.0, 10.0, 8.0},
        {"beyond the storable range: clamped", 1.0, 30.0, 40.0, kTextureHighest},
        {"far inside: clamped below", 30.0, 1.0, 40.0, kTextureLowest},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CObj3D crown = sphere(c.crownRadius, Point3(1.0, 2.0, 3.0));
        const std::vector<double> texture =
            computeSurfaceTexture(crown, sphere(c.sourceRadius, Point3(1.0, 2.0, 3.0), 3, kSkew), c.reach);
        ASSERT_EQ(texture.size(), crown.points.size());
        for (double t : texture)
        {
            ASSERT_NEAR(t, c.expected, kFacetDepth * c.sourceRadius);
            ASSERT_GE(t, kTextureLowest);
            ASSERT_LE(t, kTextureHighest);
        }
    }
}

TEST(SurfaceTexture, StoredValuesStayInSixteenBits)
{
    // round(v * 2048) of the extremes fits a signed 16-bit integer.
    EXPECT_EQ(std::lround(kTextureLowest * 2048.0), -32768);
    EXPECT_EQ(std::lround(kTextureHighest * 2048.0), 32767);
}

TEST(SurfaceTexture, ParallelPlaneAndTiltedPlane)
{
    const CObj3D crown = patch(4, 0.0);
    // A parallel plane 0.7 above: every vertex gets 0.7.
    for (double t : computeSurfaceTexture(crown, patch(10, 0.7)))
        EXPECT_NEAR(t, 0.7, 1e-9);
    // A plane below the patch: negative values.
    for (double t : computeSurfaceTexture(crown, patch(10, -0.4)))
        EXPECT_NEAR(t, -0.4, 1e-9);
    // z = 0.5 + 0.25 x: the value along +z follows the plane's height over each vertex.
    CObj3D tilted = patch(10, 0.0);
    for (Point3& p : tilted.points)
        p.z = 0.5 + 0.25 * p.x;
    const std::vector<double> texture = computeSurfaceTexture(crown, tilted);
    for (std::size_t i = 0; i < crown.points.size(); ++i)
        EXPECT_NEAR(texture[i], 0.5 + 0.25 * crown.points[i].x, 1e-9) << i;
}

TEST(SurfaceTexture, MissesAndBareVerticesGiveZero)
{
    CObj3D crown = patch(2, 0.0);
    crown.points.emplace_back(0.0, 0.0, 0.5); // a vertex of no triangle has no normal
    // The source lies beside the patch: no ray along z meets it.
    CObj3D beside = patch(2, 0.3);
    for (Point3& p : beside.points)
        p.x += 10.0;
    for (double t : computeSurfaceTexture(crown, beside))
        EXPECT_EQ(t, 0.0);
    const std::vector<double> texture = computeSurfaceTexture(crown, patch(4, 0.3));
    EXPECT_EQ(texture.back(), 0.0);
    EXPECT_NEAR(texture.front(), 0.3, 1e-9);
    EXPECT_TRUE(computeSurfaceTexture(crown, CObj3D()) == std::vector<double>(crown.points.size(), 0.0));
}

TEST(SurfaceTexture, CurrentOctreeAndOwnCopyAgree)
{
    const CObj3D crown = sphere(4.0, Point3(0.0, 0.0, 0.0), 2);
    CObj3D source = sphere(4.6, Point3(0.3, -0.2, 0.1), 3, kSkew);
    const std::vector<double> unindexed = computeSurfaceTexture(crown, source);
    EXPECT_FALSE(source.octreeValid) << "the source is not changed";
    source.ensureOctree();
    EXPECT_EQ(computeSurfaceTexture(crown, source), unindexed);
    // An off-centre source: each value is the distance along the radial normal to the other sphere.
    for (std::size_t i = 0; i < crown.points.size(); ++i)
    {
        const Vector3 n = Vector3(crown.points[i].x, crown.points[i].y, crown.points[i].z).getNormalized();
        // Solve |p + t n - c| = R for the nearest t.
        const Point3 c(0.3, -0.2, 0.1);
        const Vector3 d(crown.points[i].x - c.x, crown.points[i].y - c.y, crown.points[i].z - c.z);
        const double b = n.x * d.x + n.y * d.y + n.z * d.z;
        const double e = d.x * d.x + d.y * d.y + d.z * d.z - 4.6 * 4.6;
        const double root = std::sqrt(b * b - e);
        const double t1 = -b + root, t2 = -b - root;
        const double expected = std::fabs(t1) < std::fabs(t2) ? t1 : t2;
        EXPECT_NEAR(unindexed[i], expected, 0.05) << i;
    }
}

} // namespace
