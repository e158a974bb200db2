// The abutment solid hands out its last build while the inputs of the mesh stay the same, and
// rebuilds when one of them changes: every mesh handed out equals the mesh of a fresh solid over
// the same inputs.

#include "design/models/AbutmentCore.h"
#include "design/models/Margin.h"
#include "design/models/tests/PlacedBaseSurface.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/CBoreCut.h"
#include "design/solids/CounterBore.h"
#include "design/solids/tests/RealAbutmentFixture.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/tests/LogCapture.h"

#include <gtest/gtest.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

using KTV::AbutmentSolid;
using KTV::Point3;
using KTV::TriangleMesh;
using KTV::test::RealAbutment;

using Edit = std::function<void(RealAbutment&)>;

// Rebuilds of any abutment solid logged while it lives.
class RebuildCount
{
public:
    int operator()() const
    {
        int n = 0;
        for (const std::string& line : m_log.messagesAt("DEBUG"))
            n += line == "+++++ AbutmentSolid Model: recompute geometry";
        return n;
    }

private:
    KTV::test::LogCapture m_log{"morvane.models.abutmentsolid"};
};

::testing::AssertionResult sameMesh(const TriangleMesh& a, const TriangleMesh& b)
{
    if (a.getNumberOfVertices() != b.getNumberOfVertices() ||
        a.getNumberOfTriangles() != b.getNumberOfTriangles())
        return ::testing::AssertionFailure()
               << a.getNumberOfVertices() << " vertices, " << a.getNumberOfTriangles()
               << " triangles against " << b.getNumberOfVertices() << ", " << b.getNumberOfTriangles();
    for (int i = 0; i < a.getNumberOfVertices(); ++i)
        if (a.getVertex(i).distance(b.getVertex(i)) != 0.0)
            return ::testing::AssertionFailure() << "vertex " << i << " differs";
    for (int t = 0; t < a.getNumberOfTriangles(); ++t)
    {
        int a0 = 0, a1 = 0, a2 = 0, b0 = 0, b1 = 0, b2 = 0;
        a.getTriangle(t, a0, a1, a2);
        b.getTriangle(t, b0, b1, b2);
        if (a0 != b0 || a1 != b1 || a2 != b2)
            return ::testing::AssertionFailure() << "triangle " << t << " differs";
    }
    return ::testing::AssertionSuccess();
}

// The mesh of a solid built once over the fixture with edit made before.
std::shared_ptr<const TriangleMesh> freshMesh(const Edit& edit)
{
    RealAbutment fresh;
    edit(fresh);
    return fresh.solid.getSolidMesh();
}

void cutOff(RealAbutment& a)
{
    a.solid.setCBoreCutEnabled(false);
}

TEST(AbutmentSolidReuse, UnchangedInputsHandOutTheLastBuild)
{
    for (bool cut : {true, false})
    {
        SCOPED_TRACE(cut ? "cut on" : "cut off");
        RealAbutment a;
        a.solid.setCBoreCutEnabled(cut);
        RebuildCount rebuilds;
        const std::shared_ptr<const TriangleMesh> first = a.solid.getSolidMesh();
        ASSERT_TRUE(a.solid.valid) << a.solid.getViolationText();
        const std::shared_ptr<const TriangleMesh> bare = a.solid.getMesh();
        a.solid.getCylinderSection(1.0);
        a.solid.getCoreOutlinePoints();
        a.solid.update();
        EXPECT_EQ(a.solid.getSolidMesh(), first);
        EXPECT_EQ(a.solid.getMesh(), bare);
        EXPECT_EQ(rebuilds(), 1);
        EXPECT_EQ(a.solid.cutApplied, cut);
        EXPECT_TRUE(
            sameMesh(*first, *freshMesh([cut](RealAbutment& f) { f.solid.setCBoreCutEnabled(cut); })));
    }
}

// Edits of the design after a first build, each changing the solid's mesh; asFresh: the rebuilt
// mesh is that of a fresh solid with the edit made from the start.
struct DesignEdit
{
    const char* name;
    Edit edit;
    bool asFresh = true;
};

