// The healing abutment model: the body from the margin (emergence band, side wall, dome with its
// dimple), its rebuild rules, the counterbore and base surface steps and its closed surface.
#include "design/solids/HealingAbutment.h"

#include "data/records/TransformParameters.h"
#include "design/models/BaseSurface.h"
#include "design/models/Margin.h"
#include "design/models/tests/AbutmentModelsFixture.h"
#include "design/solids/CounterBore.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/tests/LogCapture.h"
#include "geometry/vtk/VtkConversions.h"

#include <gtest/gtest.h>
#include <vtkCellArray.h>
#include <vtkCleanPolyData.h>
#include <vtkFeatureEdges.h>
#include <vtkIdList.h>
#include <vtkNew.h>
#include <vtkPolyData.h>

#include <cmath>
#include <map>
#include <thread>
#include <utility>

namespace KTV
{
namespace
{

// The real fixture margin (7 x 6, heights 1.5 to 2.5) upright, a counterbore of radius 1.25 and
// the given healing heights; the counterbore cut is off unless a test turns it on.
struct HealingFixture
{
    // Each argument is one healing height; with no arguments all four are 4.0. The models are
    // wired by plain pointers to sibling members, so a test can change the margin or the bore
    // afterwards and the healing model reads the changed record.
    explicit HealingFixture(double facial = 4.0, double lingual = 4.0, double left = 4.0, double right = 4.0)
    {
        margin.parameters = test::fixtureMargin();
        margin.setTransformParameters(&transform);
        healing.setTransformParameters(&transform);
        healing.setMargin(&margin);
        healing.setPoi(0.0, 1.0, 0.0);
        bore.radius = 1.25;
        bore.height = 1.2;
        bore.minimumWallThickness = 0.5;
        healing.counterBore = &bore;
        healing.resolution.cutEnabled = false;
        healing.abutmentParameters.setHealingHeightFacial(facial);
        healing.abutmentParameters.setHealingHeightLingual(lingual);
        healing.abutmentParameters.setHealingHeightLeft(left);
        healing.abutmentParameters.setHealingHeightRight(right);
        healing.abutmentParameters.setHealingHeightBore(1.0);
    }

