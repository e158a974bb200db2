/*
 * Tests how a connector surface between two crowns is kept up to date and how its geometry is
 * built. Tests that need real crowns load the shape data first and run update(), which leads from
 * the crowns to a finished polyData. The geometry tests mostly pass null crowns and call a single
 * step on hand-made outlines, grids or boxes, so the expected numbers can be worked out by hand.
 * The default mode gives a capped tube of 1022 points, and constructionMode 1 gives a band of 162.
 * The diagnostics test changes a configuration setting and an environment variable that the
 * connector reads, and sets the configuration back to "no" afterwards.
 */
#include "design/arch/CrownConnector.h"

#include "design/features/CObj3D.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/lsmcrown/tests/ProgramShapeData.h"
#include "geometry/octree/Octree.h"
#include "geometry/vocabulary/CoordinateFrame.h"
#include "geometry/vocabulary/IndexTriple.h"
#include "geometry/vocabulary/PointMatrix.h"
#include "services/Config.h"
#include "services/tests/SettingsTestSupport.h"
#include "tools/fixtures/LsmTemplates.h"

#include <log4cxx/logger.h>
#include <vtkCellArray.h>
#include <vtkDataArray.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <unistd.h>
#include <vector>

namespace KTV
{
namespace test
{
namespace
{

// Must run before an LSMCrown is constructed in a test; tests that pass null crowns can do without
// it.
void connectorShapeData()
{
    test::programShapeData("crown-connector");
}

// Returns a count instead of a yes or no, so a connector registered twice with one crown would
// show up as 2. The observer is compared by address and never dereferenced, which allows asking
// about one that is already destroyed.
std::size_t countObserver(const ModelBase& model, const ModelBase* observer)
{
    return static_cast<std::size_t>(std::count(model.observers.begin(), model.observers.end(), observer));
}

// Walks through the sources of a rebuild one at a time: a fresh connector, either crown, the force
// flag and an edited offset record. An update follows each of them, so that a mark left over from
// one cannot hide a failure of the next.
TEST(CrownConnector, RebuildsOnceUntilACrownOrTheArchMarksIt)
{
    connectorShapeData();
    LSMCrown first(19, 2, 0, false);
    LSMCrown second(20, 2, 0, false);
    LSMCrown other(21, 2, 0, false);
    CrownConnector connector(&first, &second);
    EXPECT_EQ(countObserver(first, &connector), 1u);
    EXPECT_EQ(countObserver(second, &connector), 1u);
    EXPECT_TRUE(connector.needsUpdate());

    const char* const line = "+++++ CrownConnector Model: recompute geometry";
    {
        auto logger = log4cxx::Logger::getLogger("morvane.models.crownconnector");
        const auto level = logger->getLevel();
        // The rebuild line is logged at DEBUG, so the level is lowered for the capture. The level
        // read before is put back after the two updates, which keeps other tests unaffected.
        logger->setLevel(log4cxx::Level::getDebug());
        LogCapture log("morvane.models.crownconnector");
        connector.update();
        // Holding a reference keeps the first surface alive, so a rebuilt surface could not get
        // the same address and make the pointer comparison below pass by chance.
        const vtkSmartPointer<vtkPolyData> surface = connector.polyData;
        connector.update();
        logger->setLevel(level);
        std::vector<std::string> debug;
        for (const auto& event : log.events())
            if (event.level == "DEBUG")
                debug.push_back(event.message);
        // Two updates but a single line: the second one found nothing to do.
        EXPECT_EQ(debug, std::vector<std::string>{line});
        EXPECT_EQ(connector.polyData.Get(), surface.Get()) << "an update without a change rebuilt";
        EXPECT_FALSE(connector.needsUpdate());
    }

    // The connector tells its crowns apart by address, so a notice from an unrelated model must
    // leave both flags alone.
    connector.modelChanged(&other);
    EXPECT_FALSE(connector.needsUpdate()) << "a model that is neither crown marked the connector";
    connector.modelChanged(&first);
    EXPECT_TRUE(connector.firstCrownChanged);
    EXPECT_FALSE(connector.secondCrownChanged);
    connector.update();
    connector.modelChanged(&second);
    EXPECT_TRUE(connector.secondCrownChanged);
    connector.update();
    connector.forceRecompute = true;
    EXPECT_TRUE(connector.needsUpdate());
    connector.update();
    // The offset record against its snapshot.
    connector.offsetParameters.setOffset1(connector.offsetParameters.getOffset1() + 0.5);
    // No flag is set here. The change is noticed because the record differs from the copy taken at
    // the last rebuild, and the update that follows must renew that copy or the connector would
    // stay out of date for good.
    EXPECT_TRUE(connector.needsUpdate());
    connector.update();
    EXPECT_FALSE(connector.needsUpdate());
}

// A crown keeps raw pointers to its observers, so a connector that did not remove itself on
// destruction would leave the crown calling into freed memory.
TEST(CrownConnector, LeavesItsCrownsListenersWhenDestroyed)
{
    connectorShapeData();
    LSMCrown first(19, 2, 0, false);
    LSMCrown second(20, 2, 0, false);
    auto connector = std::make_unique<CrownConnector>(&first, &second);
    const CrownConnector* address = connector.get();
    // A second connector on the same crowns shows that destruction removes just the entry of the
    // one that goes, not the whole list.
    CrownConnector kept(&first, &second);
    connector.reset();
    EXPECT_EQ(countObserver(first, address), 0u);
    EXPECT_EQ(countObserver(second, address), 0u);
    EXPECT_EQ(countObserver(first, &kept), 1u);
    // A crown told of a change now reaches only the connector that lives.
    for (ModelBase* observer : first.observers)
        observer->modelChanged(&first);
    EXPECT_TRUE(kept.firstCrownChanged);
}

// The matrix is all zeros, not the identity, so a caller must not multiply points by it and expect
// them back unchanged. Null crowns are accepted by the constructor.
TEST(CrownConnector, HasNoPlacementOfItsOwn)
{
    CrownConnector connector(nullptr, nullptr);
    const XForm transform = connector.getTransform();
    for (unsigned r = 0; r < 4; ++r)
        for (unsigned c = 0; c < 4; ++c)
            EXPECT_EQ(transform(r, c), 0.0);
}

// Axes e1, e2 and e3 are x, y and z and the origin is zero, so coordinates in this frame can be
// read directly as world coordinates.
CoordinateFrame unitFrame()
{
    return CoordinateFrame(Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1), Point3(0, 0, 0));
}

// Both outlines run once round a circle in steps of pi / 19, with point 38 falling on point 0.
// Radii 2 and 3 make it plain which outline has to give way: only the longer one is pulled in.
TEST(ConnectorOutlines, BalancingEvensTheOuterThirdsAndLeavesTheMiddle)
{
    CrownConnector connector(nullptr, nullptr);
    std::vector<Point3> a;
    std::vector<Point3> b;
    for (int i = 0; i < 39; ++i)
    {
        const double theta = i * M_PI / 19.0;
        a.emplace_back(2.0 * std::cos(theta), 0.0, 2.0 * std::sin(theta));
        b.emplace_back(3.0 * std::cos(theta), 0.0, 3.0 * std::sin(theta));
    }
    const std::vector<Point3> a0 = a;
    const std::vector<Point3> b0 = b;
    connector.balanceOutlines(a, b, Point3(0, 0, 0), 0.0);
    for (int i = 0; i < 39; ++i)
    {
        // The outer parts are points 0 to 12 and 27 to 38. The 14 points between them, 13 to 26,
        // keep their radius of 3.
        const bool outer = i <= 12 || i >= 27;
        EXPECT_NEAR(Vector3(a[i]).length(), 2.0, 1e-12) << i;
        EXPECT_NEAR(Vector3(b[i]).length(), outer ? 2.0 : 3.0, 1e-12) << i;
        if (!outer)
        {
            EXPECT_EQ(b[i], b0[i]);
        }
        // A dot product of 1 between the unit vectors means the point slid along its own ray from
        // the centre and did not turn.
        EXPECT_NEAR(Vector3(b[i]).getNormalized().dot(Vector3(b0[i]).getNormalized()), 1.0, 1e-12);
    }
    // A gap lets the longer outline reach the shorter one's radius plus the gap.
    a = a0;
    b = b0;
    connector.balanceOutlines(a, b, Point3(0, 0, 0), 0.5);
    // The shorter radius is 2 and the gap 0.5, so the longer point comes in from 3 to 2.5.
    EXPECT_NEAR(Vector3(b[0]).length(), 2.5, 1e-12);
    // A point on the origin stays put.
    a = a0;
    b = b0;
    // A point on the centre has no direction to be scaled along. Its partner is left alone too:
    // b[0] keeps its radius of 3 instead of shrinking to 0.
    a[0] = Point3(0, 0, 0);
    connector.balanceOutlines(a, b, Point3(0, 0, 0), 0.0);
    EXPECT_EQ(a[0], Point3(0, 0, 0));
    EXPECT_EQ(b[0], b0[0]);
}

// The curve turns by 90 degrees at point 2 and by about 84 at point 3, and runs straight through
// point 1. A limit of 2.0 lets both corners pass, while 0.5 catches both. The end points have just
// one neighbour and stay fixed.
TEST(ConnectorOutlines, SmoothingMovesOnlyCornersSharperThanTheLimit)
{
    CrownConnector connector(nullptr, nullptr);
    PointVector curve(std::vector<Point3>{Point3(0, 0, 0), Point3(1, 0, 0), Point3(2, 0, 0), Point3(2, 1, 0),
                                          Point3(3, 1.1, 0)});
    PointVector unchanged = curve;
    connector.smoothSharpCorners(unchanged, 2.0);
    for (int i = 0; i < curve.size(); ++i)
        EXPECT_EQ(unchanged.getPoint(i), curve.getPoint(i));
    PointVector smoothed = curve;
    connector.smoothSharpCorners(smoothed, 0.5);
    EXPECT_EQ(smoothed.getPoint(0), curve.getPoint(0));
    EXPECT_EQ(smoothed.getPoint(1), curve.getPoint(1)) << "a straight point moved";
    // A moved point becomes half itself plus a quarter of each neighbour: x is 0.5 * 2 + 0.25 * (1
    // + 2) = 1.75 and y is 0.25 * 1 = 0.25.
    EXPECT_LT(Vector3(smoothed.getPoint(2), Point3(1.75, 0.25, 0)).length(), 1e-12)
        << "from the neighbours as they were";
    // Here x is 0.5 * 2 + 0.25 * (2 + 3) = 2.25, using the original point 2. Had the already moved
    // point 2 with x = 1.75 been used, x would be 2.1875, so this line guards against smoothing in
    // place.
    EXPECT_LT(Vector3(smoothed.getPoint(3), Point3(2.25, 0.775, 0)).length(), 1e-12);
    EXPECT_EQ(smoothed.getPoint(4), curve.getPoint(4));
}

// The untouched circle is the control: it must come back point for point, which shows that the
// change seen later is caused by the dent alone.
TEST(ConnectorOutlines, FlatteningCutsAConcaveRunOfTheFirstHalfOnly)
{
    CrownConnector connector(nullptr, nullptr);
    const CoordinateFrame frame = unitFrame();
    // A convex circle in the x-z plane (e2 = y): every turn has one sign, nothing changes.
    PointVector circle;
    for (int i = 0; i < 51; ++i)
    {
        const double theta = -2.0 * M_PI * i / 50.0;
        circle.append(Point3(std::cos(theta), 0.0, std::sin(theta)));
    }
    const PointVector same = connector.flattenConcavity(frame, 51, circle);
    for (int i = 0; i < 51; ++i)
        EXPECT_EQ(same.getPoint(i), circle.getPoint(i));
    // The circle with a dent at points 9-13: the dent is pulled onto a straight line.
    PointVector dented = circle;
    // Scaling by 0.8 pulls five neighbouring points towards the centre, which makes the outline
    // bend the wrong way at the rims of the dent.
    for (int i = 9; i <= 13; ++i)
        dented.getPoint(i) = 0.8 * circle.getPoint(i);
    const PointVector flattened = connector.flattenConcavity(frame, 51, dented);
    bool moved = false;
    for (int i = 0; i < 51; ++i)
    {
        // Points 0, 1 and 24 to 50 must be returned exactly as given; a change is allowed only
        // from 2 to 23, where the dent lies.
        if (i > 23 || i < 2)
        {
            EXPECT_EQ(flattened.getPoint(i), dented.getPoint(i)) << i;
        }
        moved = moved || !(flattened.getPoint(i) == dented.getPoint(i));
    }
    EXPECT_TRUE(moved);
}

// Rows run round the tube and columns along e2, from y = 0 to 1.9. The counts follow from the
// grid: 51 * 20 points plus two cap centres make 1022 vertices, and 50 * 19 quads of two triangles
// make 1900 faces, with 51 more for each cap.
TEST(ConnectorMesh, CappedTubeOfTheGrid)
{
    CrownConnector connector(nullptr, nullptr);
    const CoordinateFrame frame = unitFrame();
    PointMatrix grid(51, 20);
    for (unsigned r = 0; r < 51; ++r)
        for (unsigned c = 0; c < 20; ++c)
        {
            // Taking the row modulo 50 gives row 50 exactly the coordinates of row 0, not merely
            // close ones.
            const double theta = 2.0 * M_PI * (r % 50) / 50.0;
            grid.getPoint(r, c) = Point3(std::cos(theta), 0.1 * c, std::sin(theta));
        }
    CObj3D mesh;
    connector.buildConnectorMesh(grid, frame, 19, mesh);
    ASSERT_EQ(mesh.getVertexList().size(), 1022u);
    ASSERT_EQ(mesh.getFaceList().size(), 1900u + 51u + 51u);
    // Cap centres 0.3 beyond the outermost boundary points along e2.
    EXPECT_NEAR(mesh.getPoint(1020).y, -0.3, 1e-12);
    EXPECT_NEAR(mesh.getPoint(1021).y, 1.9 + 0.3, 1e-12);
    // Rows 0 and 50 coincide, so welding them leaves a closed surface: every edge used twice, once
    // each way, apart from the two degenerate cap triangles.
    const auto weld = [](int v) { return v >= 1000 && v < 1020 ? v - 1000 : v; };
    // Counts edges with their direction. A count of 1 means that no two faces run along an edge
    // the same way, and finding the reverse edge means there is no hole and neighbouring faces are
    // wound alike.
    std::map<std::pair<int, int>, int> directed;
    for (const IndexTriple& face : mesh.getFaceList())
    {
        const int corners[3] = {weld(face[0]), weld(face[1]), weld(face[2])};
        // After welding, the cap triangle between rows 50 and 0 has two equal corners and no area,
        // so its edges would upset the counts.
        if (corners[0] == corners[1] || corners[1] == corners[2] || corners[0] == corners[2])
            continue;
        for (int k = 0; k < 3; ++k)
            ++directed[{corners[k], corners[(k + 1) % 3]}];
    }
    for (const auto& [edge, count] : directed)
    {
        EXPECT_EQ(count, 1);
        EXPECT_EQ(directed.count({edge.second, edge.first}), 1u);
    }
}

} // namespace
} // namespace test
} // namespace KTV

