#include "geometry/mesh/TriangleMesh.h"

#include "LogCapture.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/vocabulary/BoundingBox.h"
#include "geometry/vocabulary/Line.h"
#include "geometry/vocabulary/PointMatrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using KTV::Point3;
using KTV::TriangleMesh;

namespace
{

class MeshLog : public ::testing::Test
{
protected:
    std::vector<std::string> lines() const { return capture.lines(); }
    KTV::test::LogCapture capture{"morvane.math.trianglemesh"};
};

// Closed unit cube, outward winding, 12 triangles.
TriangleMesh unitCube()
{
    TriangleMesh mesh;
    for (int i = 0; i < 8; ++i)
        mesh.addVertex(Point3(i & 1, (i >> 1) & 1, (i >> 2) & 1));
    const int faces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                              {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
    for (const auto& f : faces)
        mesh.addTriangle(f[0], f[1], f[2]);
    return mesh;
}

std::vector<int> indicesOf(const TriangleMesh& mesh)
{
    return mesh.indexList();
}

} // namespace

TEST(TriangleMesh, DefaultMeshAcceptsEveryTriangle)
{
    TriangleMesh mesh;
    mesh.addVertex(Point3(0, 0, 0));
    mesh.addTriangle(0, 0, 0);
    mesh.addTriangle(5, -1, 99);
    EXPECT_EQ(mesh.getNumberOfTriangles(), 2);
    int a, b, c;
    mesh.getTriangle(1, a, b, c);
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, -1);
    EXPECT_EQ(c, 99);
}

