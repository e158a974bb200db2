/*
 * Checks the solid that joins a crown tessellation, a base surface and a counterbore cut. The
 * tests build a wired set of models, switch the cut off when plain triangle counts or log lines
 * are enough, and then call update or one of the hand-out methods. Results are compared with what
 * the crown and the base deliver by themselves, and with the values pushed into the cut.
 * Recomputation is observed from outside, by counting one debug line of the solid's logger.
 * Meshes, poly data, cylinder sections and points are read from the same solid, so several tests
 * also check that one request leaves the next one intact.
 */
#include "design/solids/SRCAbutmentSolid.h"

#include "design/models/BaseSurface.h"
#include "design/models/Margin.h"
#include "design/models/PosteriorCrown.h"
#include "design/models/tests/OnEllipseMargin.h"
#include "design/models/tests/PlacedBaseSurface.h"
#include "design/solids/CBoreCut.h"
#include "design/solids/CounterBore.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/tests/LogCapture.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/Transformer.h"

#include <gtest/gtest.h>
#include <vtkPolyData.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{

using KTV::Point3;
using KTV::SRCAbutmentSolid;
using KTV::TriangleMesh;

// The log channel captured by the tests. The line below is compared as a whole, level prefix
// included, so a change to the wording of the message makes the counts drop to zero.
const char* const kLogger = "morvane.models.srcabutmentsolid";
const char* const kRecompute = "DEBUG +++++ SRCAbutmentSolid Model: recompute geometry";

// The models a screw-retained crown wires into its solid: a posterior crown on a 7 x 9 mm margin,
// the abutment's base surface over its own margin model, a counterbore of diameter 2.5 and depth
// 1.2, all placed by one transform record (upright by default).
struct Models
{
    // The solid holds plain pointers to the other members. It is declared last, so it is destroyed
    // before the models it points to, and the two references bind to a placedBase that already
    // exists. Keep that order when adding members.
    Models()
    {
        crown.setTransformParameters(&transform);
        bore.radius = 1.25;
        bore.height = 1.2;
        bore.minimumWallThickness = 0.4;
        solid.crown = &crown;
        solid.margin = &crown.margin();
        solid.base = &base;
        solid.counterbore = &bore;
        solid.setTransformParameters(&transform);
    }

    // The crown tessellation alone, without the counterbore cut.
    void withoutCut()
    {
        KTV::AbutmentSolidResolutionParameters r;
        r.cutEnabled = false;
        solid.setResolution(r);
    }
    int crownTriangles()
    {
        TriangleMesh mesh;
        // Uses the solid's own sample counts. With other counts the crown would have a different
        // number of triangles and the sums in the tests would not match.
        crown.tessellate(mesh, solid.resolution.NumMarginPoints, solid.resolution.NumCoreProfilePoints);
        return mesh.getNumberOfTriangles();
    }
    int baseTriangles()
    {
        TriangleMesh mesh;
        base.getSurfaceMesh(mesh, 0, 0);
        return mesh.getNumberOfTriangles();
    }

    KTV::TransformParameters transform;
    KTV::test::OnEllipseMargin<KTV::PosteriorCrown> crown;
    KTV::test::PlacedBaseSurface placedBase;
    KTV::TransformParameters& baseTransform = placedBase.placement;
    KTV::BaseSurface& base = placedBase.base;
    KTV::CounterBore bore;
    SRCAbutmentSolid solid;
};

// Counts the lines equal to the text; a line that merely contains it adds nothing.
std::size_t countOf(const std::vector<std::string>& lines, const std::string& text)
{
    std::size_t n = 0;
    for (const std::string& line : lines)
        n += line == text ? 1 : 0;
    return n;
}

// Both settings of includeBase must end in the same total, the crown's triangles plus the base's,
// whichever step appends the base.
TEST(SRCAbutmentSolid, WithoutCutTheSolidIsTheCrownTessellationAndTheBaseOnce)
{
    struct Case
    {
        const char* name;
        bool includeBase;
    };
    for (const Case& c :
         {Case{"base appended by the update", true}, Case{"base appended on hand-out", false}})
    {
        SCOPED_TRACE(c.name);
        Models m;
        m.withoutCut();
        m.solid.includeBase = c.includeBase;
        const int crown = m.crownTriangles();
        const int base = m.baseTriangles();
        // Without these two checks the sum below could also hold when one of the parts is empty.
        ASSERT_GT(crown, 0);
        ASSERT_GT(base, 0);
        // Twice: the second hand-out rebuilds and still carries the base exactly once.
        for (int pass = 0; pass < 2; ++pass)
        {
            TriangleMesh* mesh = m.solid.getSolidMesh();
            ASSERT_NE(mesh, nullptr);
            EXPECT_EQ(mesh->getNumberOfTriangles(), crown + base) << "pass " << pass;
        }
        EXPECT_TRUE(m.solid.valid);
    }
}

