// Mesh surfaces over point grids, marker spheres and context planes, and their creators.
#include "components/outputs/MeshSurfaceComp.h"
#include "components/ContextCompFactories.h"
#include "components/commands/update/ChangeDistanceCmd.h"
#include "components/outputs/PlaneComp.h"
#include "components/outputs/QuorvaneCaseCompFactory.h"
#include "components/outputs/SphereComp.h"
#include "editor/bus/TypeIds.h"
#include "geometry/octree/Octree.h"

#include "components/outputs/tests/GridFixtures.h"

#include <gtest/gtest.h>

#include <vtkCellArray.h>
#include <vtkPolyData.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

namespace
{
using namespace KTV;
using test::flatGrid;

// Pins down how surfaces, spheres and planes turn input points into geometry, with expected values
// worked out by hand from a flat grid. The points of that grid are stored row by row, x equal to
// the column and y to the row, so a patch's corner coordinates show which block was cut out. The
// surface tests go from the drawn output through patch queries, by point and by triangle, to the
// octree and the creator. The plane tests send commands straight to handleEvent and read back
// centre, normal and offset. The creators hand over raw pointers, which the tests take into
// unique_ptr.
TEST(MeshSurfaceCompTest, OutputIsAPolylineForOneRowOrColumnElseQuads)
{
    // A grid of R x C points gives (R - 1) * (C - 1) quads, so 3 x 4 gives 2 * 3 = 6. A single row
    // or column has no quad and becomes one line instead, while an empty grid still yields an
    // output, with nothing in it.
    const struct
    {
        unsigned rows, cols;
        vtkIdType points, lines, polys;
    } cases[] = {{1, 6, 6, 1, 0}, {6, 1, 6, 1, 0}, {3, 4, 12, 0, 6}, {2, 2, 4, 0, 1}, {0, 0, 0, 0, 0}};
    for (const auto& c : cases)
    {
        MeshSurfaceComp comp("Mesh Surface", brandel::CaseId(3), 8, flatGrid(c.rows, c.cols));
        vtkSmartPointer<vtkPolyData> output = comp.getOutput();
        ASSERT_NE(output, nullptr);
        EXPECT_EQ(output->GetNumberOfPoints(), c.points) << c.rows << " x " << c.cols;
        EXPECT_EQ(output->GetNumberOfLines(), c.lines) << c.rows << " x " << c.cols;
        EXPECT_EQ(output->GetNumberOfPolys(), c.polys) << c.rows << " x " << c.cols;
        if (c.lines == 1)
        {
            // The single line cell runs through all the points, rather than one cell per segment.
            EXPECT_EQ(output->GetLines()->GetCellSize(0), c.points);
        }
        EXPECT_EQ(comp.getOutput(), output) << "built once";
    }
}

TEST(MeshSurfaceCompTest, PatchCoversFiveRowsAndColumnsAroundThePointWithinTheGrid)
{
    const PointMatrix grid = flatGrid(20, 20);
    MeshSurfaceComp comp("Mesh Surface", brandel::CaseId(3), 8, grid);
    // An index is row * 20 + column, and the patch spans five rows and columns to either side, cut
    // off at the border. Index 57 is row 2, column 17: rows 0 to 7 and columns 12 to 19 remain,
    // hence 8 x 8 starting at x = 12, y = 0. Only a point at least five away from every border,
    // such as (10, 10), gets the full 11 x 11.
    const struct
    {
        int index;
        unsigned rows, cols;
        Point3 first;
    } cases[] = {{0, 6, 6, Point3(0, 0, 0)},
                 {399, 6, 6, Point3(14, 14, 0)},
                 {19, 6, 6, Point3(14, 0, 0)},
                 {10 * 20 + 10, 11, 11, Point3(5, 5, 0)},
                 {2 * 20 + 17, 8, 8, Point3(12, 0, 0)}};
    for (const auto& c : cases)
    {
        const PointMatrix& patch = comp.getPatchAround(c.index);
        ASSERT_EQ(patch.rows(), c.rows) << c.index;
        ASSERT_EQ(patch.cols(), c.cols) << c.index;
        EXPECT_EQ(patch.getPoint(0, 0).x, c.first.x) << c.index;
        EXPECT_EQ(patch.getPoint(0, 0).y, c.first.y) << c.index;
        // Row-major copy of the grid's block.
        const Point3& last = patch.getPoint(c.rows - 1, c.cols - 1);
        EXPECT_EQ(last.x, c.first.x + c.cols - 1) << c.index;
        EXPECT_EQ(last.y, c.first.y + c.rows - 1) << c.index;
    }
    // An empty grid has no point 0, yet the query must answer with an empty patch.
    MeshSurfaceComp empty("Mesh Surface", brandel::CaseId(3), 8, PointMatrix());
    EXPECT_EQ(empty.getPatchAround(0).rows(), 0u);
}

TEST(MeshSurfaceCompTest, PatchOfATriangleIsThePatchOfItsQuadsFirstCorner)
{
    // A grid of 20 points a side has 19 quads a side, so quad q lies in row q / 19 and column q %
    // 19. The triangle number is reduced modulo 361 first: 20, 381 and 742 all give quad 20.
    MeshSurfaceComp comp("Mesh Surface", brandel::CaseId(3), 8, flatGrid(20, 20));
    const int quads = 19 * 19;
    // Triangle t and t + quads (the quad's second triangle) share the corner; 2 * quads wraps.
    for (int triangle : {20, 20 + quads, 20 + 2 * quads})
    {
        const PointMatrix& patch = comp.getPatchOfTriangle(triangle);
        // Quad 20 is row 1, column 1 of the quads: its first corner is grid point (1, 1).
        EXPECT_EQ(patch.rows(), 7u) << triangle;
        EXPECT_EQ(patch.cols(), 7u) << triangle;
        EXPECT_EQ(patch.getPoint(0, 0).x, 0.0);
    }
    // Quad 360 is row 18, column 18. Its first corner is grid point (18, 18), so the patch covers
    // 13 to 19, which is seven points each way.
    const PointMatrix& last = comp.getPatchOfTriangle(quads - 1);
    EXPECT_EQ(last.getPoint(last.rows() - 1, last.cols() - 1).x, 19.0);
    EXPECT_EQ(last.rows(), 7u);
}

// One soft tissue serves the rules of several teeth, which a multi-threaded pass solves at once:
// each query's patch is its own.
TEST(MeshSurfaceCompTest, PatchesAskedFromSeveralThreadsAtOnceAreEachTheirOwn)
{
    MeshSurfaceComp comp("Mesh Surface", brandel::CaseId(3), 8, flatGrid(20, 20));
    // Corner, edge and inner points: patches of 6 x 6, 6 x 11 and 11 x 11 points.
    const int indices[] = {0, 10, 10 * 20 + 10, 399};
    // Counted by all four threads at once, hence atomic; the total is asserted once they have
    // finished.
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            [&, t]
            {
                for (int k = 0; k < 2000; ++k)
                {
                    // Shifting by t makes the threads ask for different points at the same k, so a
                    // patch buffer shared between queries would show up as a wrong size or corner.
                    const int index = indices[(t + k) % 4];
                    // Odd rounds ask by point, even rounds by triangle. Point (r, c) is 20 * r + c
                    // and the quad starting there is 19 * r + c, so taking away index / 20
                    // converts one to the other: 210 - 10 = 200 = 10 * 19 + 10.
                    const PointMatrix patch =
                        k % 2 ? comp.getPatchAround(index) : comp.getPatchOfTriangle(index - index / 20);
                    const int r = index / 20, c = index % 20;
                    // The expected size is the clipped span plus one: row 0 gives 5 - 0 + 1 = 6,
                    // row 10 gives 15 - 5 + 1 = 11.
                    const unsigned rows = unsigned(std::min(r + 5, 19) - std::max(r - 5, 0) + 1);
                    const unsigned cols = unsigned(std::min(c + 5, 19) - std::max(c - 5, 0) + 1);
                    if (k % 2 == 0 && (r == 19 || c == 19))
                        continue; // no quad starts on the last row or column
                    // The sizes are compared first, so that the last corner is read only from a
                    // patch that has it.
                    if (patch.rows() != rows || patch.cols() != cols ||
                        patch.getPoint(0, 0).x != double(std::max(c - 5, 0)) ||
                        patch.getPoint(rows - 1, cols - 1).y != double(std::min(r + 5, 19)))
                        ++wrong;
                }
            });
    // Each thread must be joined before the counter is read, and before its std::thread is
    // destroyed, which would otherwise end the program.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

TEST(MeshSurfaceCompTest, PointsAndOctreeFollowTheGrid)
{
    // Two rows of three points hold two quads, each split into two triangles. Point 3 is the first
    // of the second row, hence y = 1.
    MeshSurfaceComp comp("Mesh Surface", brandel::CaseId(3), 8, flatGrid(2, 3));
    std::vector<Point3> points;
    comp.getPoints(points);
    ASSERT_EQ(points.size(), 6u);
    EXPECT_EQ(points[1].x, 1.0);
    EXPECT_EQ(points[3].y, 1.0);
    EXPECT_EQ(comp.getSurfaceOctree()->getTriangleCount(), 4);

    // A new grid must replace the octree as well as the points: 3 * 3 quads make 18 triangles. The
    // vector still holds the six earlier points, so a size of 16 also shows that getPoints starts
    // it afresh.
    comp.setGrid(flatGrid(4, 4));
    comp.getPoints(points);
    EXPECT_EQ(points.size(), 16u);
    EXPECT_EQ(comp.getSurfaceOctree()->getTriangleCount(), 18);
    EXPECT_TRUE(comp.isA(TypeIds::MeshSurfaceComp));
    EXPECT_EQ(comp.getId(), 8);
}

// The constructor accepts an empty grid, but the creator answers null for one. A single row is
// enough for it, since that can still be drawn as a line.
TEST(MeshSurfaceCompTest, CreatorRefusesAGridWithoutRowsOrColumns)
{
    for (const PointMatrix& grid : {PointMatrix(), PointMatrix(3, 0), PointMatrix(0, 3)})
        EXPECT_EQ(createMeshSurfaceComp(brandel::CaseId(3), 8, grid), nullptr);
    std::unique_ptr<MeshSurfaceComp> comp(createMeshSurfaceComp(brandel::CaseId(3), 8, flatGrid(1, 4)));
    ASSERT_NE(comp, nullptr);
    EXPECT_EQ(comp->getName(), "Mesh Surface");
    EXPECT_EQ(comp->getToothNumber(), 8);
}

// A faceted sphere need not reach its full radius across x and y, so there the test compares only
// the middle of the bounds. Along z the poles give the exact span, 3.0 - 0.3 to 3.0 + 0.3.
TEST(SphereCompTest, OutputIsTheSphereOfItsRadiusAndCentre)
{
    std::unique_ptr<SphereComp> sphere(createSphereComp(brandel::CaseId(3), 9, Point3(1.0, 2.0, 3.0), 0.3));
    ASSERT_NE(sphere, nullptr);
    EXPECT_EQ(sphere->getName(), "Sphere");
    EXPECT_EQ(sphere->getId(), 9);
    EXPECT_TRUE(sphere->isA(9333));
    double bounds[6];
    sphere->getOutput()->GetBounds(bounds);
    // The poles lie on the z axis through the centre.
    EXPECT_NEAR(0.5 * (bounds[0] + bounds[1]), 1.0, 1e-6);
    EXPECT_NEAR(0.5 * (bounds[2] + bounds[3]), 2.0, 1e-6);
    EXPECT_NEAR(bounds[4], 2.7, 1e-6);
    EXPECT_NEAR(bounds[5], 3.3, 1e-6);
}

// A command of the kind that turns the plane's normal.
class FlipCommand : public Command
{
public:
    // The class carries no data, so the type id is all the plane has to recognise the command by.
    int typeId() const override { return 9308; }
};

TEST(PlaneCompTest, DistanceCommandsPushThePlaneByTheChangeOfDistance)
{
    std::unique_ptr<PlaneComp> plane(createPlaneComp(
        brandel::CaseId(3), 8, {Point3(0, 0, 0), Point3(1, 0, 0), Point3(0, 1, 0)}, 5.0, 5.0));
    ASSERT_NE(plane, nullptr);
    const double z0 = plane->getCenter()[2];
    const double nz = plane->getNormal()[2];
    // The points lie in the xy plane, so the normal is along z. Its sign is left open, which is
    // why the expected positions are multiplied by nz.
    ASSERT_NEAR(std::abs(nz), 1.0, 1e-12);

    // Each push is (offset - r) along the normal; the same distance again leaves it in place.
    const struct
    {
        double distance;
        // The total shift from the starting centre, not that of one step. Going from 2.0 to 0.5
        // pushes by 2.0 - 0.5 = 1.5, which takes the centre from -2.0 to -0.5.
        double movedBy;
    } steps[] = {{2.0, -2.0}, {2.0, -2.0}, {0.5, -0.5}, {0.0, 0.0}};
    for (const auto& step : steps)
    {
        ChangeDistanceCmd command(Command::Targets(), step.distance);
        plane->handleEvent(command);
        EXPECT_NEAR(plane->getCenter()[2], z0 + nz * step.movedBy, 1e-9) << step.distance;
        EXPECT_EQ(plane->getOffset(), step.distance);
    }

    // The offset is back at 0 here, so the centre is at its start, and the flip must reverse the
    // normal without moving it.
    FlipCommand flip;
    plane->handleEvent(flip);
    EXPECT_EQ(plane->getNormal()[2], -nz);
    EXPECT_NEAR(plane->getCenter()[2], z0, 1e-9);
}

TEST(PlaneCompTest, CreatorPlacesACentredRectangleFromThreeOrFourPoints)
{
    // Four points: centre (p0 + p2) / 2, axes towards p3 and p0.
    std::unique_ptr<PlaneComp> square(
        createPlaneComp(brandel::CaseId(3), 8,
                        {Point3(-1, 1, 4), Point3(1, 1, 4), Point3(1, -1, 4), Point3(-1, -1, 4)}, 6.0, 4.0));
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->getName(), "Plane");
    EXPECT_TRUE(square->isA(9286));
    EXPECT_EQ(square->inputCount(), 1u);
    double bounds[6];
    square->getOutput()->GetBounds(bounds);
    EXPECT_NEAR(bounds[4], 4.0, 1e-9);
    EXPECT_NEAR(bounds[5], 4.0, 1e-9);
    // Minimum and maximum cancel out when the rectangle is centred on the origin, the middle of p0
    // and p2.
    EXPECT_NEAR(bounds[0] + bounds[1], 0.0, 1e-9);
    EXPECT_NEAR(bounds[2] + bounds[3], 0.0, 1e-9);
    // Width 6 along (-1, -1)/sqrt2, height 4 along (-1, 1)/sqrt2: the corners reach 5/sqrt2.
    EXPECT_NEAR(bounds[1], 5.0 / std::sqrt(2.0), 1e-9);

