/*
 * Tests a warp that is defined by markers: coefficients are computed from marker positions before
 * and after, and are then applied to the vertices of an object. The same widths and affine setting
 * go into both steps, and the coefficient list has to fit the markers. Further tests compare
 * threaded with inline execution, follow an exception from the worker to the caller, and check how
 * vertex rings are snapped onto target points.
 */
#include "design/features/CObj3D.h"
#include "design/features/CObj3DWarpThread.h"

#include "services/Config.h"

#include "design/features/tests/WarpFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using namespace KTV;

using test::line;
using test::ScopedThreading;

TEST(Warp, OneMarkerMovesItsVertexByTheDisplacement)
{
    const std::vector<Point3> from = {Point3(0, 0, 0)};
    const std::vector<Point3> to = {Point3(1, 0, 0)};
    const std::vector<double> widths = {1.0};
    // The leftover value must be replaced, not kept or added to.
    std::vector<Point3> coefficients = {Point3(9, 9, 9)};
    computeWarpCoefficients(from, to, coefficients, widths, false, true);
    ASSERT_EQ(coefficients.size(), 1u);
    // The field of a marker has weight 1 at the marker itself, so with a single marker the
    // coefficient equals the displacement.
    EXPECT_EQ(coefficients[0], Point3(1, 0, 0));
    CObj3D o;
    o.addPoint(Point3(0, 0, 0));
    o.addPoint(Point3(0, 1, 0));
    o.warp(coefficients, from, {}, widths, 0.1, false, true);
    EXPECT_EQ(o.points[0], Point3(1, 0, 0));
    // At distance 1 with width 1 the weight has dropped to exp(-1), about 0.368, so this vertex
    // follows by that share.
    EXPECT_NEAR(o.points[1].x, std::exp(-1.0), 1e-15);
    EXPECT_EQ(o.points[1].y, 1.0);
}

TEST(Warp, AffineTranslationMovesEveryVertex)
{
    // The five points don't lie in one plane, which an affine map in space needs to be determined
    // uniquely.
    const std::vector<Point3> from = {Point3(0, 0, 0), Point3(1, 0, 0), Point3(0, 1, 0), Point3(0, 0, 1),
                                      Point3(1, 1, 1)};
    std::vector<Point3> to;
    for (const Point3& p : from)
        to.emplace_back(p + Triplet(0.5, -1, 2));
    const std::vector<double> widths(from.size(), 0.7);
    std::vector<Point3> coefficients;
    computeWarpCoefficients(from, to, coefficients, widths, true, true);
    // The affine part adds four entries behind those of the markers. A pure translation is covered
    // by them completely, so the marker coefficients come out as zero and the first added entry
    // holds the shift.
    ASSERT_EQ(coefficients.size(), from.size() + 4);
    for (std::size_t k = 0; k < from.size(); ++k)
        EXPECT_LT(Vector3(coefficients[k]).length(), 1e-9);
    EXPECT_LT(coefficients[from.size()].distance(Point3(0.5, -1, 2)), 1e-9);
    CObj3D o = line(50);
    const CObj3D before = o;
    o.warp(coefficients, from, {}, widths, 0.1, true, true);
    for (std::size_t i = 0; i < o.points.size(); ++i)
        EXPECT_LT(o.points[i].distance(before.points[i] + Triplet(0.5, -1, 2)), 1e-9);
}