TEST(SRCAbutmentSolid, CutsTheCounterboreAlongTheCrownAxis)
{
    Models m;
    m.solid.update();
    EXPECT_TRUE(m.solid.valid) << m.solid.getViolationText();
    const Point3 a = m.crown.getSurfacePoint1();
    const Point3 b = m.crown.getSurfacePoint2();
    // The direction is compared as the plain difference of the two crown points, not as a unit
    // vector, so its length counts as well.
    EXPECT_NEAR(m.solid.cut->cutDirection.x, b.x - a.x, 1e-12);
    EXPECT_NEAR(m.solid.cut->cutDirection.y, b.y - a.y, 1e-12);
    EXPECT_NEAR(m.solid.cut->cutDirection.z, b.z - a.z, 1e-12);
    EXPECT_FALSE(m.solid.cut->heightLimitEnabled);
    // The limit value is set even though the limit itself is switched off.
    EXPECT_DOUBLE_EQ(m.solid.cut->heightLimit, a.z);
    // The pushed cut values: the record's, with 4.0 and 2.0 for the top-cut radius and depth.
    EXPECT_DOUBLE_EQ(m.solid.cut->topCutRadius, 4.0);
    EXPECT_DOUBLE_EQ(m.solid.cut->topCutMaxDepth, 2.0);
    EXPECT_EQ(m.solid.cut->blendSamples, m.solid.resolution.wallRowCount);

    // No surface vertex is left inside the counterbore above its floor: the channel is open.
    const TriangleMesh* mesh = m.solid.solidMesh.get();
    ASSERT_NE(mesh, nullptr);
    int inside = 0;
    // The distance from the y axis is hypot(x, z). With a bore radius of 1.25 the test radius is
    // 1.2, so a vertex at x = 1.0, z = 0.5 (distance 1.118) counts once its y is below -3. The
    // margin of 0.05 keeps vertices on the bore wall out of the count.
    for (const Point3& p : mesh->vertexList())
        if (std::hypot(p.x, p.z) < m.bore.radius - 0.05 && p.y < -3.0)
            ++inside;
    EXPECT_EQ(inside, 0);
    // With makePolyData off the returned object still exists, but holds no points.
    EXPECT_EQ(m.solid.getPolyData()->GetNumberOfPoints(), 0) << "makePolyData is off";
}

TEST(SRCAbutmentSolid, FailedCutReportsTheCutsViolation)
{
    Models m;
    // Taking the counterbore away makes the cut fail, and the solid must pass on the cut's own
    // text.
    m.solid.counterbore = nullptr;
    m.solid.update();
    EXPECT_FALSE(m.solid.valid);
    EXPECT_EQ(m.solid.getViolationText(), m.solid.cut->getViolationText());
    // The solid stays clean until an input changes.
    KTV::test::LogCapture log(kLogger);
    // The capture starts after the first update, so a recompute line found here could come from
    // this second call alone. A failed result is kept, not tried again on each update.
    m.solid.update();
    EXPECT_EQ(countOf(log.lines(), kRecompute), 0u);
}