TEST_F(MeshLog, OrientationCheckDropsUpwardAndDegenerateTriangles)
{
    TriangleMesh mesh;
    mesh.addVertex(Point3(0, 0, 0));
    mesh.addVertex(Point3(1, 0, 0));
    mesh.addVertex(Point3(0, 0, 1));
    mesh.addVertex(Point3(2, 0, 0));
    mesh.checkOrientation = true;
    mesh.addTriangle(0, 1, 2); // (1,0,0) x (0,0,1) = (0,-1,0): passes
    mesh.addTriangle(0, 2, 1); // normal +y: dropped with an error
    mesh.addTriangle(0, 1, 3); // degenerate: dropped silently
    EXPECT_EQ(indicesOf(mesh), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(lines(),
              (std::vector<std::string>{"ERROR TriangleMesh::addTriangle() INVALID TRIANGLE ORIENTATION"}));
}

TEST_F(MeshLog, SizeCheckWarnsButKeepsTheTriangle)
{
    TriangleMesh mesh;
    mesh.addVertex(Point3(0, 0, 0));
    mesh.addVertex(Point3(3, 0, 0));
    mesh.addVertex(Point3(0, 1, 0));
    mesh.checkSize = true;
    mesh.maxEdgeLength = 3.0;
    mesh.addTriangle(0, 1, 2); // hypotenuse sqrt(10) > 3
    EXPECT_EQ(mesh.getNumberOfTriangles(), 1);
    EXPECT_EQ(lines(), (std::vector<std::string>{"WARN TraingleMesh.addTriangle() : size check failed"}));
    mesh.acceptTriangles = false;
    mesh.addTriangle(0, 1, 2);
    EXPECT_EQ(mesh.getNumberOfTriangles(), 1);
}

TEST(TriangleMesh, BoundsOfAnEmptyMeshAreReportedAsMissing)
{
    TriangleMesh mesh;
    KTV::BoundingBox box;
    EXPECT_EQ(mesh.getBounds(box, nullptr, nullptr, 0), -1);
    EXPECT_EQ(box.minX, 1e6);
    EXPECT_EQ(box.maxZ, -1e6);
}

TEST(TriangleMesh, BoundsOfOneVertex)
{
    TriangleMesh mesh;
    mesh.addVertex(Point3(1, 2, 3));
    KTV::BoundingBox box;
    double radius = 0, extent = -1;
    for (int axis = 0; axis < 3; ++axis)
    {
        EXPECT_EQ(mesh.getBounds(box, &radius, &extent, axis), 0);
        EXPECT_EQ(extent, 0.0);
    }
    mesh.getBounds(box, &radius, &extent, 0);
    EXPECT_DOUBLE_EQ(radius, std::sqrt(13.0));
    EXPECT_EQ(box.minX, 1);
    EXPECT_EQ(box.minY, 2);
    EXPECT_EQ(box.minZ, 3);
    EXPECT_EQ(box.maxX, 1);
    EXPECT_EQ(box.maxY, 2);
    EXPECT_EQ(box.maxZ, 3);
}

TEST(TriangleMesh, BoundsHoldForCoordinatesBeyondAMillion)
{
    const struct
    {
        Point3 a, b;
    } cases[] = {{Point3(2e6, 3e6, 4e6), Point3(2.5e6, 3.5e6, 5e6)},
                 {Point3(-2e6, -3e6, -4e6), Point3(-2.5e6, -3.5e6, -5e6)},
                 {Point3(-2e6, 0, 7), Point3(3e6, 1, 8)}};
    for (const auto& c : cases)
    {
        TriangleMesh mesh;
        mesh.addVertex(c.a);
        mesh.addVertex(c.b);
        KTV::BoundingBox box;
        double extent = 0;
        ASSERT_EQ(mesh.getBounds(box, nullptr, &extent, 2), 0);
        EXPECT_EQ(box.minX, std::min(c.a.x, c.b.x));
        EXPECT_EQ(box.maxX, std::max(c.a.x, c.b.x));
        EXPECT_EQ(box.minY, std::min(c.a.y, c.b.y));
        EXPECT_EQ(box.maxY, std::max(c.a.y, c.b.y));
        EXPECT_EQ(extent, std::fabs(c.a.z - c.b.z));
        EXPECT_EQ(KTV::getAbsExtent(mesh, 0), std::max(std::fabs(c.a.x), std::fabs(c.b.x)));
    }
}

TEST_F(MeshLog, CopyLeavesDataComponentsBehind)
{
    TriangleMesh mesh;
    mesh.addVertex(Point3(0, 0, 0));
    mesh.addVertexData({4.0});
    TriangleMesh copy(mesh);
    EXPECT_EQ(copy.getNumberOfVertices(), 1);
    std::vector<double> out = {7.0};
    copy.getVertexData(0, out);
    EXPECT_EQ(out, std::vector<double>{7.0});
    EXPECT_EQ(lines(), (std::vector<std::string>{"WARN TriangleMesh::getVertexData() invalid comp"}));
}

TEST_F(MeshLog, VertexDataAccessChecksComponentAndIndex)
{
    TriangleMesh mesh;
    mesh.setVertexData(1, {1.0});
    mesh.setVertexData(0, {1.0, 2.0});
    mesh.addVertexData();
    mesh.addVertexDataValue(1, 5.0);
    mesh.addVertexDataValue(-1, 5.0);
    EXPECT_EQ(mesh.getVertexDataValue(0, 1), 2.0);
    EXPECT_EQ(mesh.getVertexDataValue(1, 0), 5.0);
    EXPECT_EQ(mesh.getVertexDataValue(2, 0), 0.0);
    EXPECT_EQ(mesh.getVertexDataValue(0, -1), 0.0);
    EXPECT_EQ(mesh.getNumberOfVertexData(), 2);
    EXPECT_EQ(lines(), (std::vector<std::string>{"WARN TriangleMesh::setVertexData() invalid comp",
                                                 "WARN TriangleMesh::addVertexDataValue() invalid comp",
                                                 "WARN TriangleMesh::getVertexDataValue() invalid comp",
                                                 "WARN TriangleMesh::getVertexDataValue() invalid index"}));
}

TEST(TriangleMesh, BorrowedVerticesChangeTheLendersListUntilMergeOrClear)
{
    std::vector<Point3> lent = {Point3(0, 0, 0), Point3(1, 0, 0)};
    TriangleMesh mesh;
    mesh.shareVertices(nullptr);
    EXPECT_FALSE(mesh.hasSharedVertices());
    mesh.shareVertices(&lent);
    mesh.addVertex(Point3(0, 1, 0));
    mesh.setVertex(0, Point3(5, 5, 5));
    EXPECT_EQ(lent.size(), 3u);
    EXPECT_EQ(lent[0].x, 5.0);

    mesh.acceptTriangles = false;
    TriangleMesh other;
    other.addVertex(Point3(9, 9, 9));
    mesh.merge(other);
    EXPECT_FALSE(mesh.hasSharedVertices());
    EXPECT_TRUE(mesh.acceptTriangles) << "switches reset";
    EXPECT_EQ(mesh.getNumberOfVertices(), 1) << "borrowed content is not kept";
    EXPECT_EQ(lent.size(), 3u);

    mesh.shareVertices(&lent);
    mesh.clear();
    EXPECT_EQ(mesh.getNumberOfVertices(), 0);
    EXPECT_EQ(lent.size(), 3u) << "a borrowed list is released, not freed";

    mesh.shareVertices(&lent);
    mesh = other;
    EXPECT_EQ(lent.size(), 3u);
    EXPECT_EQ(mesh.getNumberOfVertices(), 1);
}

TEST(TriangleMesh, AppendShiftsIndicesAndAddMeshHonoursTheSwitches)
{
    TriangleMesh a = unitCube();
    TriangleMesh b = unitCube();
    a.append(b);
    EXPECT_EQ(a.getNumberOfVertices(), 16);
    EXPECT_EQ(a.getNumberOfTriangles(), 24);
    int x, y, z;
    a.getTriangle(12, x, y, z);
    EXPECT_EQ(x, 8);
    EXPECT_EQ(y, 10);
    EXPECT_EQ(z, 9);

    TriangleMesh c;
    c.acceptTriangles = false;
    c.addMesh(b);
    EXPECT_EQ(c.getNumberOfVertices(), 8);
    EXPECT_EQ(c.getNumberOfTriangles(), 0);
}

TEST(TriangleMesh, TransformMovesEveryVertex)
{
    TriangleMesh mesh = unitCube();
    KTV::Transformer t;
    t.m[0] = t.m[5] = t.m[10] = t.m[15] = 1.0;
    t.m[3] = 1.0;
    t.m[11] = -2.0;
    mesh.transform(t);
    EXPECT_EQ(mesh.getVertex(7).x, 2.0);
    EXPECT_EQ(mesh.getVertex(7).z, -1.0);
}

TEST(TriangleMesh, SegmentThroughACubeGivesEntryAndExit)
{
    const TriangleMesh cube = unitCube();
    const KTV::Line line(KTV::Vector3(3, 0, 0), Point3(-1, 0.3, 0.6));
    std::vector<Point3> hits;
    EXPECT_EQ(cube.intersect(line, hits), 2);
    Point3 first, last;
    ASSERT_EQ(cube.intersectExtremes(line, first, last), 0);
    EXPECT_NEAR(first.x, 0.0, 1e-12);
    EXPECT_NEAR(last.x, 1.0, 1e-12);

    // Reversed direction: entry and exit swap.
    const KTV::Line back(KTV::Vector3(-3, 0, 0), Point3(2, 0.3, 0.6));
    ASSERT_EQ(cube.intersectExtremes(back, first, last), 0);
    EXPECT_NEAR(first.x, 1.0, 1e-12);
    EXPECT_NEAR(last.x, 0.0, 1e-12);

    // Too short to reach the cube.
    const KTV::Line shortLine(KTV::Vector3(0.5, 0, 0), Point3(-1, 0.3, 0.6));
    Point3 keep(7, 7, 7), keep2(8, 8, 8);
    EXPECT_EQ(cube.intersectExtremes(shortLine, keep, keep2), -1);
    EXPECT_EQ(keep.x, 7.0);
    EXPECT_EQ(keep2.x, 8.0);
}

TEST(TriangleMesh, GridOfTwoByTwoGivesTwoTrianglesAndTwoMoreWhenRowsClose)
{
    KTV::PointMatrix grid(2, 2);
    grid.getPoint(0, 0) = Point3(0, 0, 0);
    grid.getPoint(0, 1) = Point3(1, 0, 0);
    grid.getPoint(1, 0) = Point3(0, 1, 0);
    grid.getPoint(1, 1) = Point3(1, 1, 0);
    TriangleMesh open;
    EXPECT_EQ(KTV::gridToTriangleMesh(grid, open, false), 0);
    EXPECT_EQ(open.getNumberOfVertices(), 4);
    EXPECT_EQ(indicesOf(open), (std::vector<int>{2, 3, 0, 0, 3, 1}));
    TriangleMesh closed;
    KTV::gridToTriangleMesh(grid, closed, true);
    EXPECT_EQ(indicesOf(closed), (std::vector<int>{2, 3, 0, 0, 3, 1, 0, 1, 2, 2, 1, 3}));

    TriangleMesh both;
    EXPECT_EQ(KTV::gridsToTriangleMesh({grid, grid}, both), 0);
    EXPECT_EQ(both.getNumberOfVertices(), 8);
    EXPECT_EQ(both.getNumberOfTriangles(), 4);
    int a, b, c;
    both.getTriangle(2, a, b, c);
    EXPECT_EQ(a, 6);
}

TEST(TriangleMeshByteSize, CountsOwnedListsAndNotABorrowedVertexList)
{
    std::vector<Point3> shared(10000, Point3(1, 2, 3));
    TriangleMesh owner;
    owner.setVertices(shared);
    TriangleMesh borrower;
    borrower.shareVertices(&shared);
    EXPECT_GE(owner.byteSize(), shared.size() * sizeof(Point3));
    EXPECT_LT(borrower.byteSize(), shared.size() * sizeof(Point3) / 10);
    // Data components are the mesh's own.
    borrower.addVertexData(std::vector<double>(shared.size(), 0.5));
    EXPECT_GE(borrower.byteSize(), shared.size() * sizeof(double));
}
