/*
 * Checks normals, storage and ordering of small meshes against values known from geometry. The
 * cube tests share one builder: its winding decides which way the triangle normals must point, and
 * those normals are then fed into the angle-weighted vertex normals. The other tests build their
 * own minimal data for degenerate input, appending and moving, layers of bool, and the order of
 * polyline positions.
 */
#include "kvtmesh/MeshNormals.h"

#include <gtest/gtest.h>

#include "kvtmesh/SimplexMesh.h"

namespace
{

using Mesh = kvt::SimplexMesh<2, 3, float>;

// Unit cube with triangles counter-clockwise seen from outside.
Mesh MakeCube()
{
    Mesh mesh;
    for (int v = 0; v < 8; ++v)
    {
        // The three low bits of the index are the x, y and z coordinates, so vertex 5 (binary 101)
        // lies at (1, 0, 1).
        mesh.AddVertex(Eigen::Vector3f(float(v & 1), float((v >> 1) & 1), float((v >> 2) & 1)));
    }
    // The order inside a quad fixes the direction of its normal: 0, 2, 3 on the z = 0 face runs
    // (0,0,0), (0,1,0), (1,1,0), whose cross product points to -z, out of the cube.
    const unsigned quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                  {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& q : quads)
    {
        mesh.AddTriangle(q[0], q[1], q[2]);
        mesh.AddTriangle(q[0], q[2], q[3]);
    }
    return mesh;
}

TEST(MeshNormals, TriangleNormalsPointOutOfCounterClockwiseCube)
{
    const Mesh mesh = MakeCube();
    const auto normals = kvt::CalculateTriangleNormals(mesh);
    ASSERT_EQ(normals.size(), mesh.GetNumberOfTriangles());
    const Eigen::Vector3f centre(0.5f, 0.5f, 0.5f);
    for (std::size_t t = 0; t < normals.size(); ++t)
    {
        const auto& tri = mesh.GetTriangles()[t];
        const Eigen::Vector3f mid =
            (mesh.GetVertices()[tri[0]] + mesh.GetVertices()[tri[1]] + mesh.GetVertices()[tri[2]]) / 3;
        EXPECT_NEAR(normals[t].norm(), 1.0f, 1e-6f);
        // The cube is convex, so an outward normal makes an acute angle with the line from the
        // centre to the triangle's midpoint. Swapping two indices in a quad would turn the sign.
        EXPECT_GT(normals[t].dot(mid - centre), 0.0f) << "triangle " << t;
    }
}

TEST(MeshNormals, AngleWeightedCornerNormalIsTheCubeDiagonal)
{
    const Mesh mesh = MakeCube();
    const auto vertex_normals = kvt::CalculateAngleWeightedNormals(mesh, kvt::CalculateTriangleNormals(mesh));
    ASSERT_EQ(vertex_normals.size(), 8u);
    for (int v = 0; v < 8; ++v)
    {
        // At a corner each of the three faces contributes 90 degrees in total, whether its
        // diagonal splits that corner or not. The faces thus weigh the same and the sum points
        // along corner minus centre.
        const Eigen::Vector3f expected =
            Eigen::Vector3f(float(v & 1) - 0.5f, float((v >> 1) & 1) - 0.5f, float((v >> 2) & 1) - 0.5f)
                .normalized();
        EXPECT_LT((vertex_normals[v] - expected).norm(), 1e-5f) << "vertex " << v;
    }
}

TEST(MeshNormals, DegenerateTriangleAndUnusedVertexGetZeroNormals)
{
    Mesh mesh;
    mesh.AddVertex(Eigen::Vector3f(0, 0, 0));
    mesh.AddVertex(Eigen::Vector3f(1, 0, 0));
    mesh.AddVertex(Eigen::Vector3f(2, 0, 0));
    mesh.AddVertex(Eigen::Vector3f(5, 5, 5));
    // The three points are collinear, so the area is zero and there is no direction to normalise.
    // Vertex 3 belongs to no triangle. Both cases must give exact zeros; a NaN would fail the
    // comparison.
    mesh.AddTriangle(0, 1, 2);
    const auto normals = kvt::CalculateTriangleNormals(mesh);
    EXPECT_EQ(normals[0], Eigen::Vector3f::Zero());
    const auto vertex_normals = kvt::CalculateAngleWeightedNormals(mesh, normals);
    for (int v = 0; v < 4; ++v)
    {
        EXPECT_EQ(vertex_normals[v], Eigen::Vector3f::Zero());
    }
}

TEST(SimplexMesh, AppendedElementsGetThePreviousCountAndMoveEmptiesTheSource)
{
    Mesh mesh;
    EXPECT_EQ(mesh.AddVertex(Eigen::Vector3f(0, 0, 0)), 0u);
    EXPECT_EQ(mesh.AddVertex(Eigen::Vector3f(1, 0, 0)), 1u);
    EXPECT_EQ(mesh.AddVertex(Eigen::Vector3f(0, 1, 0)), 2u);
    EXPECT_EQ(mesh.AddTriangle(0, 1, 2), 0u);
    // The same three vertices in opposite winding count as a second triangle, not as a duplicate.
    EXPECT_EQ(mesh.AddTriangle(0, 2, 1), 1u);
    Mesh moved(std::move(mesh));
    EXPECT_EQ(moved.GetNumberOfVertices(), 3u);
    EXPECT_EQ(moved.GetNumberOfTriangles(), 2u);
    // Reading the source after the move is deliberate: its counts must drop to zero together with
    // its contents.
    EXPECT_EQ(mesh.GetNumberOfVertices(), 0u);
    EXPECT_EQ(mesh.GetNumberOfTriangles(), 0u);
}

TEST(MeshDenseLayer, BoolLayerHoldsAddressableElements)
{
    kvt::MeshDenseLayer<bool> flags(4, false);
    // Binding a bool& needs real bool elements; the packed std::vector<bool> could not supply one.
    bool& second = flags[1];
    second = true;
    EXPECT_TRUE(flags[1]);
    EXPECT_EQ(static_cast<const kvt::MeshLayer&>(flags).GetNumberOfElements(), 4u);
}

} // namespace

#include "kvtmesh/PolylineIndex.h"

namespace
{

TEST(PolylineIndex, OrdersBySegmentThenPosition)
{
    const kvt::PolylineIndex a(1, 0.75), b(2, 0.0), c(2, 0.5);
    // The segment decides first: position 0.75 on segment 1 comes before position 0.0 on segment
    // 2.
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(b < c);
    EXPECT_FALSE(c < a);
    EXPECT_FALSE(a < a);
    EXPECT_EQ(c.GetSegmentIndex(), 2u);
    EXPECT_EQ(c.GetPositionInsideSegment(), 0.5);
}

} // namespace
