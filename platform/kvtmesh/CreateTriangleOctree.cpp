/*
 * Builds the octree from the top down. The vertices are mapped into the unit cube once, the
 * triangles that meet the cube form the root's list, and each split filters a node's list into its
 * eight children. The same overlap test decides at every level. The builder only refers to the
 * mapped vertices and the mesh's triangles, so both must outlive it.
 */
#include "kvtmesh/CreateTriangleOctree.h"

#include <array>

#include "kvtmesh/TriangleBoxOverlap.h"

namespace kvt
{

namespace
{

// Cells are widened by this much (unit-cube lengths) so that rounding in the single-precision mapping of
// vertices or query points never drops a triangle from a cell it touches.
constexpr double g_cell_margin = 1e-5;

using Tree = octree::Tree<std::vector<unsigned int>>;
using Node = Tree::NodeType;

struct Builder
{
    const std::vector<Eigen::Vector3d>& vertices;
    const SimplexMesh<2, 3, float>::TriangleLayer& triangles;
    unsigned int maximum_per_leaf;
    unsigned int maximum_depth;

    // The overlap test takes a centre and half extents: origin 0 and side 0.5 give centre 0.25 and
    // half extent 0.25001 on each axis. The margin is absolute and does not shrink with the cells.
    bool Meets(unsigned int i_triangle, const Eigen::Vector3d& i_origin, double i_side) const
    {
        const auto& t = triangles[i_triangle];
        const Eigen::Vector3d half = Eigen::Vector3d::Constant(0.5 * i_side + g_cell_margin);
        return detail::TriangleOverlapsBox(i_origin + Eigen::Vector3d::Constant(0.5 * i_side), half,
                                           vertices[t[0]], vertices[t[1]], vertices[t[2]]);
    }

    void Refine(Node& io_node, const Eigen::Vector3d& i_origin, double i_side, unsigned int i_depth) const
    {
        // A list of exactly the maximum size stays a leaf. The depth limit is what ends the
        // recursion when too many triangles share a vertex, because a cell around that point keeps
        // them all however small it gets.
        if (io_node.GetData().size() <= maximum_per_leaf || i_depth >= maximum_depth)
        {
            return;
        }
        const double half = 0.5 * i_side;
        std::array<std::vector<unsigned int>, 8> children;
        for (unsigned v = 0; v < 8; ++v)
        {
            // Bits 0, 1 and 2 of v pick the upper half in x, y and z, so v = 5 gives the offset
            // (half, 0, half). The descent below must use the same numbering.
            const Eigen::Vector3d origin =
                i_origin + half * Eigen::Vector3d(v & 1, (v >> 1) & 1, (v >> 2) & 1);
            for (unsigned int t : io_node.GetData())
            {
                if (Meets(t, origin, half))
                {
                    children[v].push_back(t);
                }
            }
        }
        // Emptied only after all eight children have been filtered from it, and released before
        // the recursion goes deeper.
        io_node.GetData().clear();
        io_node.GetData().shrink_to_fit();
        io_node.Subdivide(std::move(children));
        for (unsigned v = 0; v < 8; ++v)
        {
            const Eigen::Vector3d origin =
                i_origin + half * Eigen::Vector3d(v & 1, (v >> 1) & 1, (v >> 2) & 1);
            Refine(io_node.GetChildren()[v], origin, half, i_depth + 1);
        }
    }
};

} // namespace

std::unique_ptr<octree::Tree<std::vector<unsigned int>>>
CreateTriangleOctree(const SimplexMesh<2, 3, float>& i_mesh, const AffineTransform<float>& i_transform,
                     unsigned int i_maximum_triangles_per_leaf, unsigned int i_maximum_depth)
{
    std::vector<Eigen::Vector3d> vertices;
    vertices.reserve(i_mesh.GetNumberOfVertices());
    for (const auto& vertex : i_mesh.GetVertices())
    {
        vertices.push_back(i_transform.TransformPoint(vertex).cast<double>());
    }
    const Builder builder{vertices, i_mesh.GetTriangles(), i_maximum_triangles_per_leaf, i_maximum_depth};
    std::vector<unsigned int> root;
    for (unsigned int t = 0; t < i_mesh.GetNumberOfTriangles(); ++t)
    {
        // A triangle rejected here cannot reappear further down, since children choose only from
        // their parent's list.
        if (builder.Meets(t, Eigen::Vector3d::Zero(), 1.0))
        {
            root.push_back(t);
        }
    }
    auto tree = std::make_unique<Tree>(std::move(root));
    builder.Refine(tree->GetRoot(), Eigen::Vector3d::Zero(), 1.0, 0);
    return tree;
}

} // namespace kvt
