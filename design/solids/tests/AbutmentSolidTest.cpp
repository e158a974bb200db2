/*
 * Checks the abutment solid first step by step and then as whole builds, mostly by counting the
 * open, non-manifold and wrongly wound edges of the resulting meshes. The step tests call a single
 * stage on a hand-made cone of straight profiles, or on a bare solid whose lists they fill
 * themselves; the others build through the real models. Stages share state on the solid: the
 * per-profile lists run in parallel, and the wall stage leaves the top ring that the cap stage
 * reads, so a test calling the cap alone has to supply that ring. A failed build shows in the
 * solid's valid flag and violation text, not in what update returns, and a mesh is still handed
 * out.
 */
#include "design/solids/AbutmentSolid.h"

#include "design/models/AbutmentCore.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/models/Margin.h"
#include "design/models/OcclusalProfile.h"
#include "design/models/tests/AbutmentModelsFixture.h"
#include "design/solids/CounterBore.h"
#include "design/solids/RingCap.h"
#include "design/solids/tests/RealAbutmentFixture.h"
#include "design/solids/tests/SolidMeshCheck.h"
#include "geometry/mesh/MeshClosure.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/nurbs/InterpolatedCurve.h"
#include "geometry/tests/LogCapture.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/vocabulary/PointVector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

namespace
{

using KTV::AbutmentSolid;
using KTV::Point3;
using KTV::TriangleMesh;

// LogCapture listens under this name, so it has to equal the name the solid logs with; otherwise
// the message counts below would come out as zero.
const char* const kLogger = "morvane.models.abutmentsolid";

// Counts the lines that contain the text anywhere, and a line counts once however often the text
// occurs in it. A search for "profile 1" would therefore also hit "profile 10".
int count(const std::vector<std::string>& lines, const std::string& text)
{
    int n = 0;
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos)
            ++n;
    return n;
}

// The models of one abutment as the solid reads them: a core of `profiles` straight profiles from
// the shoulder ring (radius 2.5, y = -0.5) up to y = -6, the margin (bevel) ring below (radius 3,
// y = 0).
struct Abutment
{
    // Fills the core by hand instead of computing it, then hands the solid the addresses of the
    // sibling members. The solid's own profile lists stay empty: a test that needs them pushes the
    // curves itself or runs the crossing search.
    explicit Abutment(int profiles = 16) : core(0), occlusion(0), profile(false), margin(100), solid(false)
    {
        // Index i goes round the y axis in equal steps, and every list gets its entry in the same
        // pass so that one index names one profile. With 16 profiles, i = 4 gives a = 90 degrees:
        // bevel (0, 0, 3), shoulder (0, -0.5, 2.5), top (0, -6, 2).
        for (int i = 0; i < profiles; ++i)
        {
            const double a = 2.0 * M_PI * i / profiles;
            const Point3 shoulder(2.5 * std::cos(a), -0.5, 2.5 * std::sin(a));
            const Point3 top(2.0 * std::cos(a), -6.0, 2.0 * std::sin(a));
            core.bevelPoints.push_back(Point3(3.0 * std::cos(a), 0.0, 3.0 * std::sin(a)));
            core.blendStartPoints.push_back(shoulder);
            core.shoulderCurvePoints.push_back(shoulder);
            // Degree 1 through two points makes the profile a straight segment that starts at the
            // shoulder and ends at the top, so its end parameter is the top point.
            core.profileCurves.push_back(std::make_unique<KTV::InterpolatedCurve>(
                1, KTV::PointVector({shoulder, top}), false, nullptr, nullptr));
            // The parameters run evenly through [0, 1) without repeating the start: 16 profiles
            // give 0, 0.0625 and so on up to 0.9375.
            core.blendParameters.push_back(static_cast<double>(i) / profiles);
        }
        core.geometryReady = true;
        solid.core = &core;
        solid.occlusion = &occlusion;
        solid.occlusalProfile = &profile;
        solid.setMargin(&margin);
        solid.counterBore = &bore;
        // Bore and minimum wall together take 1.25 + 0.5 = 1.75, which stays inside the core's
        // smallest radius of 2.0 at the top.
        bore.radius = 1.25;
        bore.height = 1.2;
        bore.minimumWallThickness = 0.5;
    }

    // The solid keeps the addresses of the members declared before it. Members are built in this
    // order and destroyed in reverse, so the models outlive the solid; moving the solid up would
    // break that.
    KTV::AbutmentCore core;
    KTV::AbutmentOcclusion occlusion;
    KTV::OcclusalProfile profile;
    KTV::Margin margin;
    KTV::CounterBore bore;
    AbutmentSolid solid;
};

using KTV::test::RealAbutment;

// Works on a copy, so the solid changes only when the caller passes the result to
// setAbutmentParameters. Fields that the edit leaves alone keep the solid's present values rather
// than falling back to defaults.
KTV::AbutmentParameters edited(const AbutmentSolid& solid,
                               const std::function<void(KTV::AbutmentParameters&)>& edit)
{
    KTV::AbutmentParameters p = solid.abutmentParameters;
    edit(p);
    return p;
}