TEST(SRCAbutmentSolid, RecomputesOnlyWhenAnInputChanged)
{
    Models m;
    KTV::AbutmentSolidResolutionParameters r;
    r.cutEnabled = false;
    m.solid.setResolution(r);
    KTV::test::LogCapture log(kLogger);
    std::size_t seen = 0;
    // Returns how many recompute lines were added since the last call. With 3 lines in the log and
    // seen at 2 it returns 1 and moves seen to 3, so each check covers just the updates made after
    // the previous one.
    const auto recomputed = [&]
    {
        const std::size_t n = countOf(log.lines(), kRecompute);
        const std::size_t added = n - seen;
        seen = n;
        return added;
    };
    // The first update has to build the solid; the calls after it find nothing changed, and asking
    // for the poly data must not trigger a rebuild either.
    m.solid.update();
    EXPECT_EQ(recomputed(), 1u);
    m.solid.update();
    m.solid.getPolyData();
    EXPECT_EQ(recomputed(), 0u);

    struct Change
    {
        const char* name;
        std::function<void()> apply;
    };
    // Each entry touches one input through the route a caller would use. The changes add up on the
    // same models, so most are written relative to the current value to be sure that it really
    // differs.
    const std::vector<Change> changes = {
        {"crown record",
         [&]
         {
             KTV::CrownParameters p = m.crown.parameters;
             p.setCuspHeightFacial(p.getCuspHeightFacial() + 0.5);
             m.crown.setCrownParameters(p);
         }},
        {"offsets marked modified", [&] { m.solid.offsets.setModified(true); }},
        {"placement", [&] { m.transform.setAngleFl(m.transform.getAngleFl() + 3.0); }},
        {"rebuild mark", [&] { m.solid.dirty = true; }},
        {"margin record", [&] { m.crown.margin().parameters.setHeightFacial(2.2); }},
        {"base record",
         [&]
         {
             KTV::AbutmentParameters p = m.base.abutmentParameters;
             p.setEmergAngleFace(p.getEmergAngleFace() + 5.0);
             m.base.setAbutmentParameters(p);
         }},
        {"resolution",
         [&]
         {
             // The record r still has cutEnabled off from the start of the test, so passing it
             // again changes the profile point count without switching the cut on.
             r.NumCoreProfilePoints = 30;
             m.solid.setResolution(r);
         }},
        {"tool cut", [&] { m.solid.setToolCut(!m.solid.resolution.ToolCut, 0.7); }},
    };
    for (const Change& c : changes)
    {
        SCOPED_TRACE(c.name);
        c.apply();
        m.solid.update();
        EXPECT_EQ(recomputed(), 1u);
        // The second update shows that the first one consumed the change mark; an input left
        // marked as modified would rebuild the solid every time.
        m.solid.update();
        EXPECT_EQ(recomputed(), 0u);
    }

    // The same values again mark nothing, and still reach the counterbore cut.
    m.solid.cut->toolRadius = 0.0;
    m.solid.setToolCut(m.solid.resolution.ToolCut, m.solid.resolution.toolRadius);
    m.solid.setTopCut(m.solid.resolution.TopCut, m.solid.resolution.TopCutWidth);
    m.solid.setResolution(m.solid.resolution);
    EXPECT_FALSE(m.solid.dirty);
    EXPECT_DOUBLE_EQ(m.solid.cut->toolRadius, m.solid.resolution.toolRadius);
}

TEST(SRCAbutmentSolid, PolyDataFollowsTheMeshAndEmptiesTheOldCopy)
{
    Models m;
    m.withoutCut();
    m.solid.makePolyData = true;
    m.solid.includeBase = true;
    // The smart pointer keeps the first object alive after the solid has moved on to another one,
    // which is what allows its point count to be read again further down.
    vtkSmartPointer<vtkPolyData> first = m.solid.getPolyData();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetNumberOfPoints(), m.solid.solidMesh->getNumberOfVertices());
    EXPECT_EQ(first->GetNumberOfPolys(), m.solid.solidMesh->getNumberOfTriangles());

    m.solid.dirty = true;
    vtkSmartPointer<vtkPolyData> second = m.solid.getPolyData();
    // A rebuild hands out a new object instead of refilling the old one, and the old copy is
    // emptied, so a holder of the first pointer sees no stale surface.
    EXPECT_NE(first.GetPointer(), second.GetPointer());
    EXPECT_EQ(first->GetNumberOfPoints(), 0);
    EXPECT_EQ(second->GetNumberOfPoints(), m.solid.solidMesh->getNumberOfVertices());
}