std::vector<DesignEdit> designEdits()
{
    return {
        {"triangle size", [](RealAbutment& a)
         { a.solid.setMeshResolution(40, 40, 0.2, false, true, false, 0.32, 0.5, true, 0.2, true, 12); }},
        {"counterbore radius", [](RealAbutment& a) { a.bore.radius = 1.1; }},
        {"counterbore wall", [](RealAbutment& a) { a.bore.minimumWallThickness = 0.4; }},
        {"insertion direction", [](RealAbutment& a) { a.solid.setPoi(0.3, 1.0, 0.0); }},
        {"abutment parameters",
         [](RealAbutment& a)
         {
             KTV::AbutmentParameters p = a.solid.abutmentParameters;
             p.setGingivalBevel(1);
             a.solid.setAbutmentParameters(p);
         }},
        // The wall rows follow the margin height of the rebuild itself, not of the build before.
        {"margin parameters",
         [](RealAbutment& a)
         {
             KTV::MarginParameters p = a.models.margin.parameters;
             p.setHeightFacial(p.getHeightFacial() + 0.2);
             a.models.margin.parameters = p;
         }},
        {"core marked for recomputation",
         [](RealAbutment& a)
         {
             a.models.core.chamferBevel = true;
             a.models.core.dirty = true;
         },
         false},
        {"flat occlusal profile", [](RealAbutment& a) { a.profile.flat = true; }},
    };
}

// Each input of the mesh, changed after a first build: the next access rebuilds once, and the new
// mesh is the one a forced rebuild gives (and, but for a core whose bevel was switched after its
// first recomputation, the one of a fresh solid with the change made from the start).
TEST(AbutmentSolidReuse, EveryChangedInputRebuildsToTheMeshOfAForcedRebuild)
{
    struct Case
    {
        const char* name;
        Edit edit;
        bool asFresh = true;
        // The cut switched alone is finished from the last build's uncut mesh.
        int rebuilds = 1;
    };
    std::vector<Case> cases{
        {"cut switched off", cutOff, true, 0},
        {"tool cut radius", [](RealAbutment& a) { a.solid.setToolCut(true, 0.8); }},
        {"resolution assigned directly", [](RealAbutment& a) { a.solid.resolution.OcclusalBlend = false; }},
    };
    for (const DesignEdit& e : designEdits())
        cases.push_back({e.name, e.edit, e.asFresh});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<const TriangleMesh> fresh = freshMesh(c.edit);
        RealAbutment a;
        const std::shared_ptr<const TriangleMesh> before = a.solid.getSolidMesh();
        ASSERT_TRUE(a.solid.valid) << a.solid.getViolationText();
        RebuildCount rebuilds;
        c.edit(a);
        const std::shared_ptr<const TriangleMesh> after = a.solid.getSolidMesh();
        EXPECT_EQ(rebuilds(), c.rebuilds);
        EXPECT_NE(after, before);
        if (c.asFresh)
        {
            EXPECT_TRUE(sameMesh(*after, *fresh));
        }
        // And handed out again from then on.
        EXPECT_EQ(a.solid.getSolidMesh(), after);
        EXPECT_EQ(rebuilds(), c.rebuilds);
        a.solid.dirty = true;
        EXPECT_TRUE(sameMesh(*after, *a.solid.getSolidMesh()));
    }
}

// One build serves both states of the cut while the design stays: each state's mesh is that of a fresh
// solid, and a state asked again is the very mesh handed out before.
TEST(AbutmentSolidReuse, CutSwitchedBackAndForthGivesTheMeshOfEachState)
{
    for (bool startCut : {true, false})
    {
        SCOPED_TRACE(startCut ? "cut on first" : "cut off first");
        const std::shared_ptr<const TriangleMesh> withCut = freshMesh([](RealAbutment&) {});
        const std::shared_ptr<const TriangleMesh> withoutCut = freshMesh(cutOff);
        ASSERT_FALSE(sameMesh(*withCut, *withoutCut));
        RealAbutment a;
        RebuildCount rebuilds;
        std::shared_ptr<const TriangleMesh> handedOut[2];
        for (bool cut : {startCut, startCut, !startCut, !startCut, startCut, !startCut})
        {
            SCOPED_TRACE(cut ? "on" : "off");
            a.solid.setCBoreCutEnabled(cut);
            const std::shared_ptr<const TriangleMesh> mesh = a.solid.getMesh();
            EXPECT_TRUE(sameMesh(*a.solid.getSolidMesh(), cut ? *withCut : *withoutCut));
            EXPECT_EQ(rebuilds(), 1);
            if (handedOut[cut])
            {
                EXPECT_EQ(mesh, handedOut[cut]);
            }
            handedOut[cut] = mesh;
            EXPECT_EQ(a.solid.cutApplied, cut);
            EXPECT_TRUE(a.solid.valid) << a.solid.getViolationText();
        }
    }
}

