/*
 * Checks which triangles are reported across a given triangle edge. Edge e of a triangle runs from
 * its corner e to the next one, the last edge returning to corner 0. A layer is built from a
 * finished mesh and queried through a helper that copies the returned range into a vector for
 * comparison.
 */
#include "kvtmesh/TriangleEdgeLayerNeighbors.h"

#include <vector>

#include <gtest/gtest.h>

namespace
{

using Mesh = kvt::SimplexMesh<2, 3, float>;

std::vector<unsigned> NeighborsOf(const kvt::TriangleEdgeLayerNeighbors& i_layer, unsigned i_triangle,
                                  unsigned i_edge)
{
    const auto range = i_layer.GetNeighbors({i_triangle, kvt::Subsimplex<2, 1>::FromIndex(i_edge)});
    return std::vector<unsigned>(range.begin(), range.end());
}

TEST(TriangleEdgeLayerNeighbors, QuadDiagonalIsSharedAndOuterEdgesAreBoundary)
{
    Mesh mesh;
    for (int i = 0; i < 4; ++i)
        mesh.AddVertex(Eigen::Vector3f(float(i & 1), float(i >> 1), 0));
    mesh.AddTriangle(0, 1, 3); // edges (0,1) (1,3) (3,0)
    mesh.AddTriangle(0, 3, 2); // edges (0,3) (3,2) (2,0)
    const kvt::TriangleEdgeLayerNeighbors layer(mesh);
    // The diagonal is (3,0) in triangle 0 and (0,3) in triangle 1, so edges must match regardless
    // of direction and of their index in the triangle.
    EXPECT_EQ(NeighborsOf(layer, 0, 2), std::vector<unsigned>{1});
    EXPECT_EQ(NeighborsOf(layer, 1, 0), std::vector<unsigned>{0});
    for (auto [t, e] : {std::pair{0u, 0u}, {0u, 1u}, {1u, 1u}, {1u, 2u}})
    {
        EXPECT_TRUE(NeighborsOf(layer, t, e).empty()) << t << "," << e;
    }
}

TEST(TriangleEdgeLayerNeighbors, NonManifoldEdgeListsEveryOtherTriangle)
{
    Mesh mesh;
    mesh.AddVertex(Eigen::Vector3f(0, 0, 0));
    mesh.AddVertex(Eigen::Vector3f(1, 0, 0));
    mesh.AddVertex(Eigen::Vector3f(0, 1, 0));
    mesh.AddVertex(Eigen::Vector3f(0, -1, 0));
    mesh.AddVertex(Eigen::Vector3f(0, 0, 1));
    mesh.AddTriangle(0, 1, 2);
    // This triangle runs along the shared edge from 1 to 0, the other two from 0 to 1; all three
    // still count as neighbours.
    mesh.AddTriangle(1, 0, 3);
    mesh.AddTriangle(0, 1, 4);
    const kvt::TriangleEdgeLayerNeighbors layer(mesh);
    // The triangle asked about is left out, and the others come in ascending order.
    EXPECT_EQ(NeighborsOf(layer, 0, 0), (std::vector<unsigned>{1, 2}));
    EXPECT_EQ(NeighborsOf(layer, 1, 0), (std::vector<unsigned>{0, 2}));
    EXPECT_EQ(NeighborsOf(layer, 2, 0), (std::vector<unsigned>{0, 1}));
    // The mesh has triangles 0 to 2, so 3 is the first index out of range.
    EXPECT_THROW(layer.GetNeighbors({3, kvt::Subsimplex<2, 1>::Edge01()}), std::out_of_range);
}

} // namespace
