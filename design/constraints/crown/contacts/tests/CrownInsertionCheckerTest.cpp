#include "design/constraints/crown/contacts/CrownInsertionChecker.h"

#include "components/crowns/CementedCrownComp.h"
#include "components/outputs/Dfd2OutputComp.h"
#include "components/teeth/AdjacentToothComp.h"
#include "design/constraints/crown/tests/CrownRuleFixture.h"
#include "design/features/Dfd2Features.h"
#include "geometry/vocabulary/PointMatrix.h"
#include "geometry/vtk/VtkConversions.h"

#include <gtest/gtest.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>
#include <vtkSphereSource.h>
#include <vtkTriangleFilter.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace insertion_checks
{

using KTV::CObj3D;
using KTV::CoordinateFrame;
using KTV::Point3;
using KTV::Vector3;
using KTV::XForm;

// A closed box from lo to lo + cells * spacing on every axis, each face a grid of spacing, shared
// edge vertices, faces wound outwards.
CObj3D gridBox(const Point3& lo, int cells, double spacing)
{
    CObj3D box;
    std::map<std::tuple<int, int, int>, int> index;
    auto vertex = [&](int i, int j, int k)
    {
        const auto key = std::make_tuple(i, j, k);
        auto found = index.find(key);
        if (found != index.end())
            return found->second;
        const int id = static_cast<int>(box.points.size());
        box.addPoint(Point3(lo.x + i * spacing, lo.y + j * spacing, lo.z + k * spacing));
        index.emplace(key, id);
        return id;
    };
    // Face of axis a at level (0 or cells), spanned by the two other axes u, v.
    for (int axis = 0; axis < 3; ++axis)
        for (int level : {0, cells})
        {
            const int u = (axis + 1) % 3;
            const int v = (axis + 2) % 3;
            const bool outwardsPositive = level == cells;
            for (int a = 0; a < cells; ++a)
                for (int b = 0; b < cells; ++b)
                {
                    auto at = [&](int da, int db)
                    {
                        int c[3];
                        c[axis] = level;
                        c[u] = a + da;
                        c[v] = b + db;
                        return vertex(c[0], c[1], c[2]);
                    };
                    const int p00 = at(0, 0);
                    const int p10 = at(1, 0);
                    const int p11 = at(1, 1);
                    const int p01 = at(0, 1);
                    // u x v points along +axis.
                    if (outwardsPositive)
                    {
                        box.addFace(KTV::IndexTriple(p00, p10, p11));
                        box.addFace(KTV::IndexTriple(p00, p11, p01));
                    }
                    else
                    {
                        box.addFace(KTV::IndexTriple(p00, p11, p10));
                        box.addFace(KTV::IndexTriple(p00, p01, p11));
                    }
                }
        }
    box.ensureOctree();
    return box;
}

CObj3D sphereMesh()
{
    vtkSmartPointer<vtkSphereSource> source = vtkSmartPointer<vtkSphereSource>::New();
    source->SetRadius(4.0);
    source->SetThetaResolution(40);
    source->SetPhiResolution(30);
    source->SetCenter(1.0, -2.0, 0.5);
    vtkSmartPointer<vtkTriangleFilter> triangles = vtkSmartPointer<vtkTriangleFilter>::New();
    triangles->SetInputConnection(source->GetOutputPort());
    triangles->Update();
    CObj3D mesh;
    KTV::polyDataToCObj3D(triangles->GetOutput(), mesh);
    mesh.ensureOctree();
    return mesh;
}

// Winding number of the closed mesh around p by the solid angles of its triangles: about 1
// inside, about 0 outside, whatever the winding's orientation sign.
double windingNumber(const CObj3D& mesh, const Point3& p)
{
    double total = 0.0;
    for (const KTV::IndexTriple& f : mesh.faces)
    {
        const Vector3 a(p, mesh.points[static_cast<std::size_t>(f[0])]);
        const Vector3 b(p, mesh.points[static_cast<std::size_t>(f[1])]);
        const Vector3 c(p, mesh.points[static_cast<std::size_t>(f[2])]);
        const double la = a.length();
        const double lb = b.length();
        const double lc = c.length();
        const double numerator = a.dot(b.cross(c));
        const double denominator = la * lb * lc + a.dot(b) * lc + a.dot(c) * lb + b.dot(c) * la;
        total += 2.0 * std::atan2(numerator, denominator);
    }
    return std::fabs(total / (4.0 * M_PI));
}

double nearestVertexBruteForce(const CObj3D& mesh, const Point3& p)
{
    double best = 1e300;
    for (const Point3& v : mesh.points)
        best = std::min(best, v.distance(p));
    return best;
}

TEST(CrownInsertionSignedDistance, SignAndSizeMatchABruteForceOracleOnClosedMeshes)
{
    struct Case
    {
        const char* name;
        CObj3D mesh;
        Point3 lo;
        Point3 hi;
    };
    std::vector<Case> cases;
    cases.push_back({"box", gridBox(Point3(-3.0, -3.0, -3.0), 12, 0.5), Point3(-4, -4, -4), Point3(4, 4, 4)});
    cases.push_back({"sphere", sphereMesh(), Point3(-4, -7, -4.5), Point3(6, 3, 5.5)});
    std::mt19937 generator(20261219);
    for (Case& c : cases)
    {
        std::uniform_real_distribution<double> x(c.lo.x, c.hi.x);
        std::uniform_real_distribution<double> y(c.lo.y, c.hi.y);
        std::uniform_real_distribution<double> z(c.lo.z, c.hi.z);
        int inside = 0;
        int outsideHit = 0;
        for (int k = 0; k < 400; ++k)
        {
            const Point3 p(x(generator), y(generator), z(generator));
            const bool oracleInside = windingNumber(c.mesh, p) > 0.5;
            const double d = KTV::signedDistanceToMesh(p, c.mesh);
            if (d == 1e6)
            {
                // Nothing above the point: only outside points, and only where the mesh does not
                // reach over them.
                EXPECT_FALSE(oracleInside) << c.name << " point " << k;
                continue;
            }
            const double nearest = nearestVertexBruteForce(c.mesh, p);
            EXPECT_NEAR(std::fabs(d), nearest, 1e-9) << c.name << " point " << k;
            EXPECT_EQ(d < 0.0, oracleInside) << c.name << " point " << k;
            inside += oracleInside ? 1 : 0;
            outsideHit += oracleInside ? 0 : 1;
        }
        // The draw reaches both sides of the surface.
        EXPECT_GT(inside, 40) << c.name;
        EXPECT_GT(outsideHit, 10) << c.name;
    }
}

TEST(CrownInsertionSignedDistance, RayThatMissesGivesTheNoHitDistance)
{
    CObj3D box = gridBox(Point3(0.0, 0.0, 0.0), 4, 1.0);
    // Beside the box, and above it (the ray runs along +z only).
    EXPECT_EQ(KTV::signedDistanceToMesh(Point3(6.0, 1.3, 2.0), box), 1e6);
    EXPECT_EQ(KTV::signedDistanceToMesh(Point3(1.3, 1.7, 4.5), box), 1e6);
    double minimum = 0.0;
    EXPECT_FALSE(KTV::findOverlap(XForm(), {Point3(6.0, 1.3, 2.0)}, box, minimum, 0.3));
    EXPECT_EQ(minimum, 1e6);
}

TEST(CrownInsertionOverlap, StopsAtTheFirstPointDeeperThanTheAllowance)
{
    // Vertices every 0.25 mm; points under a vertex of the face x = 0 (0.01 off the grid lines so the
    // upward ray meets no edge), at a depth.
    CObj3D box = gridBox(Point3(0.0, 0.0, 0.0), 24, 0.25);
    auto atDepth = [](double depth) { return Point3(depth, 3.01, 2.0); };
    struct Case
    {
        std::vector<double> depths;
        double allowance;
        bool overlap;
        double minimum;
    };
    const Case cases[] = {
        {{0.2}, 0.3, false, -0.2},
        {{0.35}, 0.3, true, -0.35},
        {{0.2, 0.35, 0.1}, 0.3, true, -0.35}, // stops at the second point
        {{0.35}, 0.4, false, -0.35},
        {{-0.5, 0.2}, 0.3, false, -0.2}, // outside first, then inside
    };
    for (const Case& c : cases)
    {
        std::vector<Point3> points;
        for (double depth : c.depths)
            points.push_back(atDepth(depth));
        double minimum = 0.0;
        EXPECT_EQ(KTV::findOverlap(XForm(), points, box, minimum, c.allowance), c.overlap) << c.depths.size();
        EXPECT_NEAR(minimum, c.minimum, 1e-3) << c.depths.size();
    }
    // The transform applies before the distance: moving the 0.2 point 0.15 deeper overlaps.
    double minimum = 0.0;
    const double shift[16] = {1, 0, 0, 0.15, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    EXPECT_TRUE(KTV::findOverlap(XForm(shift), {atDepth(0.2)}, box, minimum, 0.3));
}

TEST(CrownInsertionNeighbours, NearestPointsOfTheLowerRowsPerMatchedReference)
{
    // Three rows: the first row (rows / 3 = 1) never counts.
    auto grid = [](double x0)
    {
        KTV::PointMatrix g(3, 3);
        for (unsigned r = 0; r < 3; ++r)
            for (unsigned c = 0; c < 3; ++c)
                g.getPoint(r, c) = Point3(x0 + c, 2.0 * r, 0.0);
        return g;
    };
    // P3 and P4; row 0 holds the points nearest to them, and does not count.
    const std::vector<Point3> reference = {Point3(-8.0, 1.0, 0.0), Point3(8.0, 1.0, 0.0)};
    // Grid 1 to the left (first point nearer P3), grid 2 to the right.
    {
        std::vector<Point3> left;
        std::vector<Point3> right;
        KTV::selectNearestGridPoints(grid(-6.0), grid(4.0), reference, left, right);
        // Nearest counted point (-6, 2) at sqrt(5); below 1.8 sqrt(5): (-5, 2) and (-6, 4).
        const std::vector<Point3> expectedLeft = {Point3(-6, 2, 0), Point3(-5, 2, 0), Point3(-6, 4, 0)};
        const std::vector<Point3> expectedRight = {Point3(6, 2, 0), Point3(5, 2, 0), Point3(6, 4, 0)};
        ASSERT_EQ(left.size(), expectedLeft.size());
        ASSERT_EQ(right.size(), expectedRight.size());
        for (const Point3& p : expectedLeft)
            EXPECT_NE(std::find(left.begin(), left.end(), p), left.end()) << p.x << " " << p.y;
        for (const Point3& p : expectedRight)
            EXPECT_NE(std::find(right.begin(), right.end(), p), right.end()) << p.x << " " << p.y;
    }
    // Swapped grids: grid 1 (now on the right) is matched with P4, and its points still go to L.
    {
        std::vector<Point3> left;
        std::vector<Point3> right;
        KTV::selectNearestGridPoints(grid(4.0), grid(-6.0), reference, left, right);
        ASSERT_EQ(left.size(), 3u);
        for (const Point3& p : left)
            EXPECT_GT(p.x, 0.0);
        for (const Point3& p : right)
            EXPECT_LT(p.x, 0.0);
    }
    // A far grid (a missing neighbour) selects its one point, which is near nothing.
    {
        KTV::PointMatrix far(1, 1);
        far.getPoint(0, 0) = Point3(3.4028234663852886e38, 3.4028234663852886e38, 3.4028234663852886e38);
        std::vector<Point3> left;
        std::vector<Point3> right;
        KTV::selectNearestGridPoints(grid(-6.0), far, reference, left, right);
        EXPECT_EQ(left.size(), 3u);
        ASSERT_EQ(right.size(), 1u);
    }
}

TEST(CrownInsertionFrames, RotationsKeepTheOriginAndAnOrthonormalFrame)
{
    const CoordinateFrame start(Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1), Point3(1, 2, 3));
    const double a = M_PI / 2.0;
    // About y by 90 degrees: x' = -z, z' = x, y' = z' x x' = y.
    const CoordinateFrame aboutY = KTV::rotateFrameAboutY(start, a);
    EXPECT_NEAR(aboutY.xAxis.z, -1.0, 1e-12);
    EXPECT_NEAR(aboutY.zAxis.x, 1.0, 1e-12);
    EXPECT_NEAR(aboutY.yAxis.y, 1.0, 1e-12);
    // About x by 90 degrees: y' = -z, z' = y, x' = y' x z' = x.
    const CoordinateFrame aboutX = KTV::rotateFrameAboutX(start, a);
    EXPECT_NEAR(aboutX.yAxis.z, -1.0, 1e-12);
    EXPECT_NEAR(aboutX.zAxis.y, 1.0, 1e-12);
    EXPECT_NEAR(aboutX.xAxis.x, 1.0, 1e-12);
    // Both, y first: the x rotation turns the already turned y and z.
    const CoordinateFrame both = KTV::rotateFrame(start, a, a);
    const CoordinateFrame stepwise = KTV::rotateFrameAboutX(aboutY, a);
    for (const auto& f : {both, stepwise})
    {
        EXPECT_NEAR(f.origin.distance(start.origin), 0.0, 1e-12);
        EXPECT_NEAR(f.xAxis.dot(f.yAxis), 0.0, 1e-12);
        EXPECT_NEAR(f.yAxis.dot(f.zAxis), 0.0, 1e-12);
        EXPECT_NEAR(f.xAxis.cross(f.yAxis).dot(f.zAxis), 1.0, 1e-12);
    }
    EXPECT_NEAR(both.zAxis.distance(stepwise.zAxis), 0.0, 1e-12);
    EXPECT_NEAR(both.zAxis.y, 1.0, 1e-12);
    // Tiny angles copy the frame unchanged.
    const CoordinateFrame tilted(Vector3(1, 0.1, 0), Vector3(-0.1, 1, 0), Vector3(0, 0, 1), Point3());
    const CoordinateFrame same = KTV::rotateFrame(tilted, 5e-6, -5e-6);
    EXPECT_EQ(same.xAxis.x, tilted.xAxis.x);
    EXPECT_EQ(same.yAxis.x, tilted.yAxis.x);
}

TEST(CrownInsertionFrames, FrameToFrameCarriesLocalCoordinates)
{
    const CoordinateFrame from(Vector3(0, 1, 0), Vector3(-1, 0, 0), Vector3(0, 0, 1), Point3(1, 0, 0));
    const CoordinateFrame to(Vector3(1, 0, 0), Vector3(0, 0, 1), Vector3(0, -1, 0), Point3(0, 5, 0));
    const XForm t = KTV::frameToFrameTransform(from, to);
    for (const Point3& p : {Point3(0, 0, 0), Point3(2, -1, 3), Point3(-4, 0.5, 7)})
    {
        const Point3 expected = to.toWorldPoint(from.toLocalPoint(p));
        EXPECT_NEAR(t.transformPoint(p).distance(expected), 0.0, 1e-12);
    }
    // A frame moved by s along its own z: points come back by -s along z.
    CoordinateFrame moved = to;
    moved.origin = Point3(0, 5 - 2.0, 0);
    EXPECT_NEAR(
        KTV::frameToFrameTransform(moved, to).transformPoint(Point3(1, 1, 1)).distance(Point3(1, 3, 1)), 0.0,
        1e-12);
}

// A cement-retained crown whose surface is a closed grid box of 6 mm (vertices every 0.25 mm) from
// lo, so depths under its faces are known.
class BoxCrown : public KTV::CementedCrownComp
{
public:
    BoxCrown(const brandel::CaseId& caseId, int tooth, const Point3& lo)
        : CementedCrownComp("CementedCrown", caseId, tooth)
    {
        surface = vtkSmartPointer<vtkPolyData>::New();
        KTV::cobj3dToPolyData(gridBox(lo, 24, 0.25), surface);
    }
    vtkSmartPointer<vtkPolyData> getOutput() override { return surface; }
    vtkSmartPointer<vtkPolyData> surface;
};

// Tooth 19 with abutment and the box crown, its path of insertion along +z, and a gap output whose
// adjacent teeth (sides 0 and 1 in the order added) hold one point each.
struct InsertionCase
{
    InsertionCase() : tree(10003206, 19, true), features(10003206)
    {
        KTV::test::crownShapeData();
        tree.restoration->setPoi(Vector3(0.0, 0.0, 1.0), false);
        crown = new BoxCrown(tree.id, 19, Point3(0.0, 0.0, 0.0));
        tree.unit->addChild(crown);
        output = new KTV::Dfd2OutputComp("Dfd2Output", tree.id, 0, &features, 1);
        output->setTeeth({19});
        tree.root->addChild(output);
    }

    void addNeighbour(const Point3& p)
    {
        KTV::PointMatrix grid(1, 1);
        grid.getPoint(0, 0) = p;
        auto* adjacent = new KTV::AdjacentToothComp("AdjacentTeeth", tree.id, 0, grid);
        adjacent->setSide(sides++);
        output->addChild(adjacent);
    }

    KTV::test::ToothTree tree;
    KTV::Dfd2Features features;
    BoxCrown* crown = nullptr;             // owned by the tree
    KTV::Dfd2OutputComp* output = nullptr; // owned by the case
    int sides = 0;
};

TEST(CrownInsertionChecker, SweepFindsNeighboursDeeperThanTheAllowanceAlongThePath)
{
    // Points under the box face x = 0 at a depth, or below the box (the sweep moves the neighbours
    // by +t along the path, +z, up to 7.8 mm).
    struct Case
    {
        const char* name;
        std::vector<Point3> neighbours;
        bool insertable;
    };
    const Case cases[] = {
        {"0.2 inside", {Point3(0.2, 3.01, 2.0)}, true},
        {"0.35 inside", {Point3(0.35, 3.01, 2.0)}, false},
        {"0.35 inside, second neighbour", {Point3(-1.0, 3.01, 2.0), Point3(0.35, 3.01, 2.0)}, false},
        {"3 mm below, reached by the sweep", {Point3(3.01, 2.93, -3.0)}, false},
        {"8.5 mm below, out of reach", {Point3(3.01, 2.93, -8.5)}, true},
        {"no adjacent teeth", {}, true},
    };
    for (const Case& c : cases)
    {
        InsertionCase insertion;
        for (const Point3& p : c.neighbours)
            insertion.addNeighbour(p);
        KTV::CrownInsertionChecker checker(insertion.tree.abutment, insertion.crown);
        EXPECT_NEAR(checker.insertionFrame.zAxis.z, -1.0, 1e-12) << c.name;
        testing::internal::CaptureStdout();
        const bool insertable = checker.canInsert();
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(insertable, c.insertable) << c.name;
        EXPECT_EQ(printed.rfind("\nBAD POI tooth=19 minL=", 0) == 0, !c.insertable)
            << c.name << ": " << printed;
    }
}

TEST(CrownInsertionChecker, ReportsBothMinimaOfTheLastSearchesAndFollowsTheCrownPlacement)
{
    InsertionCase insertion;
    insertion.addNeighbour(Point3(-1.0, 3.01, 2.0)); // L: outside, beside the box
    insertion.addNeighbour(Point3(0.35, 3.01, 2.0)); // R: 0.35 inside
    KTV::CrownInsertionChecker checker(insertion.tree.abutment, insertion.crown);
    ASSERT_EQ(checker.neighbourPointsL.size() + checker.neighbourPointsR.size(), 2u);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(checker.canInsert());
    const std::string printed = testing::internal::GetCapturedStdout();
    // L misses the box (no hit); R's nearest vertex is sqrt(0.35^2 + 0.01^2) away.
    EXPECT_EQ(printed, "\nBAD POI tooth=19 minL=1e+06 minR=-0.350143\n");

    // The crown moved 0.2 mm along +x: the inner point is 0.15 deep only, the crown goes in.
    double moveBack[16] = {1, 0, 0, 0.2, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    insertion.crown->setTransform(XForm(moveBack));
    testing::internal::CaptureStdout();
    EXPECT_TRUE(checker.canInsert());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(CrownInsertionChecker, AllowanceComesFromTheSettings)
{
    InsertionCase insertion;
    insertion.addNeighbour(Point3(0.35, 3.01, 2.0));
    KTV::CrownInsertionChecker checker(insertion.tree.abutment, insertion.crown);
    KTV::test::addSetting("CrownPOI", "MaxOverlap", "0.4");
    testing::internal::CaptureStdout();
    const bool wider = checker.canInsert();
    testing::internal::GetCapturedStdout();
    KTV::test::addSetting("CrownPOI", "MaxOverlap", "0.3");
    EXPECT_TRUE(wider);
}

} // namespace insertion_checks