    // Three points: centre p0, axes towards p1 and p2.
    std::unique_ptr<PlaneComp> corner(createPlaneComp(
        brandel::CaseId(3), 8, {Point3(2, 0, 0), Point3(2, 1, 0), Point3(2, 0, 1)}, 2.0, 2.0));
    ASSERT_NE(corner, nullptr);
    EXPECT_NEAR(corner->getCenter()[0], 2.0, 1e-12);
    EXPECT_NEAR(corner->getCenter()[1], 0.0, 1e-12);
    // With axes along y and z the normal is along x, in either direction.
    EXPECT_NEAR(std::abs(corner->getNormal()[0]), 1.0, 1e-12);

    // Two points leave the second axis undefined, so the creator answers null.
    EXPECT_EQ(createPlaneComp(brandel::CaseId(3), 8, {Point3(0, 0, 0), Point3(1, 0, 0)}, 5.0, 5.0), nullptr);
    // Coincident or collinear points span no plane.
    for (const std::vector<Point3>& points :
         {std::vector<Point3>{Point3(0, 0, 0), Point3(0, 0, 0), Point3(0, 1, 0)},
          std::vector<Point3>{Point3(0, 0, 0), Point3(1, 0, 0), Point3(2, 0, 0)}})
        EXPECT_EQ(createPlaneComp(brandel::CaseId(3), 8, points, 5.0, 5.0), nullptr);
}

} // namespace