// Each state of the cut keeps its own validity: without a counterbore the cut fails, the uncut
// solid stands.
TEST(AbutmentSolidReuse, CutStatesKeepTheirOwnValidity)
{
    RealAbutment fresh;
    fresh.solid.counterBore = nullptr;
    fresh.solid.getMesh();
    ASSERT_FALSE(fresh.solid.valid);
    const std::string failure = fresh.solid.getViolationText();
    RealAbutment a;
    a.solid.counterBore = nullptr;
    for (bool cut : {true, false, true, false})
    {
        SCOPED_TRACE(cut ? "on" : "off");
        a.solid.setCBoreCutEnabled(cut);
        a.solid.getMesh();
        EXPECT_EQ(a.solid.valid, !cut);
        if (cut)
        {
            EXPECT_EQ(a.solid.getViolationText(), failure);
        }
    }
}

// A change of the design after both states of the cut were handed out: each state is built anew,
// equal to the mesh a forced rebuild gives (and to a fresh solid's), never one of before.
TEST(AbutmentSolidReuse, AnEditAfterBothCutStatesRebuildsEachState)
{
    for (const DesignEdit& c : designEdits())
    {
        SCOPED_TRACE(c.name);
        RealAbutment a;
        std::shared_ptr<const TriangleMesh> before[2];
        for (bool cut : {true, false})
        {
            a.solid.setCBoreCutEnabled(cut);
            before[cut] = a.solid.getMesh();
        }
        RebuildCount rebuilds;
        c.edit(a);
        std::shared_ptr<const TriangleMesh> after[2];
        bool changed = false;
        for (bool cut : {true, false, true})
        {
            a.solid.setCBoreCutEnabled(cut);
            after[cut] = a.solid.getSolidMesh();
            EXPECT_NE(a.solid.getMesh(), before[cut]);
            changed = changed || !sameMesh(*a.solid.getMesh(), *before[cut]);
        }
        EXPECT_TRUE(changed);
        EXPECT_EQ(rebuilds(), 1);
        for (bool cut : {false, true})
        {
            SCOPED_TRACE(cut ? "on" : "off");
            if (c.asFresh)
            {
                EXPECT_TRUE(sameMesh(*after[cut], *freshMesh(
                                                      [&c, cut](RealAbutment& f)
                                                      {
                                                          c.edit(f);
                                                          f.solid.setCBoreCutEnabled(cut);
                                                      })));
            }
            // Forced: a rebuild with the cut as it stands.
            a.solid.setCBoreCutEnabled(cut);
            a.solid.getMesh();
            a.solid.dirty = true;
            EXPECT_TRUE(sameMesh(*after[cut], *a.solid.getSolidMesh()));
        }
    }
}

// The band goes onto a copy of the built mesh (the margin ring it leaves open capped): a changed base gives a
// new mesh with the new band without rebuilding the solid; an unchanged one hands out the same mesh.
TEST(AbutmentSolidReuse, BaseBandFollowsTheBaseSurfaceWithoutRebuildingTheSolid)
{
    RealAbutment a;
    KTV::test::PlacedBaseSurface base;
    a.solid.baseSurface = &base.base;
    RebuildCount rebuilds;
    const std::shared_ptr<const TriangleMesh> bare = a.solid.getMesh();
    const std::shared_ptr<const TriangleMesh> first = a.solid.getSolidMesh();
    TriangleMesh expected = *bare;
    base.base.getSurfaceMesh(expected, 0, 0);
    a.solid.closeMarginRing(expected);
    ASSERT_GT(expected.getNumberOfTriangles(), bare->getNumberOfTriangles());
    EXPECT_TRUE(sameMesh(*first, expected));

    // Recomputed to the same band: the same mesh.
    base.base.forceUpdate = true;
    EXPECT_EQ(a.solid.getSolidMesh(), first);

    // Another band: a new mesh carrying it, the solid itself not rebuilt.
    base.base.profileSampleCount = 6;
    base.base.forceUpdate = true;
    const std::shared_ptr<const TriangleMesh> second = a.solid.getSolidMesh();
    TriangleMesh changed = *bare;
    base.base.getSurfaceMesh(changed, 0, 0);
    a.solid.closeMarginRing(changed);
    ASSERT_FALSE(sameMesh(changed, expected));
    EXPECT_NE(second, first);
    EXPECT_TRUE(sameMesh(*second, changed));
    EXPECT_EQ(a.solid.getMesh(), bare);
    EXPECT_EQ(rebuilds(), 1);
    // The mesh handed out first is unchanged.
    EXPECT_TRUE(sameMesh(*first, expected));
}