// Each case spoils one input so that the build stops at a different stage, then checks that the
// failed build leaves the same orderly state: text set, point at the origin, empty mesh, no
// pending update and no profile curves left.
TEST(AbutmentSolid, FailuresOfTheUpdateReportTheirTextAndKeepTheMeshAsBuilt)
{
    struct Case
    {
        const char* name;
        // Runs on a finished fixture before the first update, so a case can change the solid's
        // parameters or reach into the models directly.
        std::function<void(RealAbutment&)> arrange;
        const char* text;
    };
    // Each failure comes before any triangle is added: the mesh stays empty.
    const std::vector<Case> cases{
        {"draft that eats the core top",
         [](RealAbutment& a) {
             a.solid.setAbutmentParameters(
                 edited(a.solid, [](KTV::AbutmentParameters& p) { p.setPoiDraft(60.0); }));
         },
         "invalid core surface"},
        {"facial bevel inside the cusp circle",
         [](RealAbutment& a) {
             a.solid.setAbutmentParameters(
                 edited(a.solid, [](KTV::AbutmentParameters& p) { p.setCuspRadius(3.0); }));
         },
         "invalid core occlusal surface"},
        // The core's surface is ready but no blend, so no profile curve, could be built.
        {"core blend radius no leg can hold", [](RealAbutment& a) { a.models.core.blendRadius = 20.0; },
         "failed to compute core surface"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh fixture for each case keeps parameters and violation texts from carrying over to
        // the next one.
        RealAbutment a;
        c.arrange(a);
        // The return value is 0 even though the build fails; the failure has to be read from valid
        // and the violation text.
        EXPECT_EQ(a.solid.update(), 0);
        EXPECT_FALSE(a.solid.valid);
        EXPECT_EQ(a.solid.getViolationText(), c.text);
        EXPECT_EQ(a.solid.getViolationPoint().distance(Point3(0.0, 0.0, 0.0)), 0.0);
        // Fatal on purpose, because the next line dereferences the mesh.
        ASSERT_TRUE(a.solid.mesh);
        EXPECT_EQ(a.solid.mesh->getNumberOfTriangles(), 0);
        // A failed build counts as done. If it stayed pending, each later request for the mesh
        // would run into the same failure again.
        EXPECT_FALSE(a.solid.needsUpdate());
        EXPECT_TRUE(a.solid.profileCurves.empty());
    }
}

// With no profiles listed on the solid, the strip runs between the core's own two rings. 12 margin
// and 12 shoulder points give 24 vertices, and 12 quads split in two give 24 triangles.
TEST(AbutmentSolid, MarginStripHasTwoTrianglesPerProfileClosingTheRing)
{
    Abutment a(12);
    TriangleMesh mesh;
    a.solid.addMarginStrip(mesh);
    EXPECT_EQ(mesh.getNumberOfVertices(), 24);
    EXPECT_EQ(mesh.getNumberOfTriangles(), 24);
    const KTV::test::SolidReport report = KTV::test::checkSolid(mesh);
    EXPECT_EQ(report.nonManifoldEdges, 0);
    EXPECT_EQ(report.misorientedEdges, 0);
    EXPECT_EQ(report.boundaryEdges, 24); // the margin and the shoulder ring
}

// Undirected edges used by one triangle, as pairs of welded vertex positions.
std::set<std::pair<std::tuple<double, double, double>, std::tuple<double, double, double>>>
openEdges(const TriangleMesh& mesh)
{
    // Vertices at the same place get one id, so an edge shared by two triangles is recognised even
    // where each triangle brought its own copy of the corner.
    const std::vector<int> id = KTV::test::weldVertices(mesh, 1e-6);
    std::map<std::pair<int, int>, int> uses;
    for (int t = 0; t < mesh.getNumberOfTriangles(); ++t)
    {
        int v[3];
        mesh.getTriangle(t, v[0], v[1], v[2]);
        for (int k = 0; k < 3; ++k)
        {
            const int a = id[static_cast<std::size_t>(v[k])];
            const int b = id[static_cast<std::size_t>(v[(k + 1) % 3])];
            // Ordering the two ids drops the direction: one triangle's edge 7 to 3 and its
            // neighbour's 3 to 7 both count under (3, 7), which then has two uses and is not open.
            ++uses[{std::min(a, b), std::max(a, b)}];
        }
    }
    std::set<std::pair<std::tuple<double, double, double>, std::tuple<double, double, double>>> edges;
    for (const auto& e : uses)
        if (e.second == 1)
        {
            // The welded id is used directly as a vertex index, so weldVertices has to return the
            // index of a mesh vertex for each group, not a running group number.
            const Point3 a = mesh.getVertex(e.first.first);
            const Point3 b = mesh.getVertex(e.first.second);
            // The key holds the exact coordinates without a tolerance. A lookup succeeds only if
            // the strip uses the very point the caller expects, not one close to it.
            auto key = [](const Point3& p) { return std::make_tuple(p.x, p.y, p.z); };
            // The smaller end goes first, so callers have to order their pairs the same way before
            // looking them up.
            edges.insert({std::min(key(a), key(b)), std::max(key(a), key(b))});
        }
    return edges;
}

// The strip's inner edge is the wall's foot: the start of every profile with a crossing, inserted
// profiles included, so the wall's first row closes it without T-junctions.
TEST(AbutmentSolid, MarginStripMeetsTheFootOfEveryMeshedProfile)
{
    struct Case
    {
        const char* name;
        bool inserted;       // one profile inserted between core profiles 2 and 3
        int withoutCrossing; // core profile left out of the wall, or -1
    };
    const std::vector<Case> cases{{"core profiles only", false, -1},
                                  {"inserted profile", true, -1},
                                  {"profile without crossing", false, 5},
                                  {"both", true, 7},
                                  {"first profile without crossing", true, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Abutment a(12);
        std::vector<Point3> feet;
        // Builds by hand the three parallel lists that the strip reads. Each profile needs one
        // entry in profileCurves, ownedCurves and crossingState, in ring order, while feet
        // collects the points the strip is expected to meet.
        for (std::size_t k = 0; k < a.core.profileCurves.size(); ++k)
        {
            if (c.inserted && k == 3)
            {
                // 2.5 steps of 30 degrees is 75 degrees, midway between core profile 2 at 60 and
                // core profile 3 at 90. Pushing it at k == 3, before that core profile, keeps the
                // ring in order.
                const double t = 2.0 * M_PI * 2.5 / 12.0;
                const Point3 start(2.5 * std::cos(t), -0.5, 2.5 * std::sin(t));
                const Point3 top(2.0 * std::cos(t), -6.0, 2.0 * std::sin(t));
                a.solid.profileCurves.push_back(
                    new KTV::InterpolatedCurve(1, KTV::PointVector({start, top}), false, nullptr, nullptr));
                // The flag has to match who holds the curve: this one was made with new for the
                // solid, whereas the core's curves belong to unique_ptrs, and deleting one of
                // those through the solid would free it twice.
                a.solid.ownedCurves.push_back(true);
                a.solid.crossingState.push_back(1);
                feet.push_back(start);
            }
            a.solid.profileCurves.push_back(a.core.profileCurves[k].get());
            a.solid.ownedCurves.push_back(false);
            // The value -1 equals no index, so those cases leave every core profile in.
            const bool crossing = static_cast<int>(k) != c.withoutCrossing;
            a.solid.crossingState.push_back(crossing ? 1 : 0);
            if (crossing)
                feet.push_back(a.core.blendStartPoints[k]);
        }
        TriangleMesh mesh;
        a.solid.addMarginStrip(mesh);
        const KTV::test::SolidReport report = KTV::test::checkSolid(mesh);
        EXPECT_EQ(report.nonManifoldEdges, 0);
        EXPECT_EQ(report.misorientedEdges, 0);
        EXPECT_EQ(report.degenerateTriangles, 0);
        // A strip between two closed rings takes one triangle per edge of either ring, here 12 for
        // the margin and one per foot. The inserted profile gives 12 + 13 = 25; with one profile
        // also left out it is 12 + 12 = 24.
        EXPECT_EQ(mesh.getNumberOfTriangles(), 12 + static_cast<int>(feet.size()));
        const auto open = openEdges(mesh);
        EXPECT_EQ(open.size(), 12 + feet.size()); // the margin ring and the foot chain
        auto key = [](const Point3& p) { return std::make_tuple(p.x, p.y, p.z); };
        // Consecutive feet, with the last joined to the first, must each be one open edge. An edge
        // that skipped an inserted foot, or still stopped at a profile without a crossing, would
        // be missing from the set.
        for (std::size_t j = 0; j < feet.size(); ++j)
        {
            const auto a0 = key(feet[j]);
            const auto b0 = key(feet[(j + 1) % feet.size()]);
            EXPECT_EQ(open.count({std::min(a0, b0), std::max(a0, b0)}), 1u) << j;
        }
    }
}

// The gingival bevel takes precedence: the first row asks for the chamfer as well and still gets
// the plain strip of 2 x 12 = 24 triangles. A chamfer without the occlusal blend also comes out as
// the strip, and with neither bevel nothing is added.
TEST(AbutmentSolid, BandChoiceFollowsGingivalBevelChamferAndBlend)
{
    struct Case
    {
        int gingival;
        bool chamfer;
        bool blend;
        int triangles; // strip: 2 per profile; none; the bevel needs the core's profile matrix
    };
    const std::vector<Case> cases{{1, true, true, 24}, {0, false, true, 0}, {0, true, false, 24}};
    for (const Case& c : cases)
    {
        Abutment a(12);
        KTV::AbutmentParameters p;
        p.setGingivalBevel(c.gingival);
        a.solid.abutmentParameters = p;
        a.core.chamferBevel = c.chamfer;
        a.solid.resolution.OcclusalBlend = c.blend;
        TriangleMesh mesh;
        a.solid.addMarginBand(mesh);
        EXPECT_EQ(mesh.getNumberOfTriangles(), c.triangles) << c.gingival << c.chamfer << c.blend;
    }
}

// Control points run from the margin point M to the wall's foot S, with two inner points between
// them. The same solid is used for all three calls, so the extreme points checked at the end
// gather over all of them.
TEST(AbutmentSolid, BevelControlPointsAndExtremes)
{
    AbutmentSolid solid(false);
    // Corner below M: a straight row at 0.66 and 0.33 of the way from S.
    std::vector<Point3> control;
    const Point3 m(3.0, 0.0, 0.0);
    const Point3 s(2.5, -0.5, 0.0);
    solid.computeBevelControlPoints(0.0, 0.1, m, s, Point3(2.5, -1.5, 0.0), control);
    // The size is checked fatally before the indexed reads that follow.
    ASSERT_EQ(control.size(), 4u);
    // d = (0, 1, 0) through S and b = (0, -1, 0) through M are parallel in x: X is their midpoint
    // line; the corner lies at or below M when X.y >= M.y.
    EXPECT_EQ(control[0].distance(m), 0.0);
    EXPECT_EQ(control[3].distance(s), 0.0);

    // A corner above M: with a long len both inner points are the corner X.
    control.clear();
    // K is level with S, so the line through S is horizontal and meets the vertical through M at
    // (3, -0.5, 0), which is 0.5 away from both. A len of 10 is cut back to that corner, while a
    // len of 0.1 stops short of it on each line.
    const Point3 k(1.5, -0.5, 0.0); // d = (1, 0, 0) from S
    solid.computeBevelControlPoints(0.0, 10.0, m, s, k, control);
    ASSERT_EQ(control.size(), 4u);
    EXPECT_NEAR(control[1].distance(Point3(3.0, -0.5, 0.0)), 0.0, 1e-12);
    EXPECT_NEAR(control[2].distance(Point3(3.0, -0.5, 0.0)), 0.0, 1e-12);
    // Short len: len along b from M and along d from S.
    control.clear();
    solid.computeBevelControlPoints(0.0, 0.1, m, s, k, control);
    EXPECT_NEAR(control[1].distance(Point3(3.0, -0.1, 0.0)), 0.0, 1e-12);
    EXPECT_NEAR(control[2].distance(Point3(2.6, -0.5, 0.0)), 0.0, 1e-12);
    // Extremes start at the origin: all control points at z = 0, x > 0 leave the smallest x there.
    EXPECT_EQ(solid.extremeBevelPoints[2].distance(Point3(0.0, 0.0, 0.0)), 0.0);
    // Entry 3 is the point of greatest x, here M itself, and entry 7 is the foot of that same
    // profile. Each extreme is four places before its foot, so the two halves have to be updated
    // together.
    EXPECT_NEAR(solid.extremeBevelPoints[3].x, 3.0, 1e-12);
    EXPECT_EQ(solid.extremeBevelPoints[7].distance(s), 0.0);
}

// Four rows on three control points give vertices at t = 0.25, 0.5, 0.75 and 1. The start at t = 0
// is not among the new ids, which is why the second id is the middle of the curve. The point list
// holds one entry fewer than the ids.
TEST(AbutmentSolid, BlendColumnEndsAtTheLastControlPoint)
{
    TriangleMesh mesh;
    std::vector<int> ids;
    std::vector<Point3> points;
    KTV::addBlendColumn({Point3(0, 0, 0), Point3(1, 0, 0), Point3(1, 1, 0)}, 4, mesh, ids, &points);
    ASSERT_EQ(ids.size(), 4u);
    EXPECT_EQ(points.size(), 3u);
    EXPECT_NEAR(mesh.getVertex(ids.back()).distance(Point3(1, 1, 0)), 0.0, 1e-12);
    // Degree 2 through (0,0,0), (1,0,0), (1,1,0) at t = 0.5: (0.75, 0.25, 0).
    EXPECT_NEAR(mesh.getVertex(ids[1]).distance(Point3(0.75, 0.25, 0.0)), 0.0, 1e-12);
}

// The formula counts segments, and one vertex fewer is inserted. For 2.0 it is int((0.2495 + 2.0)
// / 0.5) = 4 segments and 3 new vertices; for 0.7 it is int(1.899) = 1 segment and none.
TEST(AbutmentSolid, TopEdgeInsertionCounts)
{
    struct Case
    {
        double length;
        int inserted;
    };
    // count = int((0.499 d + |A - B|) / d) with d = 0.5.
    const std::vector<Case> cases{{1.25, 1}, {1.2, 1}, {0.7, 0}, {2.0, 3}};
    for (const Case& c : cases)
    {
        Abutment a;
        TriangleMesh mesh;
        mesh.addVertex(Point3(0, 0, 0));
        mesh.addVertex(Point3(c.length, 0, 0));
        // Vertices 0 and 1 are the two ends of the edge; they stay, and the insertions are
        // appended after them.
        EXPECT_EQ(a.solid.insertTopEdgePoints(mesh, 0, 0, 1, 0.5, false), c.inserted) << c.length;
        EXPECT_EQ(mesh.getNumberOfVertices(), 2 + c.inserted);
    }
}

// Two straight columns of 5 and 9 rows side by side.
struct Columns
{
    TriangleMesh mesh;
    std::vector<int> shorter;
    std::vector<int> longer;
    // A column of n rows has n + 1 vertices, so the lists hold 6 and 10 ids and row r sits at
    // index r in both. Both columns descend from y = 0 by 0.5 a row, which makes the first five
    // quads level and leaves rows 6 to 9 of the longer one without a partner.
    Columns()
    {
        for (int i = 0; i <= 5; ++i)
        {
            mesh.addVertex(Point3(0.0, -i * 0.5, 0.0));
            shorter.push_back(mesh.getNumberOfVertices() - 1);
        }
        for (int i = 0; i <= 9; ++i)
        {
            mesh.addVertex(Point3(0.4, -i * 0.5, 0.1));
            longer.push_back(mesh.getNumberOfVertices() - 1);
        }
    }
};

// Both blocks join the same two columns. They differ in how the gap above the shorter column is
// filled, by new vertices between the two tops or by a fan, and in what the returned top edge
// contains as a result.
TEST(AbutmentSolid, ColumnsOfDifferentLengthAreStitchedWithInsertionOrFan)
{
    {
        Abutment a;
        a.solid.resolution.topEdgeInsertion = true;
        a.solid.resolution.OcclusalTraingleSize = 0.5;
        Columns c;
        std::vector<int> edge;
        ASSERT_TRUE(a.solid.getCoreToOcclusalMesh(c.mesh, 1, 5, 9, c.shorter, c.longer, edge));
        // 5 quads, then int((0.2495 + |top A - top B|) / 0.5) - 1 inserted vertices along the top.
        const double topDistance = c.mesh.getVertex(c.shorter[5]).distance(c.mesh.getVertex(c.longer[9]));
        // The tops are (0, -2.5, 0) and (0.4, -4.5, 0.1), about 2.042 apart, so int(2.2915 / 0.5)
        // = 4 segments and 3 inserted vertices. The edge then has 5 ids with both tops included.
        const int inserted = static_cast<int>((0.2495 + topDistance) / 0.5) - 1;
        ASSERT_GT(inserted, 0);
        EXPECT_EQ(static_cast<int>(edge.size()), inserted + 2);
        EXPECT_EQ(edge.front(), c.shorter[5]);
        EXPECT_EQ(edge.back(), c.longer[9]);
        // The five quads alone make 10 triangles, so anything above that comes from filling the
        // gap.
        EXPECT_GT(c.mesh.getNumberOfTriangles(), 10);
        const KTV::test::SolidReport report = KTV::test::checkSolid(c.mesh);
        EXPECT_EQ(report.nonManifoldEdges, 0);
        EXPECT_EQ(report.misorientedEdges, 0);
    }
    {
        Abutment a;
        a.solid.resolution.topEdgeInsertion = false;
        Columns c;
        std::vector<int> edge;
        ASSERT_TRUE(a.solid.getCoreToOcclusalMesh(c.mesh, 1, 5, 9, c.shorter, c.longer, edge));
        // 5 quads and a fan of 4 around the shorter column's top.
        EXPECT_EQ(c.mesh.getNumberOfTriangles(), 10 + 4);
        // Without insertion the top edge is just the two tops. Its direction, from the shorter to
        // the longer column, is that of the arguments.
        EXPECT_EQ(edge, (std::vector<int>{c.shorter[5], c.longer[9]}));
    }
}

// Runs the wall and then the cap without the crossing search, whose results are written into the
// solid by hand. The order matters, because the cap closes the top ring that the wall stage has
// just recorded.
TEST(AbutmentSolid, WallOfStraightProfilesRunsOnceAroundAndCapsTheTop)
{
    Abutment a(16);
    AbutmentSolid& s = a.solid;
    // The blend is switched off so that the columns consist of wall rows only and the ring holds
    // nothing but profile tops.
    s.resolution.OcclusalBlend = false;
    s.resolution.OcclusalTraingleSize = 0.5;
    KTV::AbutmentParameters p;
    p.setCuspHeightFacial(6.0);
    s.abutmentParameters = p;
    for (auto& curve : a.core.profileCurves)
    {
        s.profileCurves.push_back(curve.get());
        s.ownedCurves.push_back(false);
        s.crossingState.push_back(1);
        const double end = curve->getEndParameter();
        // The x of a crossing entry carries the curve parameter, not a coordinate. Setting all
        // three to the curve's end lets each column run the full profile, so all columns come out
        // equally long.
        s.firstCrossings.push_back(Point3(end, 0.0, 0.0));
        s.secondCrossings.push_back(Point3(end, 0.0, 0.0));
        s.thirdCrossings.push_back(Point3(end, 0.0, 0.0));
        s.crossingPoints.push_back(KTV::Point3(curve->evaluate(end)));
    }
    TriangleMesh mesh;
    ASSERT_TRUE(s.computeCoreToOcclusalMesh(mesh, 10));
    // Equal columns: one top per profile, no inserted vertex.
    EXPECT_EQ(s.topRing.size(), 16u);
    const KTV::test::SolidReport wall = KTV::test::checkSolid(mesh);
    EXPECT_EQ(wall.nonManifoldEdges, 0);
    EXPECT_EQ(wall.misorientedEdges, 0);
    // 16 edges around the foot and 16 around the top; the cap below takes away the second half.
    EXPECT_EQ(wall.boundaryEdges, 32); // bottom and top rings

    std::vector<int> newIds;
    ASSERT_TRUE(s.createCoreBlend(mesh, 0.5, true, newIds));
    const KTV::test::SolidReport capped = KTV::test::checkSolid(mesh);
    EXPECT_EQ(capped.nonManifoldEdges, 0);
    EXPECT_EQ(capped.misorientedEdges, 0);
    EXPECT_EQ(capped.boundaryEdges, 16); // only the bottom ring is open
    // The listed curves belong to the core, so the pointers are dropped without deleting anything,
    // and the flags go with them to keep the lists in step.
    s.profileCurves.clear();
    s.ownedCurves.clear();
}

// A bare solid with an empty mesh has no top ring to close. The stage has to report this through
// its return value, the valid flag and both texts rather than index into an empty ring.
TEST(AbutmentSolid, CapFailureReportsAtTheOriginWithItsAction)
{
    AbutmentSolid solid(false);
    TriangleMesh empty;
    std::vector<int> newIds;
    EXPECT_FALSE(solid.createCoreBlend(empty, 0.5, true, newIds));
    EXPECT_FALSE(solid.valid);
    EXPECT_EQ(solid.getViolationText(), "cannot create core blend");
    EXPECT_EQ(solid.getActionText(), "increase shoulder or increase cusp height");
    EXPECT_EQ(solid.getViolationPoint().distance(Point3(0.0, 0.0, 0.0)), 0.0);
}

// A core's top ring whose projection along y folds over itself by a hair: the flat run at
// z 1.6908 reaches 0.3 um past the other side's edge from (1.0973, 1.5654) to (1.0248, 1.7018)
// (case 4004's tooth 5 after its margin fit). The cap's sliver there winds as its neighbours do.
TEST(AbutmentSolid, CapOfARingFoldedInItsProjectionWindsAsTheWall)
{
    AbutmentSolid solid(false);
    const std::vector<Point3> ring{{0.0041, -6.1102, -2.3114}, {1.0973, -8.9935, 1.5654},
                                   {1.0248, -8.8671, 1.7018},  {0.9523, -8.7407, 1.8382},
                                   {0.0417, -6.6365, 2.4854},  {0.9053, -8.8853, 1.7591},
                                   {1.0303, -8.9429, 1.6908},  {0.8402, -8.8932, 1.6908}};
    const int n = static_cast<int>(ring.size());
    // The first n vertices are the ring, and the next n repeat it one unit higher in y as the
    // wall's foot, so ring vertex i stands opposite vertex n + i.
    TriangleMesh mesh;
    for (const Point3& p : ring)
        mesh.addVertex(p);
    for (const Point3& p : ring)
        mesh.addVertex(Point3(p.x, p.y + 1.0, p.z));
    // The wall under the ring, wound as the tessellation winds the cap's other triangles.
    for (int i = 0; i < n; ++i)
    {
        const int j = (i + 1) % n;
        mesh.addTriangle(i, n + j, j);
        mesh.addTriangle(i, n + i, n + j);
    }
    // createCoreBlend takes its ring from topRing, which the wall stage would normally have
    // filled, so the ids are entered here in ring order.
    for (int i = 0; i < n; ++i)
        solid.topRing.push_back(i);
    std::vector<int> newIds;
    ASSERT_TRUE(solid.createCoreBlend(mesh, 0.25, true, newIds));
    const KTV::test::SolidReport capped = KTV::test::checkSolid(mesh);
    EXPECT_EQ(capped.nonManifoldEdges, 0);
    // Two triangles sharing an edge have to run along it in opposite directions. A cap sliver
    // wound by its own folded projection would break this against the wall or against its
    // neighbours.
    EXPECT_EQ(capped.misorientedEdges, 0);
    EXPECT_EQ(capped.boundaryEdges, n); // only the wall's foot is open
}

// From the lowest to the highest vertex z must strictly rise, and on the way back strictly fall.
// An equal neighbour is moved by 1e-6: vertex 2 goes up past vertex 1, and vertex 5 goes down
// below vertex 4.
TEST(AbutmentSolid, RingMadeMonotoneInZ)
{
    AbutmentSolid solid(false);
    TriangleMesh mesh;
    // z along the ring: 0 (min), 1, 1, 2 (max), 1.5, 1.5, 0.5.
    const std::vector<double> z{0.0, 1.0, 1.0, 2.0, 1.5, 1.5, 0.5};
    std::vector<int> ring;
    for (std::size_t i = 0; i < z.size(); ++i)
    {
        mesh.addVertex(Point3(static_cast<double>(i), 0.0, z[i]));
        ring.push_back(static_cast<int>(i));
    }
    solid.makeRingMonotone(mesh, ring);
    EXPECT_DOUBLE_EQ(mesh.getVertex(2).z, 1.0 + 1e-6);
    EXPECT_DOUBLE_EQ(mesh.getVertex(5).z, 1.5 - 1e-6);
    // The vertices that already fit must keep their z exactly, hence the comparison without
    // tolerance.
    for (int i : {0, 1, 3, 4, 6})
        EXPECT_EQ(mesh.getVertex(i).z, z[static_cast<std::size_t>(i)]);
}

// Height plays no part: the distance is taken in the xz plane from the centre, less the radius.
// For (0, -2, 0) that is sqrt(0.25 + 1) - 2 = -0.88, so points inside the circle come out
// negative.
TEST(AbutmentSolid, RadialDistancesAgainstBruteForce)
{
    const std::vector<Point3> points{{3, 7, 4}, {0, -2, 0}, {1.5, 0, -2}, {-1, 5, 1}};
    const Point3 centre(0.5, 9.0, -1.0);
    const std::vector<double> d = AbutmentSolid::radialDistances(points, centre, 2.0);
    ASSERT_EQ(d.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        // Lifting the point to the centre's height makes the full 3D distance equal to the
        // distance in the plane.
        const Point3 onPlane(points[i].x, centre.y, points[i].z);
        EXPECT_NEAR(d[i], onPlane.distance(centre) - 2.0, 1e-12);
    }
}

// The directions are given without unit length, (0.3, 0.9, 0.1) being about 0.95 long, so the
// expected image of y uses the normalised vector. The first one already points along y and covers
// the case of no turn.
TEST(AbutmentSolid, PoiAlignmentTurnsThePoiDirectionOntoY)
{
    AbutmentSolid solid(false);
    for (const Point3& poi : {Point3(0, 1, 0), Point3(0.3, 0.9, 0.1), Point3(-0.5, 0.5, 0.5)})
    {
        solid.setPoi(poi.x, poi.y, poi.z);
        KTV::Transformer t;
        solid.computePoiAlignment().toTransformer(t);
        const KTV::Vector3 turned = KTV::transformVector(t, KTV::Vector3(poi).getNormalized());
        EXPECT_NEAR(turned.x, 0.0, 1e-9);
        EXPECT_NEAR(turned.y, 1.0, 1e-9);
        EXPECT_NEAR(turned.z, 0.0, 1e-9);
    }
}

// Counts the log line written at each rebuild to see which calls build and which reuse the mesh.
// If the wording of that message changes, the text here has to follow.
TEST(AbutmentSolid, RebuildsOnlyWhenAskedOrChanged)
{
    Abutment a;
    AbutmentSolid& s = a.solid;
    KTV::test::LogCapture log(kLogger);
    const std::string rebuild = "+++++ AbutmentSolid Model: recompute geometry";
    s.getMesh();
    s.getMesh();
    EXPECT_EQ(count(log.messagesAt("DEBUG"), rebuild), 1);
    // The base band goes onto a copy: getMesh after getSolidMesh hands out the same mesh.
    const std::shared_ptr<const TriangleMesh> bare = s.getMesh();
    s.getSolidMesh();
    // Compares the pointers, not the contents: the very same mesh object has to come back after
    // the base was added for the solid mesh.
    EXPECT_EQ(s.getMesh(), bare);
    EXPECT_EQ(count(log.messagesAt("DEBUG"), rebuild), 1);
    // Unchanged mesh values: no rebuild; a changed triangle size: one.
    const KTV::AbutmentSolidResolutionParameters r = s.resolution;
    // All twelve values are passed back as they are, which must not mark the solid as changed.
    s.setMeshResolution(r.NumMarginPoints, r.NumCoreProfilePoints, r.OcclusalTraingleSize,
                        r.counterboreFairing, r.ToolCut, r.TopCut, r.TopCutWidth, r.TopCutHeight,
                        r.OcclusalBlend, r.OcclusalBlendRadius, r.topEdgeInsertion, r.NumBaseProfilePoints);
    EXPECT_FALSE(s.needsUpdate());
    s.setMeshResolution(r.NumMarginPoints, r.NumCoreProfilePoints, 0.05, r.counterboreFairing, r.ToolCut,
                        r.TopCut, r.TopCutWidth, r.TopCutHeight, r.OcclusalBlend, r.OcclusalBlendRadius,
                        r.topEdgeInsertion, r.NumBaseProfilePoints);
    EXPECT_TRUE(s.needsUpdate());
    // The cylinder section works on a copy: the next getMesh does not rebuild.
    s.getMesh();
    s.getCylinderSection(1.0);
    // Taken after the section call, so a rebuild made by the section itself is not counted. Only
    // the following getMesh is held to adding none.
    const int afterSection = count(log.messagesAt("DEBUG"), rebuild);
    s.getMesh();
    EXPECT_EQ(count(log.messagesAt("DEBUG"), rebuild), afterSection);
}

// The row counts are derived values, read after update and not set by the caller. The cases give
// 3.0 / 0.25 = 12, where the radius does not matter, then 5 x 0.2 / 0.25 = 4 and 5 x 0.25 / 0.25 =
// 5.
TEST(AbutmentSolid, BlendRowCountFromDepthAndTriangleSize)
{
    struct Case
    {
        bool smooth;
        bool flat;
        double radius;
        int rows;
    };
    // Smooth and not flat: depth 3.0 / 0.25 = 12; otherwise 5 x radius / 0.25.
    const std::vector<Case> cases{{true, false, 0.2, 12}, {false, false, 0.2, 4}, {true, true, 0.25, 5}};
    for (const Case& c : cases)
    {
        Abutment a;
        KTV::AbutmentParameters p;
        p.setSmoothAbutment(c.smooth);
        a.solid.setAbutmentParameters(p);
        // Set straight on the profile before update, since flatness decides whether a smooth
        // abutment uses the depth formula.
        a.profile.flat = c.flat;
        KTV::AbutmentSolidResolutionParameters r;
        r.OcclusalTraingleSize = 0.25;
        r.OcclusalBlendRadius = c.radius;
        a.solid.setResolution(r);
        a.solid.update();
        EXPECT_EQ(a.solid.resolution.blendRowCount, c.rows);
        // Wall rows: T x 5 / triangle size.
        EXPECT_EQ(a.solid.resolution.wallRowCount, 10);
    }
}

TEST(AbutmentSolid, RefusesTriangleSizesThatAreNotPositive)
{
    AbutmentSolid solid(false);
    KTV::test::LogCapture log(kLogger);
    // Infinity passes a plain check for being positive, and every ordered comparison with NaN is
    // false, so the refusal has to cover both besides zero and negative sizes.
    for (double size : {0.0, -0.1, std::numeric_limits<double>::infinity(), std::nan("")})
    {
        KTV::AbutmentSolidResolutionParameters r;
        r.OcclusalTraingleSize = size;
        solid.setResolution(r);
        solid.setMeshResolution(101, 40, size, false, true, false, 0.7, 1.0, true, 0.2, true, 40);
        EXPECT_EQ(solid.resolution.OcclusalTraingleSize, 0.025);
    }
    // Four sizes through two setters, each refusal logging one error.
    EXPECT_EQ(log.messagesAt("ERROR").size(), 8u);
    // A refused value changes nothing, so it must not cause a rebuild either.
    EXPECT_FALSE(solid.dirty);
}

// Finding no crossing is not an error of the search: it returns true, marks each profile with
// state 0 and falls back to the profile's end for the point and the parameter. Callers have to
// look at crossingState before using the other lists.
TEST(AbutmentSolid, CrossingSearchFailsOnAnInvalidOcclusalProfile)
{
    Abutment a(8);
    a.profile.valid = false;
    KTV::test::LogCapture log(kLogger);
    ASSERT_TRUE(a.solid.computeCoreIntersection());
    ASSERT_EQ(a.solid.crossingState.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i)
    {
        EXPECT_EQ(a.solid.crossingState[i], 0);
        const KTV::NurbsCurve& curve = *a.core.profileCurves[i];
        EXPECT_EQ(a.solid.crossingPoints[i].distance(curve.evaluate(curve.getEndParameter())), 0.0);
        EXPECT_EQ(a.solid.firstCrossings[i].x, curve.getEndParameter());
    }
    // The message appears at INFO level, once for the profile. With 8 profiles the last index is
    // 7, so "profile 0" matches no other one.
    EXPECT_EQ(count(log.messagesAt("INFO"),
                    "AbutmentSolid::computeCoreIntersection(): No intersection for profile 0"),
              1);
    // After update the solid holds no profile curves, but here the search was called on its own,
    // so the test has to release them itself.
    a.solid.releaseProfileCurves();
}

// A caller may keep a mesh while the solid moves on. Each rebuild has to produce a new mesh object
// instead of refilling the one handed out, or the holder would see it change while reading.
TEST(AbutmentSolid, HeldMeshStaysUnchangedWhileAnotherThreadRebuilds)
{
    RealAbutment a;
    a.solid.setAbutmentParameters(edited(a.solid, [](KTV::AbutmentParameters& p) { p.setGingivalBevel(1); }));
    const std::shared_ptr<const TriangleMesh> held = a.solid.getMesh();
    ASSERT_TRUE(held);
    ASSERT_TRUE(a.solid.valid) << a.solid.getViolationText();
    // An empty mesh would pass the comparisons below without proving anything.
    ASSERT_GT(held->getNumberOfTriangles(), 0);
    // A deep copy of the vertices, the reference for the comparison after the thread has ended.
    const std::vector<Point3> before = held->vertexList();
    const int triangles = held->getNumberOfTriangles();

    std::atomic<bool> stop{false};
    std::thread rebuilder(
        [&]
        {
            for (int i = 0; i < 10; ++i)
            {
                // Flipping the cut on each pass makes the setting differ from the previous one, so
                // the loop does not keep asking for the same solid.
                a.solid.setCBoreCutEnabled(i % 2 == 0);
                a.solid.getSolidMesh();
            }
            stop = true;
        });
    // Until the join this thread reads only the held mesh and its own copies, since the solid
    // belongs to the rebuilder. The checks are non-fatal because a fatal one would return with the
    // thread still joinable, which ends the program.
    while (!stop)
    {
        EXPECT_EQ(held->getNumberOfTriangles(), triangles);
        EXPECT_EQ(held->vertexList().size(), before.size());
    }
    rebuilder.join();
    EXPECT_EQ(held->vertexList().size(), before.size());
    // Runs after the join, so the full comparison is made even if the rebuilder finished before
    // the loop above took a single turn.
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(held->vertexList()[i].distance(before[i]), 0.0);
}

// Recording takes place during a build, so switching the option shows its effect only after the
// next one. The test sets dirty by hand each time for that reason.
TEST(AbutmentSolid, CoreMarginPointsAreRecordedOnlyWhileTheOptionIsOn)
{
    RealAbutment a;
    a.solid.getMesh();
    ASSERT_TRUE(a.solid.valid) << a.solid.getViolationText();
    EXPECT_TRUE(a.solid.getCoreMarginPoints().empty());
    a.solid.setCoreMarginRecording(true);
    a.solid.dirty = true;
    // No getMesh stands between setting dirty and this call, so the getter has to bring the solid
    // up to date before it returns the points.
    const std::vector<Point3> points = a.solid.getCoreMarginPoints();
    ASSERT_EQ(points.size(), 40u); // the mesh set's margin points
    ASSERT_EQ(points.size(), a.models.core.blendStartPoints.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        EXPECT_EQ(points[i].distance(a.models.core.blendStartPoints[i]), 0.0);
    a.solid.setCoreMarginRecording(false);
    a.solid.dirty = true;
    // The rebuild with the option off also has to drop the points recorded earlier, not just stop
    // adding to them.
    EXPECT_TRUE(a.solid.getCoreMarginPoints().empty());
}

} // namespace

namespace
{

// The radius stays at r up to the start angle, then falls linearly over the span to 0.05 at the
// steep angle. At 62.5 degrees, (62.5 - 45) / 35 = 0.5 gives the mean of 0.8 and 0.05, which is
// 0.425; beyond the steep angle it stays at 0.05.
TEST(AbutmentSolidSmoothBlend, SlopeRadiusShrinksOnSteepSlopes)
{
    struct Case
    {
        double angle;
        double steep;
        double start;
        double span;
        double expected;
    };
    const double r = 0.8;
    const std::vector<Case> cases{
        {0.0, 80.0, 45.0, 35.0, r},
        {45.0, 80.0, 45.0, 35.0, r},
        {62.5, 80.0, 45.0, 35.0, (r + 0.05) / 2.0},
        {80.5, 80.0, 45.0, 35.0, 0.05},
        {72.5, 85.0, 60.0, 25.0, (r + 0.05) / 2.0},
        {85.5, 85.0, 60.0, 25.0, 0.05},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(KTV::detail::slopeRadius(c.angle, r, c.steep, c.start, c.span), c.expected, 1e-12)
            << c.angle;
}

TEST(AbutmentSolidSmoothBlend, ConvexRingAgainstBruteForceHull)
{
    std::vector<Point3> points;
    // A fixed seed with unsigned arithmetic, whose overflow is defined to wrap, gives the same
    // sequence of draws on each run. The values are multiples of 0.0001 in [0, 1).
    unsigned state = 12345u;
    auto next = [&state]
    {
        state = state * 1103515245u + 12345u;
        return static_cast<double>((state >> 8) % 10000) / 10000.0;
    };
    for (int i = 0; i < 60; ++i)
        points.push_back(Point3(4.0 * next() - 2.0, 3.0, 3.0 * next() - 1.5));
    const std::vector<Point3> ring = KTV::detail::convexRingXZ(points);
    ASSERT_GE(ring.size(), 3u);
    // Brute force: a pair (a, b) is a hull edge when every point lies on one side of it.
    std::size_t hullVertices = 0;
    for (const Point3& a : points)
    {
        bool onHull = false;
        for (const Point3& b : points)
        {
            // A point paired with itself gives a cross product of zero for every c and would count
            // as a hull edge, putting all points on the hull.
            if (a.distance(b) < 1e-12)
                continue;
            bool left = true;
            for (const Point3& c : points)
            {
                // The cross product of edge a to b with a to c in the xz plane; a negative value
                // puts c on the right, which rules the edge out.
                const double cross = (b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x);
                if (cross < -1e-12)
                    left = false;
            }
            onHull = onHull || left;
        }
        if (onHull)
            ++hullVertices;
    }
    EXPECT_EQ(ring.size(), hullVertices);
    for (std::size_t k = 0; k < ring.size(); ++k)
    {
        const Point3& a = ring[k];
        const Point3& b = ring[(k + 1) % ring.size()];
        // The input lies at y = 3 and the ring comes back at 0, so its points cannot be compared
        // with the input in three dimensions.
        EXPECT_EQ(a.y, 0.0);
        // Besides convexity this fixes the order: were the ring returned in the opposite
        // direction, the points would lie on the negative side of its edges.
        for (const Point3& c : points)
            EXPECT_GE((b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x), -1e-9);
    }
}

// Even ends lie at radius 2 and span a square, whose sides pass at sqrt(2) = 1.414 from the axis.
// Odd ends at 1.2 are therefore inside and have to move out, each along the line to its own
// crossing point at radius 3.
TEST(AbutmentSolidSmoothBlend, InsideBlendEndsMoveOutToTheRing)
{
    AbutmentSolid solid(false);
    for (int k = 0; k < 8; ++k)
    {
        const double a = M_PI / 4.0 * k;
        const double r = k % 2 == 0 ? 2.0 : 1.2;
        solid.blendEndPoints.push_back(Point3(r * std::cos(a), -5.0, r * std::sin(a)));
        solid.blendCrossPoints.push_back(Point3(3.0 * std::cos(a), -5.5, 3.0 * std::sin(a)));
    }
    // The call rewrites the ends in place, so the starting positions have to be saved first.
    const std::vector<Point3> before = solid.blendEndPoints;
    solid.regularizeOcclusalBlendEnds();
    for (int k = 0; k < 8; ++k)
    {
        const Point3& end = solid.blendEndPoints[static_cast<std::size_t>(k)];
        // Corners of the hull already lie on the ring and have to stay exactly where they were.
        if (k % 2 == 0)
        {
            EXPECT_EQ(end.distance(before[static_cast<std::size_t>(k)]), 0.0);
            continue;
        }
        // The hull edge at 45 degrees lies at radius sqrt(2); s = (sqrt 2 - 1.2) / 1.8, plus
        // 0.02 (1 - x) where |x| < 1.
        const Point3& f = before[static_cast<std::size_t>(k)];
        // The share of the way from end to crossing, 0.119 here. For k = 1, x = 0.849 adds 0.003,
        // making 0.122; for k = 3, x = -0.849 adds 0.037, making 0.156.
        double s = (std::sqrt(2.0) - 1.2) / 1.8;
        if (std::fabs(f.x) < 1.0)
            s += (1.0 - f.x) * 0.02;
        const Point3& c = solid.blendCrossPoints[static_cast<std::size_t>(k)];
        EXPECT_NEAR(end.distance(Point3(f + KTV::Vector3(f, c) * s)), 0.0, 1e-9) << k;
    }
}

} // namespace

namespace
{

// Covers the plain and the forced path with their return codes, and that each outcome, failures
// included, restores the core's chamfer flag and leaves no profile curves behind.
TEST(AbutmentSolid, FixtureMeshCodes)
{
    struct Case
    {
        const char* name;
        std::function<void(Abutment&)> arrange;
        bool force;
        int code;
    };
    const std::vector<Case> cases{
        {"plain path with a margin ring", [](Abutment&) {}, false, 0},
        {"forced, blend starts without profiles", [](Abutment& a) { a.core.profileCurves.clear(); }, true,
         -1},
        {"forced, no profile crosses the occlusal surface", [](Abutment&) {}, true, -4},
        {"plain path without margin ring falls back to the forced build",
         [](Abutment& a) { a.core.blendStartPoints.clear(); }, false, -4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Abutment a;
        c.arrange(a);
        // Set to true so that a build which switches it off and forgets to restore it is noticed;
        // with false the check below could not tell.
        a.core.chamferBevel = true;
        TriangleMesh out;
        std::vector<Point3> points;
        EXPECT_EQ(a.solid.computeFixtureMesh(out, points, c.force), c.code);
        EXPECT_TRUE(a.core.chamferBevel); // restored
        EXPECT_TRUE(a.solid.profileCurves.empty());
        // The margin ring on the plain path; after a forced build the mesh's lowest ring, the foot of
        // the wall: no point where no profile crosses the occlusal surface.
        if (c.code != -1)
        {
            EXPECT_EQ(points.size(), c.code == -4 ? 0u : a.core.blendStartPoints.size());
        }
    }
}

// The forced fixture mesh is open only along the ring it hands back, the margin strip's lower ring or
// the wall's foot: a base meeting that ring closes it.
TEST(AbutmentSolid, ForcedFixtureMeshIsOpenOnlyAlongTheRingItReturns)
{
    // The flag becomes the gingival bevel value 0 or 1. With the strip the open ring is the core's
    // margin ring; without it, it is the foot of the wall.
    for (const bool strip : {false, true})
    {
        SCOPED_TRACE(strip ? "margin strip" : "wall down to the margin");
        RealAbutment a(true, [strip](KTV::AbutmentParameters& p) { p.setGingivalBevel(strip); });
        ASSERT_TRUE(a.solid.getMesh());
        ASSERT_TRUE(a.solid.valid) << a.solid.getViolationText();
        TriangleMesh out;
        std::vector<Point3> ring;
        ASSERT_EQ(a.solid.computeFixtureMesh(out, ring, true), 0);
        const KTV::MeshClosure open = KTV::checkClosure(out);
        EXPECT_EQ(open.nonManifoldEdges, 0) << open.summary();
        ASSERT_EQ(open.openLoops.size(), 1u) << open.summary();
        // The ring handed back has to have as many points as the open loop, otherwise a base built
        // on it would leave gaps or T-junctions.
        EXPECT_EQ(static_cast<std::size_t>(open.openLoops.front().vertexCount), ring.size());
        if (strip)
        {
            EXPECT_EQ(ring, a.models.core.bevelPoints);
        }
        // Exactly one loop is to be capped. The mesh is changed here, so the openness checks had
        // to come first.
        EXPECT_EQ(KTV::capLoopAlongRing(out, ring), 1);
        const KTV::MeshClosure closed = KTV::checkClosure(out);
        EXPECT_TRUE(closed.isClosedSolid()) << closed.summary();
    }
}

} // namespace
namespace
{

// Closes the one open ring the solid keeps for its base surface with a fan to the ring's centre;
// false when the open edges do not form a single ring.
bool closeBaseRing(TriangleMesh& mesh)
{
    // Welding comes first, because unwelded copies of a corner would make edges inside the surface
    // look open.
    const std::vector<int> id = KTV::test::weldVertices(mesh, 1e-6);
    std::set<std::pair<int, int>> directed;
    for (int t = 0; t < mesh.getNumberOfTriangles(); ++t)
    {
        int v[3];
        mesh.getTriangle(t, v[0], v[1], v[2]);
        for (int k = 0; k < 3; ++k)
            directed.insert(
                {id[static_cast<std::size_t>(v[k])], id[static_cast<std::size_t>(v[(k + 1) % 3])]});
    }
    std::map<int, int> next;
    // An edge whose reverse is absent has a triangle on one side only. Each vertex keeps one
    // successor, so where two open edges leave the same vertex one is lost and the walk below no
    // longer fits the count.
    for (const auto& e : directed)
        if (!directed.count({e.second, e.first}))
            next[e.first] = e.second;
    // A mesh that is already closed has no open edges and ends here as well, returning false.
    if (next.size() < 3)
        return false;
    std::vector<int> ring{next.begin()->first};
    // The bound stops a walk that runs into a loop not containing its start; ring then grows one
    // longer than next and the size check rejects it.
    while (ring.size() <= next.size())
    {
        const auto it = next.find(ring.back());
        if (it == next.end())
            return false;
        if (it->second == ring.front())
            break;
        ring.push_back(it->second);
    }
    // With two separate rings of 40 the walk closes after 40 vertices while next holds 80, so more
    // than one opening is refused. The mesh has not been touched up to this point.
    if (ring.size() != next.size())
        return false;
    double x = 0.0, y = 0.0, z = 0.0;
    for (int v : ring)
    {
        x += mesh.getVertex(v).x;
        y += mesh.getVertex(v).y;
        z += mesh.getVertex(v).z;
    }
    const double n = static_cast<double>(ring.size());
    mesh.addVertex(Point3(x / n, y / n, z / n));
    const int c = mesh.getNumberOfVertices() - 1;
    // Each fan triangle takes the ring edge backwards, from k + 1 to k, because the existing
    // triangle runs along it forwards. This gives the fan the same winding as the surface.
    for (std::size_t k = 0; k < ring.size(); ++k)
        mesh.addTriangle(ring[(k + 1) % ring.size()], ring[k], c);
    return true;
}

// A named function with the signature of a case's arrange step, so the smooth abutment can be used
// both in the table and directly.
void smooth(RealAbutment& a)
{
    a.solid.setAbutmentParameters(
        edited(a.solid, [](KTV::AbutmentParameters& p) { p.setSmoothAbutment(true); }));
}

// Builds 10 arrangements at two resolutions, with and without the counterbore cut, 40 solids in
// all. Each has to be open along a single base ring and become a closed solid once that ring is
// capped.
TEST(AbutmentSolidOverRealModels, UpdateYieldsAClosedSolidOverTheBaseRing)
{
    struct Case
    {
        const char* name;
        bool twoCusp;
        std::function<void(RealAbutment&)> arrange;
    };
    const std::vector<Case> cases{
        {"two cusps", true, [](RealAbutment&) {}},
        {"one cusp", false, [](RealAbutment&) {}},
        {"flat profile", true, [](RealAbutment& a) { a.profile.flat = true; }},
        {"without blend", true, [](RealAbutment& a) { a.solid.resolution.OcclusalBlend = false; }},
        {"tilted insertion", true, [](RealAbutment& a) { a.solid.setPoi(0.3, 1.0, 0.0); }},
        {"smooth, two cusps", true, smooth},
        {"gingival bevel", true,
         [](RealAbutment& a)
         {
             a.solid.setAbutmentParameters(
                 edited(a.solid, [](KTV::AbutmentParameters& p) { p.setGingivalBevel(1); }));
         }},
        {"chamfer bevel", true,
         [](RealAbutment& a)
         {
             // The flag is written straight into the core, so the core also has to be marked dirty
             // to compute its geometry again.
             a.models.core.chamferBevel = true;
             a.models.core.dirty = true;
         }},
        {"chamfer bevel without blend", true,
         [](RealAbutment& a)
         {
             a.models.core.chamferBevel = true;
             a.models.core.dirty = true;
             a.solid.resolution.OcclusalBlend = false;
         }},
        // At the export set its counterbore rim passes within 1e-6 of a core vertex.
        {"smooth, one cusp", false, smooth},
    };
    struct Set
    {
        const char* name;
        int marginPoints;
        int profilePoints;
        double triangleSize;
    };
    const std::vector<Set> sets{{"mesh", 40, 40, 0.25}, {"export", 120, 100, 0.15}};
    for (const Set& set : sets)
        for (const Case& c : cases)
            for (bool cut : {false, true})
            {
                SCOPED_TRACE(std::string(set.name) + " set, " + c.name + (cut ? ", cut" : ""));
                RealAbutment a(c.twoCusp);
                c.arrange(a);
                // Copied after the case was arranged, so that a blend switched off there is kept
                // and only the fields of this set are replaced.
                KTV::AbutmentSolidResolutionParameters r = a.solid.resolution;
                r.NumMarginPoints = set.marginPoints;
                r.NumCoreProfilePoints = set.profilePoints;
                r.OcclusalTraingleSize = set.triangleSize;
                r.cutEnabled = cut;
                a.solid.setResolution(r);
                const std::shared_ptr<const TriangleMesh> mesh = a.solid.getMesh();
                ASSERT_TRUE(mesh);
                EXPECT_TRUE(a.solid.valid) << a.solid.getViolationText();
                // The solid's resolution also drives the core, which has to be remeshed with as
                // many blend starts as the set asks for.
                EXPECT_EQ(a.models.core.blendStartPoints.size(), static_cast<std::size_t>(set.marginPoints));
                // The solid hands out a const mesh, so the cap goes onto a copy.
                TriangleMesh closed = *mesh;
                if (!closeBaseRing(closed))
                {
                    // Records the failure and goes on, so that one bad combination does not hide
                    // the results of the remaining ones.
                    ADD_FAILURE() << KTV::test::checkSolid(*mesh);
                    continue;
                }
                const KTV::test::SolidReport report = KTV::test::checkSolid(closed);
                EXPECT_TRUE(report.isClosedSolid()) << report;
                if (!report.isClosedSolid())
                {
                    const KTV::test::TempFolder folder("solid");
                    KTV::test::writeStl(*mesh, folder.path(),
                                        std::string("solid_") + set.name + "_" + std::to_string(cut));
                }
            }
}

// At the default resolution (triangle size 0.025) the occlusal cap's ring runs level across the
// cap's sweep along a flat side of the core: swept there, its fine rows lay within 1e-4 of each
// other and a reader welding corners at 1e-4 found the cap folded (11 edges of four triangles).
TEST(AbutmentSolidOverRealModels, OcclusalCapStaysManifoldWhenCornersAreWeldedAt1e4)
{
    RealAbutment a;
    KTV::AbutmentSolidResolutionParameters defaults;
    defaults.cutEnabled = false;
    a.solid.setResolution(defaults);
    // getSolidMesh brings its own base, so the result has to be closed as it stands, without the
    // fan used above.
    const std::shared_ptr<const TriangleMesh> solid = a.solid.getSolidMesh();
    ASSERT_TRUE(solid);
    ASSERT_TRUE(a.solid.valid) << a.solid.getViolationText();
    for (double weld : {1e-6, 1e-4})
    {
        const KTV::MeshClosure closure = KTV::checkClosure(*solid, weld);
        EXPECT_TRUE(closure.isClosedSolid()) << "welded at " << weld << ": " << closure.summary();
        // No triangle may lose its area to the welding: at 1e-4 this requires the corners of each
        // triangle to stay further apart than the welding merges.
        EXPECT_EQ(closure.collapsedTriangles, 0) << weld;
    }
}

// Builds the rounded bevel with and without a request for adjusted margin points, and shows that
// the request serves a single update and is cleared by it.
TEST(AbutmentSolidOverRealModels, BevelBandAndAdjustedMarginPoints)
{
    for (bool request : {false, true})
    {
        SCOPED_TRACE(request ? "adjusted margin requested" : "no request");
        RealAbutment a;
        a.solid.setCBoreCutEnabled(false);
        a.models.core.chamferBevel = true;
        a.models.core.dirty = true;
        a.solid.adjustedMarginRequest = request;
        // The capture is ended right after update, ahead of any fatal check, so a failing
        // assertion cannot leave the output captured.
        testing::internal::CaptureStdout();
        a.solid.update();
        const std::string out = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(a.solid.valid) << a.solid.getViolationText();
        const std::size_t n = a.models.core.blendStartPoints.size();
        ASSERT_EQ(n, 40u);
        if (request)
        {
            EXPECT_EQ(out, "===========================\nadjusted margin points set: 40\n"
                           "===========================\n");
            ASSERT_EQ(a.solid.adjustedMarginPoints.size(), n);
            // Each adjusted point lies on its profile's bevel row, between the margin and the
            // foot of the wall (the profile's start).
            for (std::size_t i = 0; i < n; ++i)
            {
                const Point3& m = a.models.core.bevelPoints[i];
                const Point3& s = a.models.core.blendStartPoints[i];
                const Point3& p = a.solid.adjustedMarginPoints[i];
                // The whole distance from margin to foot limits the distance to either end, so a
                // point thrown far beyond one of them is caught.
                EXPECT_LE(p.distance(m), m.distance(s) + 1e-9) << i;
                EXPECT_LE(p.distance(s), m.distance(s) + 1e-9) << i;
            }
        }
        else
        {
            EXPECT_EQ(out, "");
            EXPECT_TRUE(a.solid.adjustedMarginPoints.empty());
        }
        EXPECT_FALSE(a.solid.adjustedMarginRequest);

        // The bevel: 2 x rows triangles per profile, one closed ring of rows.
        TriangleMesh band;
        a.solid.addMarginBand(band);
        const int rows = a.models.core.chamferRoundSegments;
        // The band is made of quads, rows of them on each of the 40 profiles, closed around the
        // ring and split in two.
        EXPECT_EQ(band.getNumberOfTriangles(), 2 * rows * static_cast<int>(n));
        const KTV::test::SolidReport report = KTV::test::checkSolid(band);
        EXPECT_EQ(report.nonManifoldEdges, 0);
        EXPECT_EQ(report.misorientedEdges, 0);
        EXPECT_EQ(report.degenerateTriangles, 0);
        EXPECT_EQ(report.boundaryEdges, 2 * static_cast<int>(n)); // margin and wall-foot rings

        // The extreme bevel points come with the wall's foot points of their profiles.
        Point3 e[8];
        // The eight results are lowest and highest z, lowest and highest x, then the four matching
        // foot points.
        ASSERT_TRUE(a.solid.getExtremeBevelPoints(e[0], e[1], e[2], e[3], e[4], e[5], e[6], e[7]));
        EXPECT_LT(e[0].z, e[1].z);
        EXPECT_LT(e[2].x, e[3].x);
        for (int k = 4; k < 8; ++k)
        {
            double nearest = 1e9;
            for (const Point3& s : a.models.core.blendStartPoints)
                nearest = std::min(nearest, s.distance(e[k]));
            // An exact zero: the foot points have to be the core's own blend starts, not points
            // computed nearby.
            EXPECT_EQ(nearest, 0.0) << k;
        }
    }
}

TEST(AbutmentSolidOverRealModels, CoreOutlineIsTheTopRingOfTheWall)
{
    RealAbutment a;
    a.solid.setCBoreCutEnabled(false);
    // Called without a preceding getMesh, so the getter has to run the build itself before it
    // returns the ring.
    const std::vector<Point3> outline = a.solid.getCoreOutlinePoints();
    ASSERT_TRUE(a.solid.valid) << a.solid.getViolationText();
    ASSERT_FALSE(outline.empty());
    ASSERT_EQ(outline.size(), a.solid.topRing.size());
    const std::shared_ptr<const TriangleMesh> mesh = a.solid.getMesh();
    // The wall's top lies on the occlusal side of the core: above the shoulder (y < its y).
    double shoulderTop = 1e9;
    // Heights on the occlusal side are more negative, so the top of the shoulder is its smallest
    // y.
    for (const Point3& s : a.models.core.shoulderCurvePoints)
        shoulderTop = std::min(shoulderTop, s.y);
    for (const Point3& p : outline)
        EXPECT_LT(p.y, shoulderTop);
    // Unchanged by a second call (no rebuild between).
    const std::vector<Point3> again = a.solid.getCoreOutlinePoints();
    ASSERT_EQ(again.size(), outline.size());
    for (std::size_t i = 0; i < outline.size(); ++i)
        EXPECT_EQ(again[i].distance(outline[i]), 0.0);
}

// Checks where the smooth blend places its ends: near their crossings, between the core's side
// limits and on the occlusal surface.
TEST(AbutmentSolidOverRealModels, SmoothBlendEndsStayOverTheCore)
{
    for (bool twoCusp : {true, false})
    {
        SCOPED_TRACE(twoCusp ? "two cusps" : "one cusp");
        RealAbutment a(twoCusp);
        smooth(a);
        a.solid.setCBoreCutEnabled(false);
        KTV::test::LogCapture log(kLogger);
        a.solid.update();
        ASSERT_TRUE(a.solid.valid) << a.solid.getViolationText();
        EXPECT_TRUE(log.messagesAt("ERROR").empty());
        EXPECT_EQ(a.solid.resolution.blendRowCount, 12); // depth 3.0 at triangle size 0.25
        const double minX = a.models.core.topMinX;
        const double maxX = a.models.core.topMaxX;
        const double width = maxX - minX;
        ASSERT_EQ(a.solid.blendEndPoints.size(), a.solid.blendCrossPoints.size());
        // Guards the loop below, which would pass without checking anything on an empty list.
        ASSERT_FALSE(a.solid.blendEndPoints.empty());
        for (std::size_t i = 0; i < a.solid.blendEndPoints.size(); ++i)
        {
            const Point3& e = a.solid.blendEndPoints[i];
            const Point3& t = a.solid.blendCrossPoints[i];
            // The march reaches at most 1.5 R, R at most 0.45 of the core's width; the ring steps
            // move ends back towards their crossings or inside the cusp steps.
            EXPECT_LE(e.distance(t), 1.5 * 0.45 * width) << i;
            EXPECT_GT(e.x, minX) << i;
            EXPECT_LT(e.x, maxX) << i;
            double y = 0.0;
            // Looks the surface height up again at the end's x and z. Any step that shifts an end
            // sideways has to correct its y too, or the blend would miss the surface.
            ASSERT_TRUE(a.profile.getYatZ(e.x, e.z, y)) << i;
            EXPECT_NEAR(e.y, y, 1e-9) << i;
        }
    }
}

// The call stores the mesh fields of the record on the solid and rebuilds, so the export values
// stay in force afterwards and are what a later getMesh would use.
TEST(AbutmentSolidOverRealModels, MeshAtTheExportResolutionKeepsItsFields)
{
    RealAbutment a;
    const std::shared_ptr<const TriangleMesh> coarse = a.solid.getMesh();
    ASSERT_TRUE(a.solid.valid) << a.solid.getViolationText();
    KTV::AbutmentSolidResolutionParameters exportSet;
    exportSet.NumMarginPoints = 120;
    exportSet.NumCoreProfilePoints = 100;
    exportSet.NumBaseProfilePoints = 16;
    exportSet.OcclusalTraingleSize = 0.15;
    exportSet.TopCutWidth = 0.32;
    exportSet.TopCutHeight = 0.5;
    exportSet.counterboreFairing = true;
    exportSet.crossingTolerance = 0.01; // not one of the twelve mesh fields: not taken
    const std::shared_ptr<const TriangleMesh> fine = a.solid.getMeshAtResolution(exportSet);
    ASSERT_TRUE(a.solid.valid) << a.solid.getViolationText();
    EXPECT_NE(fine, coarse);
    EXPECT_EQ(a.models.core.blendStartPoints.size(), 120u);
    EXPECT_EQ(a.solid.resolution.NumCoreProfilePoints, 100);
    EXPECT_EQ(a.solid.resolution.OcclusalTraingleSize, 0.15);
    EXPECT_TRUE(a.solid.resolution.counterboreFairing);
    EXPECT_EQ(a.solid.resolution.crossingTolerance, 0.001);
    // 2.5 / 0.15 is 16.67, cut down to 16 rows.
    EXPECT_EQ(a.solid.resolution.wallRowCount, static_cast<int>(0.5 * 5.0 / 0.15));
    EXPECT_GT(fine->getNumberOfTriangles(), 2 * coarse->getNumberOfTriangles());
    // The held coarse mesh is untouched by the rebuild.
    EXPECT_TRUE(KTV::test::checkSolid(*coarse).nonManifoldEdges == 0);
    // The same record again: no rebuild, the same mesh.
    EXPECT_EQ(a.solid.getMeshAtResolution(exportSet), fine);
}

// Failures after the wall is meshed: the cap of a ring of two vertices, and counterbores that do
// not meet the core. Each keeps the mesh as far as it was built.
TEST(AbutmentSolidOverRealModels, FailuresAfterTheWallKeepTheMeshAsBuilt)
{
    struct Case
    {
        const char* name;
        // Changes the parameters while the fixture is being built, whereas arrange works on the
        // finished one.
        std::function<void(KTV::AbutmentParameters&)> edit;
        std::function<void(RealAbutment&)> arrange;
        const char* text;
        bool capped; // the mesh holds the cap (a closed solid over the base ring)
    };
    const std::vector<Case> cases{
        // Four profiles, of which only two hold the blend radius: their top ring has two vertices.
        {"two profiles",
         [](KTV::AbutmentParameters& p)
         {
             p.setShoulderFacial(1.5);
             p.setShoulderLingual(0.1);
             p.setShoulderLeft(0.1);
             p.setShoulderRight(0.1);
         },
         [](RealAbutment& a)
         {
             // Margin points come down to 4 and the triangle size goes up to 5.0, which keeps the
             // wall to so few profiles that losing two leaves no area to cap.
             a.solid.setMeshResolution(4, 40, 5.0, false, false, false, 0.32, 0.5, false, 0.2, false, 12);
             a.models.core.blendRadius = 2.0;
         },
         "failed to compute occlusal surface", false},
        {"counterbore wider than the core",
         {},
         [](RealAbutment& a) { a.bore.radius = 10.0; },
         "counterbore may self-intersect",
         true},
        {"thin wall beyond the core",
         {},
         [](RealAbutment& a) { a.bore.minimumWallThickness = 5.0; },
         "counterbore may self-intersect",
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The counterbore cases pass an empty function here, so the fixture has to test it before
        // calling; calling an empty std::function throws.
        RealAbutment a(true, c.edit);
        c.arrange(a);
        // The bore and the blend radius were changed directly on the models, so the solid is told
        // to build again.
        a.solid.dirty = true;
        const std::shared_ptr<const TriangleMesh> mesh = a.solid.getMesh();
        EXPECT_FALSE(a.solid.valid);
        EXPECT_EQ(a.solid.getViolationText(), c.text);
        EXPECT_EQ(a.solid.getViolationPoint().distance(Point3(0.0, 0.0, 0.0)), 0.0);
        ASSERT_TRUE(mesh);
        EXPECT_GT(mesh->getNumberOfTriangles(), 0);
        EXPECT_TRUE(a.solid.profileCurves.empty());
        EXPECT_FALSE(a.solid.needsUpdate());
        TriangleMesh closed = *mesh;
        if (c.capped)
        {
            // The uncut solid: closed over its base ring.
            ASSERT_TRUE(closeBaseRing(closed)) << KTV::test::checkSolid(*mesh);
            EXPECT_TRUE(KTV::test::checkSolid(closed).isClosedSolid()) << KTV::test::checkSolid(closed);
            // The flag is true after a refused cut and false when the build stopped at the cap, so
            // by itself it does not say that the mesh has been cut.
            EXPECT_TRUE(a.solid.cutApplied);
        }
        else
        {
            EXPECT_EQ(a.solid.getActionText(), "increase shoulder or increase cusp height");
            // Two vertices enclose no area, which is why the cap cannot be made. The wall's
            // triangles are kept nevertheless.
            EXPECT_EQ(a.solid.topRing.size(), 2u);
            EXPECT_FALSE(a.solid.cutApplied);
        }
    }
}

} // namespace