    // The healing model holds pointers to the three members above it. Declared last, it is
    // destroyed first, so those pointers stay valid for its whole life. A copy of the fixture
    // would still point into the original.
    TransformParameters transform;
    Margin margin{100};
    CounterBore bore;
    HealingAbutment healing{true};
};

// Edges of a surface after merging coincident points and dropping collapsed triangles.
struct EdgeReport
{
    int boundary = 0;
    int nonManifold = 0;
    int misoriented = 0;
};

// Counts three kinds of edges on the merged mesh: those used by one triangle, those used by more
// than two, and directed edges without exactly one partner running the other way. A closed,
// consistently oriented surface gives zero for all three.
EdgeReport checkEdges(const TriangleMesh& mesh)
{
    vtkNew<vtkPolyData> raw;
    triangleMeshToPolyData(mesh, raw);
    vtkNew<vtkCleanPolyData> clean;
    clean->SetInputData(raw);
    // This tolerance is a fraction of the bounding box diagonal, so only practically coincident
    // points merge. A triangle that loses a corner in the merge leaves the polygon list and is not
    // counted below.
    clean->SetTolerance(1e-9);
    clean->Update();
    vtkPolyData* merged = clean->GetOutput();

    EdgeReport report;
    vtkNew<vtkFeatureEdges> edges;
    edges->SetInputData(merged);
    edges->FeatureEdgesOff();
    edges->ManifoldEdgesOff();
    edges->BoundaryEdgesOn();
    edges->NonManifoldEdgesOff();
    edges->Update();
    report.boundary = static_cast<int>(edges->GetOutput()->GetNumberOfCells());
    // The same filter runs a second time with other switches. Its output is replaced by that run,
    // so the boundary count has to be read before this point.
    edges->BoundaryEdgesOff();
    edges->NonManifoldEdgesOn();
    edges->Update();
    report.nonManifold = static_cast<int>(edges->GetOutput()->GetNumberOfCells());

    // Each edge of a consistently oriented surface runs once in each direction.
    std::map<std::pair<vtkIdType, vtkIdType>, int> directed;
    vtkCellArray* polys = merged->GetPolys();
    vtkNew<vtkIdList> ids;
    for (polys->InitTraversal(); polys->GetNextCell(ids);)
        for (vtkIdType k = 0; k < ids->GetNumberOfIds(); ++k)
            ++directed[{ids->GetId(k), ids->GetId((k + 1) % ids->GetNumberOfIds())}];
    // Triangles (0,1,2) and (0,2,3) run their shared edge as 2-0 and 0-2, which is consistent.
    // With the second one flipped to (0,3,2), edge 2-0 is counted twice and 0-2 is absent, so it
    // is reported. A boundary edge has no reverse either, so this count can be zero only on a
    // closed surface.
    for (const auto& [edge, count] : directed)
        if (count != 1 || directed.count({edge.second, edge.first}) == 0)
            ++report.misoriented;
    return report;
}

// The body closed at its margin points by a fan in the band's opposite sense.
TriangleMesh capMargin(const TriangleMesh& body, const std::vector<Point3>& margin)
{
    std::vector<int> ring;
    Point3 centre(0.0, 0.0, 0.0);
    for (const Point3& p : margin)
    {
        // The clip of the dimple renumbers vertices: find each margin point again.
        for (int v = 0; v < body.getNumberOfVertices(); ++v)
            if (Vector3(body.getVertex(v) - p).length() < 1e-12)
            {
                // The first match is enough, so a margin point contributes at most one vertex and
                // the ring keeps the order of the margin points.
                ring.push_back(v);
                break;
            }
        centre = centre + p;
    }
    // A margin point without a matching vertex would silently shorten the ring. This is an EXPECT
    // because an ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(ring.size(), margin.size());
    TriangleMesh capped(body);
    const int c = capped.getNumberOfVertices();
    capped.addVertex(centre / static_cast<double>(margin.size()));
    // Each fan triangle runs its ring edge from the next point back to point i, so the orientation
    // check passes only if the body runs it from i to the next. The modulo joins the last point to
    // the first.
    for (std::size_t i = 0; i < ring.size(); ++i)
        capped.addTriangle(c, ring[(i + 1) % ring.size()], ring[i]);
    return capped;
}

bool allFinite(const TriangleMesh& mesh)
{
    for (const Point3& p : mesh.vertexList())
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return false;
    return true;
}

// Checks the body twice, before and after the dimple, because the clip and the fill could each
// open a seam or flip a triangle that the plain body does not have.
TEST(HealingAbutment, BodyClosedByItsMarginIsAManifoldConsistentlyOrientedSurface)
{
    HealingFixture f(3.1, 2.1, 2.6, 2.6);
    f.healing.update();
    ASSERT_TRUE(f.healing.valid);
    const int m = static_cast<int>(f.healing.marginPoints.size());
    ASSERT_GT(m, 10);
    ASSERT_TRUE(f.healing.dimpleFound);

    // Before the dimple: seven vertices per margin point, ten wall layers, 68 per dome profile.
    const TriangleMesh& before = *f.healing.meshBeforeCuts;
    // Each further layer adds one vertex and two triangles per margin point. The seven band
    // vertices span six strips, hence 12 triangles, while the ten wall layers and 68 dome layers
    // each add a strip of their own, hence 20 and 136. That makes 85 vertices and 168 triangles
    // per margin point.
    EXPECT_EQ(before.getNumberOfVertices(), m * (7 + 10 + 68));
    EXPECT_EQ(before.getNumberOfTriangles(), m * (12 + 20 + 136));

    for (const TriangleMesh* body : {&before, static_cast<const TriangleMesh*>(f.healing.mesh.get())})
    {
        const EdgeReport open = checkEdges(*body);
        // The dome adds no open edges here: its profiles end in separate vertices at one position,
        // which the merge in checkEdges joins into one.
        EXPECT_EQ(open.boundary, m) << "only the margin ring is open";
        const EdgeReport closed = checkEdges(capMargin(*body, f.healing.marginPoints));
        EXPECT_EQ(closed.boundary, 0) << (body == &before);
        EXPECT_EQ(closed.nonManifold, 0) << (body == &before);
        EXPECT_EQ(closed.misoriented, 0) << (body == &before);
        EXPECT_TRUE(allFinite(*body));
    }
    EXPECT_GT(f.healing.mesh->getNumberOfVertices(), before.getNumberOfVertices()) << "the dimple is filled";
    // The dimple's rim and fill lie on its sphere.
    const HealingAbutment& h = f.healing;
    // A plane through dimplePoint, square to the dimple direction, cuts the sphere in a circle of
    // radius dimpleSize. By Pythagoras the sphere's centre then lies sqrt(R * R - s * s) behind
    // that point; a radius of 1.0 and a size of 0.6 would give 0.8.
    const Point3 sphere = h.dimplePoint - h.dimpleDirection * std::sqrt(h.dimpleRadius * h.dimpleRadius -
                                                                        h.dimpleSize * h.dimpleSize);
    int onSphere = 0;
    for (const Point3& p : h.mesh->vertexList())
        if (std::fabs(Vector3(p - sphere).length() - h.dimpleRadius) < 1e-9)
            ++onSphere;
    EXPECT_GE(onSphere, 20);

    // Every dome profile ends at the dome centre, which the bore handle reports.
    EXPECT_EQ(f.healing.topRingPoints.size(), static_cast<std::size_t>(m));
    const Point3 handle = f.healing.getBoreHandlePoint();
    EXPECT_NEAR(handle.x, f.healing.domeCentre.x, 1e-12);
    EXPECT_NEAR(handle.y, f.healing.domeCentre.y, 1e-12);
    EXPECT_NEAR(handle.z, f.healing.domeCentre.z, 1e-12);
    // The dome centre may sit off the y axis, but by no more than half the bore radius, here
    // 0.625.
    EXPECT_LE(std::hypot(f.healing.domeCentre.x, f.healing.domeCentre.z), 1.25 / 2 + 1e-9);
    const Point3 last = before.getVertex(before.getNumberOfVertices() - 1);
    EXPECT_NEAR(Vector3(last - f.healing.domeCentre).length(), 0.0, 1e-9);
}

// The expected rise is the healing height less 0.5 and 0.6, and not below zero. So 3.1 gives 2.0,
// 2.1 gives 1.0, and 1.0 would give -0.1 and is held at 0.
TEST(HealingAbutment, WallRisesByTheHealingHeightLessEmergenceAndDome)
{
    struct Row
    {
        double facial, lingual, sides;
        double facialRise, lingualRise;
    };
    // 1.0 everywhere: 1.0 - 0.5 - 0.6 < 0, the layers coincide with the emergence ends.
    const Row rows[] = {{3.1, 2.1, 2.6, 2.0, 1.0}, {1.0, 1.0, 1.0, 0.0, 0.0}, {3.1, 3.1, 3.1, 2.0, 2.0}};
    for (const Row& row : rows)
    {
        HealingFixture f(row.facial, row.lingual, row.sides, row.sides);
        f.healing.update();
        const TriangleMesh& body = *f.healing.meshBeforeCuts;
        const int m = static_cast<int>(f.healing.marginPoints.size());
        // The facial vertex lies furthest along -z, the lingual one furthest along +z.
        int facial = 0, lingual = 0;
        for (int i = 0; i < m; ++i)
        {
            if (f.healing.topRingPoints[i].z < f.healing.topRingPoints[facial].z)
                facial = i;
            if (f.healing.topRingPoints[i].z > f.healing.topRingPoints[lingual].z)
                lingual = i;
        }
        // The band is stored profile by profile with seven vertices each, so 7 * i + 6 is the
        // emergence end of margin point i. Up is negative y, so a wall that rises gives a positive
        // difference.
        auto rise = [&](int i) { return body.getVertex(7 * i + 6).y - f.healing.topRingPoints[i].y; };
        EXPECT_NEAR(rise(facial), row.facialRise, 2e-2) << row.facial;
        EXPECT_NEAR(rise(lingual), row.lingualRise, 2e-2) << row.lingual;
        if (row.facialRise == 0.0)
        {
            // Compared exactly: where the height is used up, the top ring must take the emergence
            // end's y itself, not a value near it.
            for (int i = 0; i < m; ++i)
                EXPECT_EQ(rise(i), 0.0) << i;
        }
    }
}

// The first half calls emergenceControlPoints directly for the angle rule; the second half reads
// the finished band of a model that has no base surface.
TEST(HealingAbutment, EmergenceCurvesFollowTheBaseAngleUpToFortyFiveDegrees)
{
    HealingAbutment healing(true);
    healing.setPoi(0.0, 1.0, 0.0);
    const Point3 p(3.0, -1.5, 0.0);
    // No base surface: straight along -y.
    const std::vector<Point3> straight = healing.emergenceControlPoints(0.0, p);
    ASSERT_EQ(straight.size(), 3u);
    EXPECT_NEAR(Vector3(straight[1] - Point3(3.0, -1.75, 0.0)).length(), 0.0, 1e-12);
    EXPECT_NEAR(Vector3(straight[2] - Point3(3.0, -2.0, 0.0)).length(), 0.0, 1e-12);
    const std::vector<Point3> steep = healing.emergenceControlPoints(60.0, p);
    const std::vector<Point3> limit = healing.emergenceControlPoints(45.0, p);
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_NEAR(Vector3(steep[k] - limit[k]).length(), 0.0, 1e-12) << k;
    // At the 45 degree limit the middle control point moves outwards by 0.25 * sin 45, from 3.0 to
    // about 3.177. An angle of 60 must give the same three points.
    EXPECT_NEAR(limit[1].x, 3.0 + 0.25 * std::sqrt(0.5), 1e-12);

    HealingFixture f;
    f.healing.update();
    const TriangleMesh& body = *f.healing.meshBeforeCuts;
    // Index 20 needs at least 21 margin points; with fewer, these vertex numbers would fall
    // outside the band.
    for (int i : {0, 7, 20})
    {
        const Point3 start = body.getVertex(7 * i);
        for (int j = 1; j <= 6; ++j)
        {
            const Point3 v = body.getVertex(7 * i + j);
            EXPECT_NEAR(v.x, start.x, 1e-12);
            EXPECT_NEAR(v.z, start.z, 1e-12);
            // Seven samples at equal steps cover the 0.5 of the straight emergence, so sample 3
            // lies 0.25 above the margin point and sample 6 at the end.
            EXPECT_NEAR(v.y, start.y - 0.5 * j / 6.0, 1e-12);
        }
    }
}

// Each block builds its own fixture, so the change flags left by one rule cannot affect the next.
TEST(HealingAbutment, RebuildRules)
{
    {
        HealingFixture f;
        f.healing.counterBore = nullptr;
        f.healing.update();
        EXPECT_EQ(f.healing.resolution.wallRowCount, 6) << "no counterbore record";
        f.healing.counterBore = &f.bore;
        // The counterbore pointer was assigned directly to the field, so the test marks the model
        // dirty itself to have it rebuilt. The expected 0.5 * 5 / 0.025 comes to 100 wall rows.
        f.healing.dirty = true;
        f.healing.update();
        EXPECT_EQ(f.healing.resolution.wallRowCount, static_cast<int>(0.5 * 5 / 0.025));
    }
    {
        HealingFixture f;
        f.healing.update();
        EXPECT_FALSE(f.healing.needsUpdate());
        // A shift of 1e-7 in each component counts as the same direction, while 1e-5 in one
        // component is a change.
        f.healing.setPoi(1e-7, 1.0 + 1e-7, 1e-7);
        EXPECT_FALSE(f.healing.poiChanged);
        EXPECT_FALSE(f.healing.needsUpdate());
        f.healing.setPoi(0.0, 1.0, 1e-5);
        EXPECT_TRUE(f.healing.needsUpdate());
    }
    {
        HealingFixture f;
        f.healing.update();
        f.healing.setCBoreCutEnabled(false);
        EXPECT_FALSE(f.healing.needsUpdate()) << "the cut flag unchanged";
        f.healing.setCBoreCutEnabled(true);
        EXPECT_TRUE(f.healing.needsUpdate());
        EXPECT_TRUE(f.healing.resolution.cutEnabled);
    }
    {
        HealingFixture f;
        // The model logs one DEBUG message per rebuild, so the number of messages is the number of
        // rebuilds.
        test::LogCapture log("morvane.models.HealingAbutment");
        f.healing.getSolidMesh();
        f.healing.getSolidMesh();
        f.healing.update();
        EXPECT_EQ(log.messagesAt("DEBUG"),
                  std::vector<std::string>(2, "+++++ HealingAbutment Model: recompute geometry"))
            << "the second getSolidMesh rebuilds; update after it does not";
        // The width is changed on the margin's own record without telling the healing model, which
        // has to notice it during update.
        f.margin.parameters.setWidthFl(7.5);
        f.healing.update();
        EXPECT_EQ(log.messagesAt("DEBUG").size(), 3u) << "a margin change";
    }
}

TEST(HealingAbutment, DomeWithoutSignChangeOnTheLingualSideRunsNoDimpleSearch)
{
    HealingAbutment healing(true);
    healing.setPoi(0.0, 1.0, 0.0);
    // These values serve as markers: a dimple search would overwrite them, so finding them
    // untouched shows that none ran.
    healing.dimpleFound = true;
    healing.dimplePoint = Point3(9.0, 9.0, 9.0);
    TriangleMesh mesh;
    std::vector<int> top;
    for (int k = 0; k < 12; ++k)
    {
        const double angle = -1.2 + 2.4 * k / 11.0; // x stays positive
        top.push_back(mesh.getNumberOfVertices());
        mesh.addVertex(Point3(3.0 * std::cos(angle), -4.0, 3.0 * std::sin(angle)));
    }
    Point3 centre;
    std::vector<int> ends;
    healing.buildDome(mesh, top, centre, ends);
    EXPECT_TRUE(healing.dimpleFound);
    EXPECT_EQ(healing.dimplePoint, Point3(9.0, 9.0, 9.0));
    EXPECT_EQ(ends.size(), top.size());
    // Each profile keeps its top vertex and gains 68 dome vertices, 828 in all for the 12
    // profiles.
    EXPECT_EQ(mesh.getNumberOfVertices(), 12 * 69);
}

TEST(HealingAbutment, OversizedDimpleOpeningInvalidatesWithoutNaNVertices)
{
    HealingFixture f;
    // An opening of radius 1.2 does not fit on a sphere of radius 1.0: the root of 1.0 - 1.44
    // would be NaN. The model must turn invalid and still hold a mesh with finite coordinates.
    f.healing.dimpleSize = 1.2;
    f.healing.dimpleRadius = 1.0;
    f.healing.update();
    EXPECT_TRUE(f.healing.dimpleFound);
    EXPECT_FALSE(f.healing.valid);
    EXPECT_GT(f.healing.mesh->getNumberOfVertices(), 0);
    EXPECT_TRUE(allFinite(*f.healing.mesh));
}

// A base surface over the same margin and transform record.
struct HealingWithBase : HealingFixture
{
    HealingWithBase()
    {
        base.margin = &margin;
        base.setTransformParameters(&transform);
        base.leadIn = LeadIn(2.0, 2.4, 0.5, 2.4, 0.0);
        base.setAbutmentParameters(healing.abutmentParameters);
        healing.baseSurface = &base;
        healing.setMargin(&margin);
    }
    // Builds the base surface alone into an empty mesh, which gives a count that does not depend
    // on how the healing model appends it.
    int baseVertexCount()
    {
        TriangleMesh only;
        base.getSurfaceMesh(only, 0, 0);
        return only.getNumberOfVertices();
    }
    BaseSurface base;
};

// With addBaseSurface on, update appends the base to the mesh; with it off, only getSolidMesh adds
// it. Either way the solid must hold one copy.
TEST(HealingAbutment, SolidMeshCarriesTheBaseSurfaceOnce)
{
    for (bool addBase : {true, false})
    {
        HealingWithBase f;
        f.healing.addBaseSurface = addBase;
        const int baseCount = f.baseVertexCount();
        ASSERT_GT(baseCount, 0);
        f.healing.update();
        const int body = f.healing.mesh->getNumberOfVertices() - (addBase ? baseCount : 0);
        // The second call would show a base appended again to a mesh that already carries it.
        for (int call = 0; call < 2; ++call)
            EXPECT_EQ(f.healing.getSolidMesh()->getNumberOfVertices(), body + baseCount) << addBase << call;
        // Without the cut the body is the work mesh after the dimple.
        EXPECT_GT(body, f.healing.meshBeforeCuts->getNumberOfVertices());
        // The output is the update's mesh: with the base only when the update appended it.
        EXPECT_EQ(f.healing.getPolyData()->GetNumberOfPoints(), body + (addBase ? baseCount : 0));
    }
}

TEST(HealingAbutment, CounterboreCutKeepsTheDimpledBodyClosed)
{
    HealingFixture f;
    f.healing.resolution.cutEnabled = true;
    f.healing.update();
    EXPECT_TRUE(f.healing.valid) << f.healing.getViolationText();
    EXPECT_GT(f.healing.mesh->getNumberOfTriangles(), f.healing.meshBeforeCuts->getNumberOfTriangles());
    // capMargin looks up the margin points to within 1e-12, so this also requires the cut to leave
    // the margin ring in place.
    const EdgeReport closed = checkEdges(capMargin(*f.healing.mesh, f.healing.marginPoints));
    EXPECT_EQ(closed.boundary, 0);
    EXPECT_EQ(closed.nonManifold, 0);
    EXPECT_EQ(closed.misoriented, 0);
    EXPECT_TRUE(allFinite(*f.healing.mesh));
}

TEST(HealingAbutment, TwoThreadsRebuildingOneModelTakeTurns)
{
    HealingFixture f;
    test::LogCapture log("morvane.models.HealingAbutment");
    // Every getSolidMesh after another rebuilds; the bore handle reads the model under its lock.
    auto work = [&](Point3* bores)
    {
        // Each thread writes to its own array, so the model is the only thing the two share.
        for (int k = 0; k < 5; ++k)
        {
            f.healing.getSolidMesh();
            bores[k] = f.healing.getBoreHandlePoint();
        }
    };
    Point3 a[5], b[5];
    std::thread first(work, a);
    std::thread second(work, b);
    first.join();
    second.join();
    // Two threads with five getSolidMesh calls each make ten rebuilds; the bore handle calls must
    // add none. The count is taken before the getSolidMesh call at the end of the test, which
    // would rebuild once more.
    EXPECT_EQ(log.messagesAt("DEBUG").size(), 10u);
    // Read directly, without the model's lock, which is sound only because both threads have been
    // joined.
    const Point3 centre = f.healing.domeCentre;
    for (int k = 0; k < 5; ++k)
    {
        EXPECT_LT(Vector3(a[k] - centre).length(), 1e-12) << k;
        EXPECT_LT(Vector3(b[k] - centre).length(), 1e-12) << k;
    }
    EXPECT_TRUE(checkEdges(capMargin(*f.healing.getSolidMesh(), f.healing.marginPoints)).boundary == 0);
}

} // namespace
} // namespace KTV