TEST(AbutmentSolidReuse, CoreMarginRecordingNeedsNoRebuild)
{
    RealAbutment a;
    a.solid.getSolidMesh();
    RebuildCount rebuilds;
    a.solid.setCoreMarginRecording(true);
    const std::vector<Point3> recorded = a.solid.getCoreMarginPoints();
    a.solid.setCoreMarginRecording(false);
    EXPECT_EQ(rebuilds(), 0);
    // What a forced rebuild with the option on records.
    a.solid.setCoreMarginRecording(true);
    a.solid.dirty = true;
    const std::vector<Point3> rebuilt = a.solid.getCoreMarginPoints();
    a.solid.setCoreMarginRecording(false);
    EXPECT_EQ(rebuilds(), 1);
    ASSERT_FALSE(rebuilt.empty());
    ASSERT_EQ(recorded.size(), rebuilt.size());
    for (std::size_t i = 0; i < rebuilt.size(); ++i)
        EXPECT_EQ(recorded[i].distance(rebuilt[i]), 0.0);
}

// The counterbore points of the cut stay those of the last cut build while the solid is reused.
TEST(AbutmentSolidReuse, CutPointsStayThoseOfTheLastCutBuild)
{
    RealAbutment a;
    a.solid.getSolidMesh();
    const std::vector<Point3> points = a.solid.counterboreCut->counterborePoints;
    ASSERT_FALSE(points.empty());
    a.solid.getSolidMesh();
    a.solid.update();
    const std::vector<Point3>& again = a.solid.counterboreCut->counterborePoints;
    ASSERT_EQ(again.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        EXPECT_EQ(again[i].distance(points[i]), 0.0);
}

// Two resolutions of one design as the export asks for them: the fixture's, and another one.
struct ResolutionPair
{
    const char* name;
    Edit other;
};

void fixtureResolution(RealAbutment& a)
{
    a.solid.setMeshResolution(40, 40, 0.25, false, true, false, 0.32, 0.5, true, 0.2, true, 12);
}

std::vector<ResolutionPair> resolutionPairs()
{
    return {
        {"blend radius and wall fairing", [](RealAbutment& a)
         { a.solid.setMeshResolution(40, 40, 0.25, true, true, false, 0.32, 0.5, true, 0.5, true, 12); }},
        {"margin points, the core's with them", [](RealAbutment& a)
         { a.solid.setMeshResolution(60, 40, 0.25, false, true, false, 0.32, 0.5, true, 0.2, true, 12); }},
    };
}

// Built at one resolution, then at another, then asked at the first again with nothing else
// changed: the first build comes back (the very mesh, the same mesh with the base band, its cut's
// points, outline and validity), the other one kept in its place.
TEST(AbutmentSolidReuse, ABuildIsKeptWhileTheSolidIsBuiltAtAnotherResolution)
{
    for (const ResolutionPair& r : resolutionPairs())
    {
        SCOPED_TRACE(r.name);
        const std::shared_ptr<const TriangleMesh> fresh = freshMesh([](RealAbutment&) {});
        const std::shared_ptr<const TriangleMesh> freshUncut = freshMesh(cutOff);
        RealAbutment a;
        a.solid.makePolyData = true;
        RebuildCount rebuilds;
        const std::shared_ptr<const TriangleMesh> first = a.solid.getSolidMesh();
        const std::shared_ptr<const TriangleMesh> bare = a.solid.getMesh();
        ASSERT_TRUE(a.solid.valid) << a.solid.getViolationText();
        const std::vector<Point3> points = a.solid.counterboreCut->counterborePoints;
        const std::vector<Point3> outline = a.solid.getCoreOutlinePoints();
        r.other(a);
        const std::shared_ptr<const TriangleMesh> second = a.solid.getSolidMesh();
        const std::shared_ptr<const TriangleMesh> secondBare = a.solid.getMesh();
        ASSERT_FALSE(sameMesh(*first, *second));
        EXPECT_EQ(rebuilds(), 2);

        fixtureResolution(a);
        EXPECT_EQ(a.solid.getMesh(), bare);
        EXPECT_TRUE(sameMesh(*a.solid.getSolidMesh(), *first));
        EXPECT_EQ(rebuilds(), 2);
        EXPECT_TRUE(a.solid.valid);
        EXPECT_TRUE(a.solid.cutApplied);
        EXPECT_EQ(a.solid.counterboreCut->counterborePoints.size(), points.size());
        EXPECT_EQ(a.solid.counterboreCut->counterborePoints, points);
        EXPECT_EQ(a.solid.getCoreOutlinePoints(), outline);
        EXPECT_EQ(a.models.core.resolution, 40);
        // The poly data is that of the mesh.
        const vtkSmartPointer<vtkPolyData> data = a.solid.getPolyData();
        EXPECT_EQ(data->GetNumberOfPoints(), bare->getNumberOfVertices());
        EXPECT_EQ(data->GetNumberOfPolys(), bare->getNumberOfTriangles());
        // What a fresh solid builds; the cut switched off is its variant.
        EXPECT_TRUE(sameMesh(*first, *fresh));
        a.solid.setCBoreCutEnabled(false);
        EXPECT_TRUE(sameMesh(*a.solid.getSolidMesh(), *freshUncut));
        a.solid.setCBoreCutEnabled(true);
        EXPECT_EQ(a.solid.getMesh(), bare);
        EXPECT_EQ(rebuilds(), 2);

        // The other resolution's build was kept in turn.
        r.other(a);
        EXPECT_EQ(a.solid.getMesh(), secondBare);
        EXPECT_TRUE(sameMesh(*a.solid.getSolidMesh(), *second));
        EXPECT_EQ(rebuilds(), 2);
        a.solid.dirty = true;
        EXPECT_TRUE(sameMesh(*a.solid.getSolidMesh(), *second));
        EXPECT_EQ(rebuilds(), 3);
    }
}

// A design edit (a forced rebuild among them) made before, while or after the solid stands at the
// other resolution drops the kept build: back at the first resolution the solid is built anew, as a
// forced rebuild (and a fresh solid with the edit) builds it. So does a third resolution asked in
// between.
TEST(AbutmentSolidReuse, TheKeptBuildIsDroppedByAnEditOrAThirdResolution)
{
    std::vector<DesignEdit> edits = designEdits();
    edits.push_back({"rebuild forced", [](RealAbutment& a) { a.solid.dirty = true; }});
    const char* const when[] = {"edit before the other resolution", "edit while at it",
                                "edit after the switch back"};
    for (const ResolutionPair& r : resolutionPairs())
        for (int at = 0; at < 3; ++at)
            for (const DesignEdit& e : edits)
            {
                // A resolution of its own: covered below.
                if (std::string(e.name) == "triangle size")
                    continue;
                SCOPED_TRACE(std::string(r.name) + ", " + when[at] + ": " + e.name);
                const std::shared_ptr<const TriangleMesh> fresh = freshMesh(e.edit);
                RealAbutment a;
                const std::shared_ptr<const TriangleMesh> first = a.solid.getSolidMesh();
                if (at == 0)
                    e.edit(a);
                r.other(a);
                a.solid.getSolidMesh();
                if (at == 1)
                    e.edit(a);
                RebuildCount rebuilds;
                fixtureResolution(a);
                if (at == 2)
                    e.edit(a);
                const std::shared_ptr<const TriangleMesh> back = a.solid.getSolidMesh();
                EXPECT_EQ(rebuilds(), 1);
                EXPECT_NE(back, first);
                if (e.asFresh)
                {
                    EXPECT_TRUE(sameMesh(*back, *fresh));
                }
                a.solid.dirty = true;
                EXPECT_TRUE(sameMesh(*back, *a.solid.getSolidMesh()));
            }

    RealAbutment a;
    const std::shared_ptr<const TriangleMesh> first = a.solid.getSolidMesh();
    for (const ResolutionPair& r : resolutionPairs())
    {
        r.other(a);
        a.solid.getSolidMesh();
    }
    RebuildCount rebuilds;
    fixtureResolution(a);
    const std::shared_ptr<const TriangleMesh> back = a.solid.getSolidMesh();
    EXPECT_EQ(rebuilds(), 1);
    EXPECT_NE(back, first);
    EXPECT_TRUE(sameMesh(*back, *first));
}

} // namespace