TEST(Warp, ThreadedAndInlineGiveIdenticalVertices)
{
    const std::vector<Point3> from = {Point3(0, 0, 0), Point3(0.5, 0.1, 0), Point3(1, 0, -0.1)};
    const std::vector<Point3> to = {Point3(0, 0.1, 0), Point3(0.5, 0.3, 0), Point3(1.1, 0, -0.1)};
    const std::vector<double> widths = {0.3, 0.2, 0.4};
    std::vector<Point3> coefficients;
    computeWarpCoefficients(from, to, coefficients, widths, false, true);
    // 1001 points take one worker, 300001 several.
    for (int n : {0, 1, 3, 1001, 300001})
    {
        // One damping value per vertex, rising from 0 at vertex 0.
        std::vector<double> damping(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            damping[static_cast<std::size_t>(i)] = 0.001 * i;
        CObj3D threaded = line(n), inlined = line(n), undamped = line(n);
        {
            // The inner scope restores the previous setting before the inline run picks its own.
            ScopedThreading on(true);
            threaded.warp(coefficients, from, damping, widths, 0.1, false, true);
        }
        {
            ScopedThreading off(false);
            inlined.warp(coefficients, from, damping, widths, 0.1, false, true);
            // A damping list of another length is ignored.
            undamped.warp(coefficients, from, std::vector<double>(3, 5.0), widths, 0.1, false, true);
        }
        ASSERT_EQ(threaded.points.size(), inlined.points.size());
        for (std::size_t i = 0; i < threaded.points.size(); ++i)
        {
            // Compared without tolerance: splitting the vertices among workers must not change the
            // arithmetic for a single vertex.
            EXPECT_EQ(threaded.points[i].x, inlined.points[i].x);
            EXPECT_EQ(threaded.points[i].y, inlined.points[i].y);
            EXPECT_EQ(threaded.points[i].z, inlined.points[i].z);
        }
        // Vertex 0 has zero damping, so vertex 1 is the first on which the damping can show;
        // shorter objects have none.
        if (n > 1)
        {
            EXPECT_NE(inlined.points[1].y, undamped.points[1].y) << "damping changes the field";
        }
    }
}

TEST(Warp, WorkerMismatchReachesTheCaller)
{
    const std::vector<Point3> markers = {Point3(0, 0, 0), Point3(1, 0, 0)};
    // One coefficient for two markers provokes the mismatch.
    const std::vector<Point3> coefficients = {Point3(1, 0, 0)};
    for (bool threaded : {true, false})
    {
        // An exception that escapes a thread function would end the program, so with threading on
        // it has to be carried over to the caller. Both modes must give the same message.
        ScopedThreading threading(threaded);
        CObj3D o = line(100);
        const CObj3D before = o;
        try
        {
            o.warp(coefficients, markers, {}, {1.0, 1.0}, 0.1, false, true);
            ADD_FAILURE() << "no exception";
        }
        catch (const std::exception& e)
        {
            EXPECT_STREQ(e.what(), "Marker size mismatch in CObj3DWarpThread::run()");
        }
        // The failed call must leave the object unchanged, with no vertex already moved.
        for (std::size_t i = 0; i < o.points.size(); ++i)
            EXPECT_EQ(o.points[i], before.points[i]);
    }
}

TEST(Warp, SnapRingsToPointsCases)
{
    // Three rings of four vertices; the last ring snaps onto targets shifted by (0, 0, 1).
    auto rings = []
    {
        CObj3D o;
        for (int ring = 0; ring < 3; ++ring)
            for (int k = 0; k < 4; ++k)
                o.addPoint(Point3(std::cos(k * M_PI / 2), std::sin(k * M_PI / 2), ring));
        return o;
    };
    // The third ring, since vertices are stored ring by ring, four at a time.
    const std::vector<int> last = {8, 9, 10, 11};
    std::vector<Point3> targets;
    for (int k = 0; k < 4; ++k)
        targets.emplace_back(std::cos(k * M_PI / 2), std::sin(k * M_PI / 2), 3.0);

    CObj3D o = rings();
    o.ensureOctree();
    // With a ring count of 2 the indexed ring moves fully, from z = 2 to 3, and the one before it
    // by half, from 1 to 1.5. The first ring is out of reach and stays at 0.
    ASSERT_TRUE(o.snapRingsToPoints(last, targets, 2));
    EXPECT_TRUE(o.octreeValid) << "the snap leaves the octree flag alone";
    EXPECT_EQ(o.points[8], targets[0]);
    EXPECT_EQ(o.points[11], targets[3]);
    EXPECT_NEAR(o.points[4].z, 1.5, 1e-12) << "the ring before moves by half";
    EXPECT_EQ(o.points[0].z, 0.0);

    // Targets rotated by one: the start is the target nearest to the first vertex.
    std::vector<Point3> rotated = {targets[3], targets[0], targets[1], targets[2]};
    CObj3D r = rings();
    // Vertex 8 is nearest to the second entry of the rotated list, so matching starts there and
    // wraps around at the end.
    ASSERT_TRUE(r.snapRingsToPoints(last, rotated, 1));
    EXPECT_EQ(r.points[8], targets[0]);
    EXPECT_EQ(r.points[4].z, 1.0) << "ring count 1 moves only the indexed ring";

    CObj3D z = rings();
    // A ring count of 0 is accepted as success but moves nothing.
    EXPECT_TRUE(z.snapRingsToPoints(last, targets, 0));
    EXPECT_EQ(z.points[8].z, 2.0);
    std::vector<Point3> bad = targets;
    bad[2].z = std::nan("");
    // A NaN in a target is refused, and so is an index list whose length differs from the target
    // list.
    EXPECT_FALSE(z.snapRingsToPoints(last, bad, 1));
    EXPECT_FALSE(z.snapRingsToPoints({8, 9}, targets, 1));
    bad[2] = Point3(0, std::numeric_limits<double>::infinity(), 0);
    EXPECT_TRUE(z.snapRingsToPoints(last, bad, 1)) << "infinities pass";
}

} // namespace