namespace KTV
{
namespace test
{
namespace
{

// Adds the closed box [lo, hi] to mesh, outward faces.
void addBox(CObj3D& mesh, const Point3& lo, const Point3& hi)
{
    // Faces are numbered from the vertices already present, so several boxes can be put into one
    // mesh.
    const int base = static_cast<int>(mesh.getVertexList().size());
    // The bits of v choose the corner: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5, for
    // instance, has the high x, the low y and the high z.
    for (int v = 0; v < 8; ++v)
        mesh.addPoint(Point3(v & 1 ? hi.x : lo.x, v & 2 ? hi.y : lo.y, v & 4 ? hi.z : lo.z));
    // Two triangles per side, in the order low z, high z, low y, high y, low x, high x. The corner
    // order makes the normals point out of the box, so swapping two indices would turn a face
    // inside out.
    const int faces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                              {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
    for (const auto& f : faces)
        mesh.addFace(IndexTriple(base + f[0], base + f[1], base + f[2]));
}

// A contact face at y = -1 for x < 1.5 and a lower step at y = -3 beyond it.
Octree steppedCrown()
{
    CObj3D mesh;
    addBox(mesh, Point3(-2, -2, -2), Point3(1.5, -1, 2));
    addBox(mesh, Point3(1.5, -4, -2), Point3(4, -3, 2));
    return Octree(mesh);
}

// The scan moves sideways and probes downwards at each step. The numbers fit a step of 0.07 and a
// result two steps before the stop: step 22 is at 1.54 and gives 1.4, step 29 is at 2.03 and gives
// 1.89.
TEST(ConnectorContact, EdgeOffsetsEndAtTheJumpOrTheFirstMiss)
{
    CrownConnector connector(nullptr, nullptr);
    Octree crown = steppedCrown();
    const Vector3 down(0, -1, 0);
    // The jump onto the lower step at x = 1.54 (step 22).
    EXPECT_NEAR(connector.measureEdgeOffset(Point3(0, 0, 0), down, Vector3(1, 0, 0), crown), 1.4, 1e-12);
    // Off the face at x = -2.03 (step 29, the first miss).
    EXPECT_NEAR(connector.measureEdgeOffset(Point3(0, 0, 0), down, Vector3(-1, 0, 0), crown), 1.89, 1e-12);
    // Nothing hit at all: no edge found.
    Octree none;
    EXPECT_EQ(connector.measureEdgeOffset(Point3(0, 0, 0), down, Vector3(1, 0, 0), none), 0.0);

    Point3 centre;
    // Starts at a value the search should not return, so a gap that is never written cannot pass
    // as a result.
    double gap = -1.0;
    CObj3D flat;
    addBox(flat, Point3(-1, -6, -1.5), Point3(2, -1, 1.5));
    Octree face(flat);
    connector.findContactCenter(0, face, unitFrame(), centre, gap);
    EXPECT_NEAR(gap, 1.0, 1e-12) << "the face lies one unit before the origin";
    // Only the -e1 scan stops (at its first miss, step 34); the others keep their extent of 1.
    EXPECT_NEAR(centre.x, 0.5 * (1.0 - 0.96), 1e-12);
    // The centre stays in the frame's plane; the distance to the face is reported through the gap
    // alone.
    EXPECT_NEAR(centre.y, 0.0, 1e-12);
    EXPECT_NEAR(centre.z, 0.0, 1e-12);
}

// The count of 39 comes from directions 0 to 36 plus two extra points, because the point farthest
// along -e1 is stored three times with different e3.
TEST(ConnectorContact, OutlineHas39PointsInTheFramePlane)
{
    CrownConnector connector(nullptr, nullptr);
    Octree crown = steppedCrown();
    const CoordinateFrame frame = unitFrame();
    const std::vector<Point3> outline =
        connector.traceContactOutline(frame, Vector3(0, -1, 0), crown, connector.outlineWeights);
    ASSERT_EQ(outline.size(), 39u);
    for (const Point3& p : outline)
        EXPECT_NEAR(p.y, 0.0, 1e-12);
    // Direction 0 (scaled by 0.8) and direction 36 coincide; the last point is direction 36.
    EXPECT_NEAR(outline.front().x, 0.8 * 1.4, 1e-9);
    EXPECT_NEAR(Vector3(outline.front(), outline.back()).length(), 0.0, 1e-9);
    // The point farthest along -e1 became three, 0.1 apart along e3, the middle one the point itself.
    std::size_t lowest = 0;
    for (std::size_t i = 1; i < outline.size(); ++i)
        if (outline[i].x < outline[lowest].x)
            lowest = i;
    // The first of the three shares its x with the other two.
    ASSERT_LT(lowest + 2, outline.size());
    EXPECT_EQ(outline[lowest + 1].x, outline[lowest].x);
    EXPECT_EQ(outline[lowest + 2].x, outline[lowest].x);
    EXPECT_NEAR(outline[lowest + 1].z - outline[lowest].z, 0.1, 1e-12);
    EXPECT_NEAR(outline[lowest + 2].z - outline[lowest + 1].z, 0.1, 1e-12);
    EXPECT_LT(outline[lowest].x, -1.89);
}

// Empty octrees offer no surface to hit, so the section depends only on the two end points, the
// directions and the numbers passed in. Asking for 20 gives 21 points, with index 10 as the middle
// one.
TEST(ConnectorTube, CrossSectionBulgesAndPullsInwards)
{
    CrownConnector connector(nullptr, nullptr);
    Octree none;
    const std::vector<Point3> section = connector.buildCrossSection(
        none, none, Point3(0, -1, 0), Point3(0, 1, 0), Vector3(0, 0, 1), Vector3(0, 1, 0), 20, 0.2, 0.2);
    ASSERT_EQ(section.size(), 21u);
    const auto near = [](const Point3& a, const Point3& b) { return Vector3(a, b).length() < 1e-12; };
    EXPECT_TRUE(near(section.front(), Point3(0, -1.25, 0.2))) << section.front();
    EXPECT_TRUE(near(section.back(), Point3(0, 1.25, 0.2))) << section.back();
    // The middle is the mean of the first points of both halves, below the chord's middle.
    EXPECT_TRUE(near(section[10], Point3(0, 0, -0.61))) << section[10];
    EXPECT_TRUE(near(section[11], Point3(0, 0.215, -0.61))) << section[11];
}

// Runs the whole path from two crowns to the finished tube, where the mesh test above started from
// a ready grid.
TEST(ConnectorTube, SurfaceHas1022PointsWithNormals)
{
    connectorShapeData();
    LSMCrown first(19, 2, 0, false);
    LSMCrown second(20, 2, 0, false);
    CrownConnector connector(&first, &second);
    // Moves the second crown 0.3 along x without turning or scaling it, so that the two crowns,
    // built alike, do not lie on top of each other.
    connector.secondPlacement = XForm(0.0, 0.0, 0.0, Triplet(0.3, 0.0, 0.0), Triplet(1.0, 1.0, 1.0));
    connector.update();
    ASSERT_TRUE(connector.polyData);
    EXPECT_EQ(connector.polyData->GetNumberOfPoints(), 1022);
    EXPECT_EQ(connector.polyData->GetNumberOfPolys(), 1900 + 51 + 51);
    ASSERT_NE(connector.polyData->GetPointData()->GetNormals(), nullptr);
    // One normal per point: the points were not split at sharp edges, which would have raised the
    // count above 1022.
    EXPECT_EQ(connector.polyData->GetPointData()->GetNormals()->GetNumberOfTuples(), 1022);
    // Rows 0 and 50 coincide.
    for (int c = 0; c < 20; ++c)
    {
        double a[3];
        double b[3];
        connector.polyData->GetPoint(c, a);
        // Each row has 20 points, so row 50 starts at id 50 * 20 = 1000. The coordinates are
        // compared exactly because a tiny difference would already open a slit along the seam.
        connector.polyData->GetPoint(1000 + c, b);
        EXPECT_EQ(a[0], b[0]);
        EXPECT_EQ(a[1], b[1]);
        EXPECT_EQ(a[2], b[2]);
    }
    // The reference keeps the old surface alive, so the new one cannot reuse its address.
    const vtkSmartPointer<vtkPolyData> before = connector.polyData;
    connector.modelChanged(&second);
    connector.update();
    EXPECT_NE(connector.polyData.Get(), before.Get()) << "a rebuild makes a new surface";
}

} // namespace
} // namespace test
} // namespace KTV

namespace KTV
{
namespace test
{
namespace
{

// A statistical crown whose surface is an ellipsoid of radii 4, 3, 2.5 about its origin with its
// contact points at x = -4 and 4: the fixture's shape data gives a dome a fraction of a unit across,
// too small for the section's offsets.
class EllipsoidLsmCrown : public LSMCrown
{
public:
    EllipsoidLsmCrown() : LSMCrown(20, 2, 0, false)
    {
        // The regular build is done first, so that it is not still pending when the ellipsoid is
        // in place and does not put the crown's own surface back over it.
        update();
        vtkNew<vtkPoints> points;
        vtkNew<vtkCellArray> cells;
        const int rings = 40;
        const int segments = 48;
        // There are 41 rings of 48 points. The first and last ring collapse into the poles at x =
        // 4 and x = -4, so the quads touching them have two corners in one place.
        for (int r = 0; r <= rings; ++r)
        {
            const double polar = M_PI * r / rings;
            for (int s = 0; s < segments; ++s)
            {
                const double azimuth = 2.0 * M_PI * s / segments;
                points->InsertNextPoint(4.0 * std::cos(polar), 3.0 * std::sin(polar) * std::cos(azimuth),
                                        2.5 * std::sin(polar) * std::sin(azimuth));
            }
        }
        for (int r = 0; r < rings; ++r)
            for (int s = 0; s < segments; ++s)
            {
                const vtkIdType a = r * segments + s;
                // The modulo closes the ring: for s = 47 the neighbour is s = 0 of the same ring.
                // The last ring starts no quads, which keeps b + segments within the points.
                const vtkIdType b = r * segments + (s + 1) % segments;
                const vtkIdType quad[4] = {a, b, b + segments, a + segments};
                cells->InsertNextCell(4, quad);
            }
        polyData = vtkSmartPointer<vtkPolyData>::New();
        polyData->SetPoints(points);
        polyData->SetPolys(cells);
    }
    // These are the two poles of the ellipsoid, so the contact points lie on the surface built
    // above.
    Point3 getLeftContactPoint() override { return Point3(-4, 0, 0); }
    Point3 getRightContactPoint() override { return Point3(4, 0, 0); }
};

TEST(ConnectorBand, SectionShrinksByTheOffsetsAboutItsCentroid)
{
    connectorShapeData();
    EllipsoidLsmCrown crown;
    CrownConnector connector(&crown, &crown);
    Point3 centre;
    const vtkSmartPointer<vtkPolyData> section = connector.cutCrownSection(&crown, -0.1, centre);
    // An empty section has no usable bounds, so the checks below would mean nothing without this.
    ASSERT_GT(section->GetNumberOfPoints(), 40);
    double bounds[6];
    section->GetBounds(bounds);
    // Cut at x = -0.1; before the shrink the section spans 2 x 3 x sqrt(1 - (0.1 / 4)^2) along y and the
    // same with 2.5 along z (up to the tessellation).
    const double unshrunkY = 6.0 * std::sqrt(1.0 - 0.1 * 0.1 / 16.0);
    const double unshrunkZ = 5.0 * std::sqrt(1.0 - 0.1 * 0.1 / 16.0);
    EXPECT_NEAR(bounds[0], -0.1, 1e-6);
    // The unshrunk span is about 5.998 in y, which leaves about 3.698; in z about 4.998 leaves
    // 2.698.
    EXPECT_NEAR(bounds[3] - bounds[2], unshrunkY - 2.3, 0.02);
    EXPECT_NEAR(bounds[5] - bounds[4], unshrunkZ - 2.3, 0.02);
    EXPECT_NEAR(centre.x, -0.1, 1e-6);
    // The span loses 2.3 and its middle ends 0.85 above the centroid. Both hold when the low side
    // moves in by 2.0 and the high side by 0.3, so the shrink is deliberately not symmetrical.
    EXPECT_NEAR(0.5 * (bounds[2] + bounds[3]), centre.y + 0.85, 0.02);
    EXPECT_NEAR(0.5 * (bounds[4] + bounds[5]), centre.z + 0.85, 0.02);
}

TEST(ConnectorBand, SamplingStartsAtTheTopAndCopesWithShortCells)
{
    CrownConnector connector(nullptr, nullptr);
    // A closed polyline of 30 points around the x axis, fewer than the 80 asked for.
    vtkNew<vtkPoints> points;
    vtkNew<vtkCellArray> lines;
    std::vector<vtkIdType> ids;
    for (int i = 0; i < 30; ++i)
    {
        // The shift of 0.3 keeps the points off the exact top. The highest one is number 29, about
        // 0.09 radians past it, at y of about 1.992.
        const double theta = 2.0 * M_PI * i / 30.0 + 0.3;
        points->InsertNextPoint(0.0, 2.0 * std::cos(theta), 1.5 * std::sin(theta));
        ids.push_back(i);
    }
    // Repeating the first id closes the polyline, so the cell holds 31 ids for 30 points.
    ids.push_back(0);
    lines->InsertNextCell(static_cast<vtkIdType>(ids.size()), ids.data());
    vtkNew<vtkPolyData> section;
    section->SetPoints(points);
    section->SetLines(lines);
    const PointVector curve = connector.sampleSectionCurve(section, Vector3(1, 0, 0), 80);
    ASSERT_EQ(curve.size(), 80);
    // It starts at the highest point (largest y) and turns the same way for either axis sign.
    EXPECT_NEAR(curve.getPoint(0).y, 2.0 * std::cos(2.0 * M_PI * 29 / 30.0 + 0.3), 0.05);
    const PointVector reversed = connector.sampleSectionCurve(section, Vector3(-1, 0, 0), 80);
    ASSERT_EQ(reversed.size(), 80);
    EXPECT_LT(Vector3(curve.getPoint(0), reversed.getPoint(0)).length(), 0.05);
    // With the axis reversed the curve starts at the same place but runs round the other way, so
    // ten samples later the two are well apart.
    EXPECT_GT(Vector3(curve.getPoint(10), reversed.getPoint(10)).length(), 0.5) << "both axes gave one order";
}

// The 162 vertices are two curves of 80 samples plus one centre for each; the centres come last,
// as points 160 and 161.
TEST(ConnectorBand, BandHas162VerticesAnd316Triangles)
{
    connectorShapeData();
    EllipsoidLsmCrown first;
    EllipsoidLsmCrown second;
    CrownConnector connector(&first, &second);
    connector.constructionMode = 1;
    // The ellipsoids reach 4 to either side, so a shift of 9 puts them at -4 to 4 and 5 to 13 and
    // leaves a gap of 1 between them.
    connector.secondPlacement = XForm(0.0, 0.0, 0.0, Triplet(9.0, 0.0, 0.0), Triplet(1.0, 1.0, 1.0));
    connector.update();
    ASSERT_TRUE(connector.polyData);
    EXPECT_EQ(connector.polyData->GetNumberOfPoints(), 162);
    EXPECT_EQ(connector.polyData->GetNumberOfPolys(), 316);
    double first160[3];
    double second161[3];
    connector.polyData->GetPoint(160, first160);
    connector.polyData->GetPoint(161, second161);
    EXPECT_NEAR(first160[0], -0.1, 1e-6);
    // The second cut lies at 9 + 0.1, mirrored to the first at -0.1: both are just beyond their
    // crown's centre, on the side away from the other crown.
    EXPECT_NEAR(second161[0], 9.1, 1e-6);
}

} // namespace
} // namespace test
} // namespace KTV

namespace KTV
{
namespace test
{
namespace
{

TEST(ConnectorDiagnostics, WrittenOnlyWhenAskedAndOnlyIntoThePrivateCache)
{
    connectorShapeData();
    const std::filesystem::path cache =
        std::filesystem::temp_directory_path() / ("connector-cache-" + std::to_string(::getpid()));
    std::filesystem::remove_all(cache);
    std::filesystem::create_directories(cache);
    ScopedEnv home("XDG_CACHE_HOME", cache.string());
    const std::filesystem::path folder = cache / "quorvane" / "crown-connector";
    LSMCrown first(22, 2, 0, false);
    LSMCrown second(23, 2, 0, false);
    {
        CrownConnector connector(&first, &second);
        connector.update();
        EXPECT_FALSE(std::filesystem::exists(folder)) << "written without the setting";
    }
    ASSERT_EQ(Config::overrideItem("CrownConnector", "WriteDiagnostics", "yes"), 0);
    {
        // A new connector is built after the switch, which guarantees a rebuild with the setting
        // in force.
        CrownConnector connector(&first, &second);
        connector.update();
    }
    Config::overrideItem("CrownConnector", "WriteDiagnostics", "no");
    // The 22 in the two STL names matches the first argument of the first crown, which is why this
    // test uses crowns of its own numbers.
    for (const char* name :
         {"Frame.asc", "shapeCurveL.asc", "curveR.asc", "FullLeft.asc", "sub/flare_24.asc", "sub/out_24.asc",
          "connector22.stl", "post_curveL.asc", "avgR2.asc", "CAP22.stl"})
        EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
    std::ifstream curve(folder / "curveL.asc");
    int lines = 0;
    for (std::string line; std::getline(curve, line);)
        ++lines;
    EXPECT_EQ(lines, 51);
    // Files are expected under their final names only, so no half-written one can be taken for a
    // result.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        EXPECT_NE(entry.path().extension(), ".part") << "a temporary stayed behind";

    // A private folder that is a symbolic link is refused: one WARN, no file.
    std::filesystem::remove_all(cache / "quorvane");
    std::filesystem::create_directories(cache / "elsewhere");
    // The link leads to a real, writable folder, so a connector that followed it would succeed and
    // leave files in "elsewhere", which the emptiness check at the end would reveal.
    std::filesystem::create_directory_symlink(cache / "elsewhere", cache / "quorvane");
    ASSERT_EQ(Config::overrideItem("CrownConnector", "WriteDiagnostics", "yes"), 0);
    {
        LogCapture log("morvane.models.crownconnector");
        CrownConnector connector(&first, &second);
        connector.update();
        std::vector<std::string> warnings;
        for (const auto& event : log.events())
            if (event.level == "WARN")
                warnings.push_back(event.message);
        ASSERT_EQ(warnings.size(), 1u);
        // Finding the prefix at position 0 tests how the message starts; the reason after it may
        // vary.
        EXPECT_EQ(warnings[0].rfind("Crown connector diagnostics skipped: ", 0), 0u) << warnings[0];
    }
    Config::overrideItem("CrownConnector", "WriteDiagnostics", "no");
    EXPECT_TRUE(std::filesystem::is_empty(cache / "elsewhere"));
    std::filesystem::remove_all(cache);
}

} // namespace
} // namespace test
} // namespace KTV