TEST(SRCAbutmentSolid, BaseMeshMovesFromTheBasePlacementIntoTheSolids)
{
    struct Case
    {
        const char* name;
        double angleFl, centerMd, hexRotation;
    };
    for (const Case& c :
         {Case{"placed alike", 90.0, 0.0, 90.0}, Case{"tilted, shifted, turned", 84.0, 0.6, 120.0}})
    {
        SCOPED_TRACE(c.name);
        Models m;
        m.baseTransform.setAngleFl(c.angleFl);
        m.baseTransform.setCenterMd(c.centerMd);
        m.baseTransform.setHexRotation(c.hexRotation);
        TriangleMesh own;
        // The base mesh in its own frame, taken after the placement was set; it is the reference
        // for the moved vertices.
        m.base.getSurfaceMesh(own, 0, 0);
        TriangleMesh moved;
        m.solid.buildBaseMesh(moved);
        ASSERT_EQ(moved.getNumberOfVertices(), own.getNumberOfVertices());

        KTV::Transformer tb, ts;
        KTV::makePoiTransformRotated(m.baseTransform.getCenterFl(), m.baseTransform.getCenterMd(),
                                     m.baseTransform.getAngleFl(), m.baseTransform.getAngleMd(),
                                     m.baseTransform.getHexRotation(), tb);
        // The solid's placement is left at its defaults, written out here as numbers. The first
        // case gives the base the same values, so its expected transform is the identity.
        KTV::makePoiTransformRotated(0.0, 0.0, 90.0, 90.0, 90.0, ts);
        KTV::Transformer expected;
        // The inverse is taken on a copy because invert works in place.
        KTV::Transformer tsInverse = ts;
        ASSERT_TRUE(tsInverse.invert());
        // A base point goes through the base placement first and then back through the inverse of
        // the solid's placement, which gives its coordinates in the solid's frame.
        expected.multiply(tsInverse, tb);
        KTV::Transformer got;
        m.solid.getBaseToSolidTransform(got);
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(got.m[i], expected.m[i], 1e-9) << i;
        // A sample of the vertices is enough: indices 0, 37, 74 and so on. The matrix is read row
        // by row, with the shift in elements 3, 7 and 11.
        for (int i = 0; i < own.getNumberOfVertices(); i += 37)
        {
            const Point3 p = own.getVertex(i);
            Point3 q;
            q.x = expected.m[0] * p.x + expected.m[1] * p.y + expected.m[2] * p.z + expected.m[3];
            q.y = expected.m[4] * p.x + expected.m[5] * p.y + expected.m[6] * p.z + expected.m[7];
            q.z = expected.m[8] * p.x + expected.m[9] * p.y + expected.m[10] * p.z + expected.m[11];
            EXPECT_LT(moved.getVertex(i).distance(q), 1e-9) << i;
            // Picks out the case with equal placements. There the vertices are compared with the
            // equality operator instead of a distance, since no rounding from a transform is
            // expected.
            if (c.angleFl == 90.0)
            {
                EXPECT_EQ(moved.getVertex(i), p) << "not moved " << i;
            }
        }
    }
}

TEST(SRCAbutmentSolid, CylinderSectionLeavesOutTheBaseAndMissesGiveNothing)
{
    Models m;
    m.withoutCut();
    m.solid.includeBase = true;
    std::vector<Point3> section;
    m.solid.getCylinderSection(section, 2.0);
    // An empty section would pass the loop below without checking anything.
    ASSERT_GE(section.size(), 3u);
    // Interpolated along the triangles' edges: on the cylinder to within the chord error.
    for (const Point3& p : section)
    {
        // A section point lies on a straight edge between two mesh vertices, so its distance from
        // the axis can differ slightly from the asked radius of 2.
        EXPECT_NEAR(std::hypot(p.x, p.z), 2.0, 0.05);
        // The crown's top, not the base below the margin.
        EXPECT_LT(p.y, -1.0);
    }
    // The section is made without the base, yet the caller's flag must come back unchanged.
    EXPECT_TRUE(m.solid.includeBase);
    // The next hand-out is whole again.
    EXPECT_EQ(m.solid.getSolidMesh()->getNumberOfTriangles(), m.crownTriangles() + m.baseTriangles());

    // Three leftover points go in, so an empty result proves that a miss clears the list instead
    // of leaving it alone. A radius of 50 lies far outside a crown on a 7 x 9 mm margin.
    section.assign(3, Point3(1.0, 1.0, 1.0));
    m.solid.getCylinderSection(section, 50.0);
    EXPECT_TRUE(section.empty());
}

TEST(SRCAbutmentSolid, CrownPointsAndCurvePassThrough)
{
    Models m;
    EXPECT_EQ(m.solid.getCrownPointA(), m.crown.getSurfacePoint1());
    EXPECT_EQ(m.solid.getCrownPointB(), m.crown.getSurfacePoint2());
    EXPECT_EQ(m.solid.getCrownPointC(), m.crown.getSurfacePoint3());
    EXPECT_EQ(m.solid.getCrownPointD(), m.crown.getSurfacePoint4());
    EXPECT_EQ(m.solid.getCrownFirstReferencePoint(), m.crown.getLeftOcclusalPoint());
    EXPECT_EQ(m.solid.getCrownLastReferencePoint(), m.crown.getRightOcclusalPoint());
    const std::vector<Point3> curve = m.solid.getCrownCurvePoints();
    EXPECT_EQ(curve, m.crown.sampleCurve(80));
    // The returned curve is also kept in the solid, and both must equal the crown's own 80-sample
    // curve. The check that follows rules out two empty lists comparing equal.
    EXPECT_EQ(curve, m.solid.crownCurve);
    EXPECT_FALSE(curve.empty());

    // A solid with no models wired in answers with the origin, an empty curve and an empty mesh;
    // the mesh pointer itself is not null.
    SRCAbutmentSolid empty;
    EXPECT_EQ(empty.getCrownFirstReferencePoint(), Point3(0.0, 0.0, 0.0));
    EXPECT_TRUE(empty.getCrownCurvePoints().empty());
    EXPECT_EQ(empty.getSolidMesh()->getNumberOfTriangles(), 0);
}

} // namespace
