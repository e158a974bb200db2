/*
 * Tests a triangle octree and the triangle-box overlap check with seeded random triangles and
 * hand-made edge cases. The octree tests build a tree over a mesh in the unit cube, then either
 * sample points on every triangle and look up the leaf holding each one, or walk all nodes to
 * check the splitting limits. The overlap tests compare against known answers and against sampled
 * points that lie inside the box.
 */
#include "kvtmesh/CreateTriangleOctree.h"

#include <algorithm>
#include <random>

#include <gtest/gtest.h>

#include "kvtmesh/TriangleBoxOverlap.h"

namespace
{

using Mesh = kvt::SimplexMesh<2, 3, float>;
using Tree = kvt::octree::Tree<std::vector<unsigned int>>;

// The leaf whose cell contains a unit-cube point, by descending through the children.
const Tree::NodeType& LeafAt(const Tree& i_tree, const Eigen::Vector3d& i_point, Eigen::Vector3d& o_origin,
                             double& o_side)
{
    const Tree::NodeType* node = &i_tree.GetRoot();
    o_origin = Eigen::Vector3d::Zero();
    o_side = 1.0;
    while (!node->IsLeaf())
    {
        o_side *= 0.5;
        unsigned v = 0;
        for (int axis = 0; axis < 3; ++axis)
        {
            // A point on the middle plane goes to the upper child. The bits for x, y and z are 1,
            // 2 and 4: from the root, (0.6, 0.2, 0.7) leads to child 5 with origin (0.5, 0, 0.5).
            if (i_point[axis] >= o_origin[axis] + o_side)
            {
                v |= 1u << axis;
                o_origin[axis] += o_side;
            }
        }
        node = &node->GetChildren()[v];
    }
    return *node;
}

// Centres from 0.05 to 0.95 with offsets up to 0.04 keep the vertices inside the unit cube, which
// LeafAt takes as the root cell. The fixed seed makes the sequence repeatable.
Mesh RandomTriangles(unsigned i_count, unsigned i_seed)
{
    std::mt19937 rng(i_seed);
    std::uniform_real_distribution<float> centre(0.05f, 0.95f);
    std::uniform_real_distribution<float> offset(-0.04f, 0.04f);
    Mesh mesh;
    for (unsigned t = 0; t < i_count; ++t)
    {
        const Eigen::Vector3f c(centre(rng), centre(rng), centre(rng));
        const unsigned a = mesh.AddVertex(c + Eigen::Vector3f(offset(rng), offset(rng), offset(rng)));
        const unsigned b = mesh.AddVertex(c + Eigen::Vector3f(offset(rng), offset(rng), offset(rng)));
        const unsigned d = mesh.AddVertex(c + Eigen::Vector3f(offset(rng), offset(rng), offset(rng)));
        mesh.AddTriangle(a, b, d);
    }
    // Triangles lying exactly in cell boundary planes and along cell edges.
    const unsigned p = mesh.AddVertex(Eigen::Vector3f(0.5f, 0.1f, 0.1f));
    const unsigned q = mesh.AddVertex(Eigen::Vector3f(0.5f, 0.9f, 0.2f));
    const unsigned r = mesh.AddVertex(Eigen::Vector3f(0.5f, 0.3f, 0.8f));
    mesh.AddTriangle(p, q, r);
    const unsigned s = mesh.AddVertex(Eigen::Vector3f(0.25f, 0.5f, 0.1f));
    const unsigned u = mesh.AddVertex(Eigen::Vector3f(0.25f, 0.5f, 0.9f));
    // Using s twice makes a triangle without area: a segment along the line x = 0.25, y = 0.5,
    // where four cells meet at each height.
    mesh.AddTriangle(s, u, s);
    return mesh;
}

TEST(CreateTriangleOctree, EveryLeafWhoseCellATriangleMeetsListsIt)
{
    const Mesh mesh = RandomTriangles(4000, 41);
    const kvt::AffineTransform<float> identity;
    const auto tree = kvt::CreateTriangleOctree(mesh, identity, 100, 8);
    // With 4002 triangles and a limit of 100 the root has to split; otherwise every lookup below
    // would end at the root and show nothing about the cells.
    EXPECT_FALSE(tree->GetRoot().IsLeaf());
    // Near 0.5 a step of 1e-9 would be rounded away in float, so the corners are converted to
    // double before sampling.
    const double nudge = 1e-9;
    for (unsigned t = 0; t < mesh.GetNumberOfTriangles(); ++t)
    {
        const auto& tri = mesh.GetTriangles()[t];
        const Eigen::Vector3d a = mesh.GetVertices()[tri[0]].cast<double>();
        const Eigen::Vector3d b = mesh.GetVertices()[tri[1]].cast<double>();
        const Eigen::Vector3d c = mesh.GetVertices()[tri[2]].cast<double>();
        for (int i = 0; i <= 12; ++i)
        {
            // Keeping i + j at 12 or less stays within the triangle and gives 91 points, corners
            // and edges included: i = 12, j = 0 is b.
            for (int j = 0; i + j <= 12; ++j)
            {
                const Eigen::Vector3d point = a + (i / 12.0) * (b - a) + (j / 12.0) * (c - a);
                // Also just below the point on every axis, so both cells of a boundary it lies on are
                // checked.
                for (unsigned shift = 0; shift < 8; ++shift)
                {
                    // Each bit of shift lowers one axis: shift 5 lowers x and z. A point at x =
                    // 0.5 is thus looked up in the cells on both sides of that plane.
                    const Eigen::Vector3d probe =
                        point - nudge * Eigen::Vector3d(shift & 1, (shift >> 1) & 1, (shift >> 2) & 1);
                    Eigen::Vector3d origin;
                    double side;
                    const auto& leaf = LeafAt(*tree, probe, origin, side);
                    const auto& list = leaf.GetData();
                    ASSERT_TRUE(std::find(list.begin(), list.end(), t) != list.end())
                        << "triangle " << t << " missing from the leaf at " << origin.transpose() << " side "
                        << side;
                }
            }
        }
    }
}

TEST(CreateTriangleOctree, LeavesStopAtTheTriangleCountOrTheDepth)
{
    const Mesh mesh = RandomTriangles(2000, 43);
    const auto tree = kvt::CreateTriangleOctree(mesh, kvt::AffineTransform<float>(), 20, 4);
    // A std::function lets the lambda call itself by name. It returns void, as the ASSERT macros
    // inside require.
    std::function<void(const Tree::NodeType&, unsigned)> check =
        [&](const Tree::NodeType& i_node, unsigned i_depth)
    {
        ASSERT_LE(i_depth, 4u);
        if (i_node.IsLeaf())
        {
            // A leaf at the depth limit may hold more than 20 triangles because it can't split
            // further, so only shallower leaves are held to the count.
            if (i_depth < 4)
            {
                EXPECT_LE(i_node.GetData().size(), 20u);
            }
            return;
        }
        // Inner nodes must keep no triangles of their own; the lists belong to the leaves.
        EXPECT_TRUE(i_node.GetData().empty());
        for (const auto& child : i_node.GetChildren())
            check(child, i_depth + 1);
    };
    check(tree->GetRoot(), 0);
}

TEST(TriangleBoxOverlap, SeparatingAxesAndTouchingCases)
{
    const Eigen::Vector3d centre(0.5, 0.5, 0.5), half(0.5, 0.5, 0.5);
    using V = Eigen::Vector3d;
    struct Case
    {
        const char* name;
        V a, b, c;
        bool meets;
    };
    // The box is the unit cube. The two corner cases differ in their planes: x + y + z = 3.2
    // misses the corner (1, 1, 1), whose sum is 3, while 2.8 cuts it off. In both, the coordinate
    // ranges overlap the box on every axis, so the box axes alone can't tell them apart.
    const Case cases[] = {
        {"inside", {0.2, 0.2, 0.2}, {0.8, 0.2, 0.2}, {0.2, 0.8, 0.2}, true},
        {"larger than the box, cutting it", {-5, -5, 0.5}, {5, -5, 0.5}, {0, 5, 0.5}, true},
        {"touching a face", {1, 0.2, 0.2}, {1, 0.8, 0.2}, {1, 0.2, 0.8}, true},
        {"beyond a face", {1.01, 0.2, 0.2}, {1.01, 0.8, 0.2}, {1.01, 0.2, 0.8}, false},
        {"beyond a corner, separated by its plane only",
         {1.6, 0.8, 0.8},
         {0.8, 1.6, 0.8},
         {0.8, 0.8, 1.6},
         false},
        {"cutting a corner off", {1.2, 0.8, 0.8}, {0.8, 1.2, 0.8}, {0.8, 0.8, 1.2}, true},
        {"degenerate segment through the box", {-1, 0.5, 0.5}, {2, 0.5, 0.5}, {2, 0.5, 0.5}, true},
        {"degenerate segment beside the box", {-1, 1.5, 0.5}, {2, 1.5, 0.5}, {2, 1.5, 0.5}, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(kvt::detail::TriangleOverlapsBox(centre, half, c.a, c.b, c.c), c.meets) << c.name;
    }
}

TEST(TriangleBoxOverlap, TriangleWithAPointInsideTheBoxAlwaysMeetsIt)
{
    std::mt19937 rng(47);
    // Corners from -1 to 2 reach beyond the unit cube on both sides, so many triangles are only
    // partly inside.
    std::uniform_real_distribution<double> u(-1, 2);
    const Eigen::Vector3d centre(0.5, 0.5, 0.5), half(0.5, 0.5, 0.5);
    int inside = 0;
    for (int trial = 0; trial < 20000; ++trial)
    {
        const Eigen::Vector3d a(u(rng), u(rng), u(rng)), b(u(rng), u(rng), u(rng)), c(u(rng), u(rng), u(rng));
        bool any_inside = false;
        for (int i = 0; i <= 20 && !any_inside; ++i)
        {
            for (int j = 0; i + j <= 20 && !any_inside; ++j)
            {
                // Steps of 1/20 give up to 231 sample points per triangle; the search stops at the
                // first one inside.
                const Eigen::Vector3d p = a + (i / 20.0) * (b - a) + (j / 20.0) * (c - a);
                any_inside = (p.array() >= 0.0).all() && (p.array() <= 1.0).all();
            }
        }
        // The check goes one way only: a triangle may meet the box between the samples, so finding
        // no point inside proves nothing and the trial is skipped.
        if (any_inside)
        {
            ++inside;
            ASSERT_TRUE(kvt::detail::TriangleOverlapsBox(centre, half, a, b, c)) << trial;
        }
    }
    // Guards against a pass in which hardly any trial reached the assertion.
    EXPECT_GT(inside, 1000);
}

} // namespace
