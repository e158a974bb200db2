/*
 * Tests the octree over triangle meshes, grids and bare point sets: how it is built, what its
 * queries answer and how its cache file is written and read. The query tests hold the tree's
 * answers against plain loops over all triangles or vertices, on meshes made from fixed seeds so
 * that a failure repeats. The file tests save a tree, then load it back whole, cut or altered, and
 * compare trees, answers and the messages printed. Helpers for brute-force search, tree
 * comparison, byte editing and temporary folders come first and are shared by the later tests.
 */
#include "geometry/octree/Octree.h"

#include "MeshFixtures.h"
#include "geometry/vocabulary/PointMatrix.h"
#include "geometry/vocabulary/Triangle.h"
#include "geometry/vocabulary/VectorTriple.h"
#include "services/Config.h"
#include "services/tests/KillDuringSaves.h"

#include <gtest/gtest.h>
#include <tbb/parallel_invoke.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using KTV::IndexTriple;
using KTV::Octree;
using KTV::OctreeNode;
using KTV::Point3;
using KTV::Vector3;
using KTV::test::FixtureMesh;

namespace
{

// ---- helpers -------------------------------------------------------------------------------

struct BruteHit
{
    bool found = false;
    // Means something only when found is true; a miss leaves 0.0 here, which a real hit can also
    // have.
    double distance = 0.0;
    int triangle = -1;
    // The nearest distance of any other triangle hit.
    double runnerUp = std::numeric_limits<double>::infinity();
};

// Every triangle tested with the octree's own hit rule, forward from o along the unit d.
BruteHit bruteRay(const Octree& tree, const double* o, const double* d)
{
    // Goes through the triangles in index order and replaces the best only when strictly nearer,
    // so among equal distances the lowest index stays.
    BruteHit best;
    for (int t = 0; t < tree.getTriangleCount(); ++t)
    {
        int a, b, c;
        tree.getTriangle(t, a, b, c);
        const Point3 pa = tree.getPoint(a), pb = tree.getPoint(b), pc = tree.getPoint(c);
        const double p0[3] = {pa.x, pa.y, pa.z}, p1[3] = {pb.x, pb.y, pb.z}, p2[3] = {pc.x, pc.y, pc.z};
        const Vector3 n = tree.getNormal(t);
        // The signed height of the origin above the triangle's plane. It is a true distance
        // because the stored normal has unit length, or zero length for a flat triangle.
        const double side = n.x * (o[0] - p0[0]) + n.y * (o[1] - p0[1]) + n.z * (o[2] - p0[2]);
        double distance;
        // An origin within 1e-7 of the plane and inside the triangle is a hit at distance zero,
        // whatever the direction. The length check matters: a flat triangle has a zero normal, so
        // its side is zero for any origin.
        if (n.length() > 0 && std::fabs(side) < 1e-7 && KTV::pointInTriangle(o, p0, p1, p2))
            distance = 0.0;
        else
        {
            // The cosine between ray and normal. Below 0.0001 the ray runs almost along the plane
            // and the division that follows would blow up; flat triangles, with a zero normal,
            // drop out here too.
            const double e = n.x * d[0] + n.y * d[1] + n.z * d[2];
            if (std::fabs(e) < 0.0001)
                continue;
            // Solves side + s * e = 0. With the origin 2 above the plane and e = -0.5, s is 4; a
            // negative s means that the plane lies behind the origin.
            const double s = -side / e;
            if (s < 0)
                continue;
            const double p[3] = {o[0] + s * d[0], o[1] + s * d[1], o[2] + s * d[2]};
            if (!KTV::pointInTriangle(p, p0, p1, p2))
                continue;
            // Measured from the computed hit point rather than taken from s. One test below
            // compares distances for exact equality, so a change of formula here could break it by
            // a rounding step.
            distance = std::sqrt((p[0] - o[0]) * (p[0] - o[0]) + (p[1] - o[1]) * (p[1] - o[1]) +
                                 (p[2] - o[2]) * (p[2] - o[2]));
        }
        // When a nearer hit arrives the old best becomes the runner-up. Distances 5, 3, 4 give
        // best 3 with runner-up first 5 and then 4; a tie leaves the runner-up equal to the best,
        // which marks the triangle as not unique.
        if (!best.found || distance < best.distance)
        {
            if (best.found)
                best.runnerUp = best.distance;
            best.found = true;
            best.distance = distance;
            best.triangle = t;
        }
        else
            best.runnerUp = std::min(best.runnerUp, distance);
    }
    return best;
}

BruteHit bruteRay(const Octree& tree, const Point3& o, const Vector3& d)
{
    const double od[3] = {o.x, o.y, o.z}, dd[3] = {d.x, d.y, d.z};
    return bruteRay(tree, od, dd);
}

// The octree's nearest hit forward from o along d.
struct CastAnswer
{
    bool found = false;
    double distance = -1;
    int triangle = -1;
};

// Wraps the ray query with the settings most tests want: the first false keeps to hits ahead of
// the origin and the second asks for the nearest, not the farthest.
CastAnswer castForward(const Octree& tree, const Point3& o, const Vector3& d)
{
    CastAnswer answer;
    Point3 hit;
    bool behind = false;
    answer.found = tree.intersectRay(o, d, hit, answer.distance, answer.triangle, false, behind, false,
                                     Octree::emptyBound);
    return answer;
}

// The reference for the nearest-vertex queries: a plain minimum over the mesh's own vertices. It
// reads the mesh and not the tree, so a fault in the tree's stored points would show as well.
double bruteNearest(const FixtureMesh& mesh, const Point3& p)
{
    double best = Octree::emptyBound;
    for (const Point3& v : mesh.vertices)
        best = std::min(best, v.distance(p));
    return best;
}

// Takes nine numbers for each triangle and shares no vertices, so triangle k owns vertices 3k to
// 3k + 2. Corners at the same place stay separate entries, which some tests rely on for ties.
FixtureMesh triangles(const std::vector<std::vector<double>>& corners)
{
    FixtureMesh m;
    for (const auto& c : corners)
    {
        const int base = static_cast<int>(m.vertices.size());
        m.vertices.emplace_back(c[0], c[1], c[2]);
        m.vertices.emplace_back(c[3], c[4], c[5]);
        m.vertices.emplace_back(c[6], c[7], c[8]);
        m.faces.emplace_back(base, base + 1, base + 2);
    }
    return m;
}

// Small separate triangles spread over a cube, `count` of them.
FixtureMesh scattered(int count, unsigned seed)
{
    // A fixed seed makes the same mesh on every run. The short sides are 0.01 in a cube of side
    // 10, so few triangles should meet a dividing plane.
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> u(0.0, 10.0);
    std::vector<std::vector<double>> corners;
    for (int k = 0; k < count; ++k)
    {
        const double x = u(random), y = u(random), z = u(random);
        corners.push_back({x, y, z, x + 0.01, y, z, x, y + 0.01, z});
    }
    return triangles(corners);
}

// Walks depth first in child order. The load tests compare two such lists entry by entry, so this
// order has to be the same for equal trees.
void collectLeaves(const OctreeNode& node, std::vector<const OctreeNode*>& out)
{
    if (node.isLeaf)
        out.push_back(&node);
    for (const auto& c : node.children)
        if (c)
            collectLeaves(*c, out);
}

// Compares two subtrees node by node, with boxes taken bit for bit. Depth is optional because
// loaded trees are compared without it. Corner lists are not looked at here; the file tests check
// those on their own.
bool sameTree(const OctreeNode& a, const OctreeNode& b, bool compareDepth)
{
    if (a.isLeaf != b.isLeaf || a.triangleIndices != b.triangleIndices || a.pointIndices != b.pointIndices ||
        std::memcmp(a.box, b.box, sizeof a.box) != 0 || (compareDepth && a.depth != b.depth))
        return false;
    for (int c = 0; c < 8; ++c)
    {
        // Both must have the child or both lack it; only then may the recursion follow the two
        // pointers.
        if (bool(a.children[c]) != bool(b.children[c]))
            return false;
        if (a.children[c] && !sameTree(*a.children[c], *b.children[c], compareDepth))
            return false;
    }
    return true;
}

// Makes a fresh folder for one test and removes it, with all it holds, when the object goes out of
// scope, also after a failed assertion.
class TempDir
{
public:
    TempDir()
    {
        // A writable array and not a string literal, because mkdtemp replaces the X characters in
        // place with the name it chose.
        char pattern[] = "/tmp/octree-test-XXXXXX";
        m_path = mkdtemp(pattern);
    }
    ~TempDir() { std::filesystem::remove_all(m_path); }
    std::string file(const std::string& name) const { return m_path + "/" + name; }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// A file that cannot be opened gives an empty list, so a size check after it fails instead of
// reading stale bytes.
std::vector<unsigned char> readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Overwrites four bytes in place, lowest byte first, whatever the machine's own order. Copying
// into an unsigned value first keeps the shifts well defined for negatives: -2 becomes fe ff ff
// ff. The bytes must already exist, as nothing is appended.
void putInt32(std::vector<unsigned char>& bytes, std::size_t at, std::int32_t v)
{
    std::uint32_t u;
    std::memcpy(&u, &v, 4);
    for (int k = 0; k < 4; ++k)
        bytes[at + k] = static_cast<unsigned char>(u >> (8 * k));
}

// The same for the eight bytes of a double; going through its bit pattern lets NaN and infinity be
// planted unchanged.
void putDouble(std::vector<unsigned char>& bytes, std::size_t at, double v)
{
    std::uint64_t u;
    std::memcpy(&u, &v, 8);
    for (int k = 0; k < 8; ++k)
        bytes[at + k] = static_cast<unsigned char>(u >> (8 * k));
}

// Switches multithreading for the life of the object. The destructor sets it to yes rather than to
// the earlier value, so the setting after the scope is threaded whatever it was before.
class Multithreading
{
public:
    explicit Multithreading(bool enabled)
    {
        KTV::Config::overrideItem("Multithreading", "Enable", enabled ? "yes" : "no");
    }
    ~Multithreading() { KTV::Config::overrideItem("Multithreading", "Enable", "yes"); }
};

} // namespace

// ---- structure and construction -------------------------------------------------------------

TEST(Octree, MeshWithinLeafSizeGivesLeafRootHoldingAllTrianglesInOrder)
{
    // The tree is built with its default limits; 100 triangles are just as many as one leaf may
    // hold.
    Octree tree(scattered(100, 1));
    ASSERT_TRUE(tree.isValid());
    const OctreeNode* root = tree.getRoot();
    EXPECT_TRUE(root->isLeaf);
    std::vector<std::int32_t> expected(100);
    for (int i = 0; i < 100; ++i)
        expected[i] = i;
    EXPECT_EQ(root->triangleIndices, expected);
}

// One triangle above the limit of 100 forces a split, and the parts are then small enough to stay
// leaves. The ascending order inside each list is checked because later comparisons depend on it.
TEST(Octree, OneTriangleMoreThanTheLeafSizeSplitsTheRootOnce)
{
    Octree tree(scattered(101, 2));
    const OctreeNode* root = tree.getRoot();
    ASSERT_FALSE(root->isLeaf);
    std::size_t listed = 0;
    for (const auto& child : root->children)
    {
        // A split makes all eight children, even where a child might list nothing.
        ASSERT_TRUE(child);
        EXPECT_TRUE(child->isLeaf);
        EXPECT_EQ(child->depth, 1u);
        EXPECT_TRUE(std::is_sorted(child->triangleIndices.begin(), child->triangleIndices.end()));
        listed += child->triangleIndices.size();
    }
    // At least 101 and not exactly 101: a triangle that meets several child boxes is listed in
    // each of them.
    EXPECT_GE(listed, 101u);
}

TEST(Octree, DepthLimitZeroNeverSplits)
{
    Octree big(scattered(500, 3));
    Octree copy(big);
    // The arguments are the leaf size and the depth limit. With depth 0 the limit on depth wins
    // over a leaf size of 1, so all 500 triangles stay in the root.
    copy.build(1, 0);
    EXPECT_TRUE(copy.getRoot()->isLeaf);
    EXPECT_EQ(copy.getRoot()->triangleIndices.size(), 500u);
}

TEST(Octree, ChildBoxesFollowTheBitOrder)
{
    const double box[6] = {0, 2, 0, 2, 0, 2};
    // bit 0: upper x, bit 1: lower y, bit 2: lower z
    const double expected[8][6] = {{0, 1, 1, 2, 1, 2}, {1, 2, 1, 2, 1, 2}, {0, 1, 0, 1, 1, 2},
                                   {1, 2, 0, 1, 1, 2}, {0, 1, 1, 2, 0, 1}, {1, 2, 1, 2, 0, 1},
                                   {0, 1, 0, 1, 0, 1}, {1, 2, 0, 1, 0, 1}};
    // Child 5 is binary 101: bit 0 takes the upper x half, bit 1 is clear and takes the upper y
    // half, bit 2 takes the lower z half, giving {1, 2, 1, 2, 0, 1}.
    for (int c = 0; c < 8; ++c)
    {
        double out[6];
        OctreeNode::childBox(box, c, out);
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(out[k], expected[c][k]) << "child " << c << " value " << k;
    }
}

TEST(Octree, TriangleOnADividingPlaneIsListedOnBothSides)
{
    // 101 tiny triangles fill the corners; the big one lies in the plane x = 5 (the root's x midpoint).
    FixtureMesh mesh = scattered(100, 4);
    // These two vertices belong to no triangle but still count for the bounds. They span -1 to 11
    // on each axis, and padding both sides equally keeps the middle at 5.
    mesh.vertices.emplace_back(-1, -1, -1);
    mesh.vertices.emplace_back(11, 11, 11);
    const int base = static_cast<int>(mesh.vertices.size());
    mesh.vertices.emplace_back(5, 1, 1);
    mesh.vertices.emplace_back(5, 9, 1);
    mesh.vertices.emplace_back(5, 5, 9);
    mesh.faces.emplace_back(base, base + 1, base + 2);
    Octree tree;
    tree.setMesh(mesh);
    const OctreeNode* root = tree.getRoot();
    ASSERT_FALSE(root->isLeaf);
    // Checked first, because the rest of the test means nothing if the dividing plane is not
    // exactly at x = 5.
    ASSERT_DOUBLE_EQ((root->box[0] + root->box[1]) / 2, 5.0);
    const int planar = static_cast<int>(mesh.faces.size()) - 1;
    std::vector<const OctreeNode*> leaves;
    collectLeaves(*root, leaves);
    bool lower = false, upper = false;
    for (const OctreeNode* leaf : leaves)
        for (std::int32_t t : leaf->triangleIndices)
            if (t == planar)
            {
                // Box entries 0 and 1 are the low and high x, so a leaf ending at or before 5 is
                // on the lower side and one starting at or after 5 on the upper.
                lower = lower || leaf->box[1] <= 5.0;
                upper = upper || leaf->box[0] >= 5.0;
            }
    EXPECT_TRUE(lower);
    EXPECT_TRUE(upper);
}

// Threads may finish the children in any order, yet the tree must come out the same, down to the
// list order and the depth of each node.
TEST(Octree, InlineBuildEqualsThreadedBuild)
{
    // Enough triangles for the root's children to split on threads.
    const FixtureMesh mesh = KTV::test::noisyBlob(130, 100, 5);
    // Makes sure that the mesh is still large enough for this comparison if the fixture ever
    // changes.
    ASSERT_GT(mesh.faces.size(), 20000u);
    Octree threaded(mesh);
    Octree inlineTree;
    {
        // Off only inside this block, so that the second build alone runs inline.
        Multithreading off(false);
        inlineTree.setMesh(mesh);
    }
    EXPECT_TRUE(sameTree(*threaded.getRoot(), *inlineTree.getRoot(), true));
}

// Each leaf lists exactly the triangles that the separating-axis test finds in its box, small
// triangles well inside a box and triangles across its faces alike.
TEST(Octree, EveryLeafListsExactlyTheTrianglesMeetingItsBox)
{
    for (const FixtureMesh& mesh : {KTV::test::noisyBlob(30, 50, 7), KTV::test::icosphere(4, 3.0)})
    {
        Octree tree(mesh);
        ASSERT_TRUE(tree.isValid());
        std::vector<const OctreeNode*> leaves;
        collectLeaves(*tree.getRoot(), leaves);
        // More than eight leaves means that at least one child of the root was split again.
        ASSERT_GT(leaves.size(), 8u);
        for (const OctreeNode* leaf : leaves)
        {
            const double* b = leaf->box;
            // The box holds low and high values in pairs for x, y and z, while the overlap test
            // wants a centre and half lengths. A side from 2 to 6 becomes centre 4 and half length
            // 2.
            const KTV::XYZ centre{(b[0] + b[1]) / 2, (b[2] + b[3]) / 2, (b[4] + b[5]) / 2};
            const KTV::XYZ half{(b[1] - b[0]) / 2, (b[3] - b[2]) / 2, (b[5] - b[4]) / 2};
            std::vector<std::int32_t> meeting;
            // Triangles are tried in index order, so the equality below also demands that each
            // leaf list is ascending, without repeats.
            for (std::size_t t = 0; t < mesh.faces.size(); ++t)
            {
                const IndexTriple& f = mesh.faces[t];
                if (KTV::triangleBoxOverlap(
                        centre, half,
                        KTV::VectorTriple(mesh.vertices[f[0]], mesh.vertices[f[1]], mesh.vertices[f[2]])))
                    meeting.push_back(static_cast<std::int32_t>(t));
            }
            EXPECT_EQ(leaf->triangleIndices, meeting) << "leaf at depth " << leaf->depth;
        }
    }
}

// With no points there are no bounds to divide, so the build leaves the octree invalid.
TEST(Octree, BuildOverNoPointsIsInvalid)
{
    Octree tree;
    tree.build(100, 7);
    EXPECT_FALSE(tree.isValid());
}

TEST(Octree, SinglePointGivesAZeroBoxWithZmaxRaisedWhenNegative)
{
    for (double z : {2.0, -3.0})
    {
        std::unique_ptr<double[]> points(new double[3]{1.0, 2.0, z});
        Octree tree;
        // The arrays are handed over with std::move and belong to the tree afterwards. Appending
        // does not build; the call to build has to follow.
        tree.appendArrays(std::move(points), 1, nullptr, nullptr, 0);
        tree.build(100, 7);
        ASSERT_TRUE(tree.isValid());
        const double* b = tree.getBounds();
        EXPECT_EQ(b[0], 1.0);
        EXPECT_EQ(b[1], 1.0);
        EXPECT_EQ(b[2], 2.0);
        EXPECT_EQ(b[3], 2.0);
        EXPECT_EQ(b[4], z);
        // A single point gives a box of no size, except that a negative top in z becomes 0.1: z =
        // 2 gives the range 2 to 2, while z = -3 gives -3 to 0.1.
        EXPECT_EQ(b[5], z < 0 ? 0.1 : z);
    }
}

TEST(Octree, BoundsArePaddedByATenthPerAxis)
{
    // The sides are 10, 20 and 40 long, so the margins are 1, 2 and 4 at each end.
    Octree tree(triangles({{0, 0, 0, 10, 0, 0, 0, 20, 40}}));
    const double* b = tree.getBounds();
    EXPECT_DOUBLE_EQ(b[0], -1.0);
    EXPECT_DOUBLE_EQ(b[1], 11.0);
    EXPECT_DOUBLE_EQ(b[2], -2.0);
    EXPECT_DOUBLE_EQ(b[3], 22.0);
    EXPECT_DOUBLE_EQ(b[4], -4.0);
    EXPECT_DOUBLE_EQ(b[5], 44.0);
}

// Placement is treated differently by the two ways of copying: a copy-constructed octree starts
// without one, while assignment replaces the mesh and keeps the placement the target already had.
TEST(Octree, CopyHasIdentityTransformsAndAssignmentKeepsItsOwn)
{
    Octree tree(KTV::test::icosphere(1, 1.0));
    const KTV::XForm shift(0.0, 0.0, 0.0, KTV::Triplet(5, 0, 0), KTV::Triplet(1, 1, 1));
    tree.setTransform(shift);
    Octree copy(tree);
    EXPECT_EQ(copy.getTransform().transformPoint(Point3(0, 0, 0)).x, 0.0);
    EXPECT_TRUE(sameTree(*copy.getRoot(), *tree.getRoot(), true));

    Octree assigned;
    assigned.setTransform(shift);
    assigned = Octree(KTV::test::icosphere(0, 1.0));
    EXPECT_EQ(assigned.getTransform().transformPoint(Point3(0, 0, 0)).x, 5.0);
    Point3 closest;
    int index = -1;
    // The query is asked in placed coordinates: stored vertex 3 sits five units further along x,
    // so the shifted point meets it at distance zero.
    EXPECT_NEAR(assigned.getClosestPoint(assigned.getPoint(3) + Point3(5, 0, 0), closest, index), 0.0, 1e-12);
    EXPECT_EQ(index, 3);
}

// Each block numbers its own points from zero, so the second block's indices have to move by the
// three points already held: 0, 2, 1 becomes 3, 5, 4. The given normals are stored as they come
// and not worked out again.
TEST(Octree, AppendingShiftsTheNewTriangleIndices)
{
    Octree tree;
    tree.appendArrays(std::unique_ptr<double[]>(new double[9]{0, 0, 0, 1, 0, 0, 0, 1, 0}), 3,
                      std::unique_ptr<std::int32_t[]>(new std::int32_t[3]{0, 1, 2}),
                      std::unique_ptr<double[]>(new double[3]{0, 0, 1}), 1);
    tree.appendArrays(std::unique_ptr<double[]>(new double[9]{0, 0, 5, 1, 0, 5, 0, 1, 5}), 3,
                      std::unique_ptr<std::int32_t[]>(new std::int32_t[3]{0, 2, 1}),
                      std::unique_ptr<double[]>(new double[3]{0, 0, -1}), 1);
    ASSERT_EQ(tree.getPointCount(), 6);
    ASSERT_EQ(tree.getTriangleCount(), 2);
    int a, b, c;
    tree.getTriangle(1, a, b, c);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 5);
    EXPECT_EQ(c, 4);
    EXPECT_EQ(tree.getNormal(1).z, -1.0);
}

TEST(Octree, NormalIsTheUnitCrossProductOfTheCornerDifferences)
{
    Octree tree(triangles({{0, 0, 0, 2, 0, 0, 0, 2, 0}, {0, 0, 0, 1, 0, 0, 2, 0, 0}}));
    // (p0 - p1) x (p1 - p2) = (-2, 0, 0) x (2, -2, 0) = (0, 0, 4)
    EXPECT_EQ(tree.getNormal(0).z, 1.0);
    // The second triangle has its three corners on one line. Its cross product is zero and the
    // normal stays zero instead of becoming NaN from a division by zero length.
    EXPECT_EQ(tree.getNormal(1).length(), 0.0);
}

// Three rows of four points make 2 * 3 = 6 cells and so 12 triangles. Point number r * 4 + c lies
// at row r and column c, which puts point 5 at (1, 1).
TEST(Octree, GridGivesRowMajorPointsAndTwoTrianglesPerCell)
{
    KTV::PointMatrix grid(3, 4);
    for (unsigned r = 0; r < 3; ++r)
        for (unsigned c = 0; c < 4; ++c)
            grid.getPoint(r, c) = Point3(c, r, 0.1 * r * c);
    Octree tree(grid);
    ASSERT_EQ(tree.getPointCount(), 12);
    ASSERT_EQ(tree.getTriangleCount(), 12);
    EXPECT_EQ(tree.getPoint(5).x, 1.0);
    EXPECT_EQ(tree.getPoint(5).y, 1.0);
    int a, b, c;
    tree.getTriangle(0, a, b, c);
    EXPECT_EQ(std::vector<int>({a, b, c}), std::vector<int>({0, 1, 4}));
    // Triangle 6 is the second half of the first cell: the first triangles of the six cells come
    // before the second ones.
    tree.getTriangle(6, a, b, c);
    EXPECT_EQ(std::vector<int>({a, b, c}), std::vector<int>({1, 5, 4}));
    EXPECT_FALSE(tree.getRoot()->isLeaf) << "limits (10, 6): twelve triangles split the root";

    // A single row encloses no cells, so the octree holds its points and no triangles.
    KTV::PointMatrix row(1, 5);
    Octree points(row);
    EXPECT_EQ(points.getPointCount(), 5);
    EXPECT_FALSE(points.hasTriangles());

    Octree unchanged(grid);
    // A grid without rows is ignored and the earlier contents stay.
    unchanged.setGrid(KTV::PointMatrix(0, 4));
    EXPECT_EQ(unchanged.getPointCount(), 12);
}

TEST(Octree, PointSetQueriesMatchBruteForceAndPlanePointsGoToBothSides)
{
    std::mt19937 random(21);
    std::uniform_real_distribution<double> u(0.0, 10.0);
    const int count = 600;
    // The points are written twice, into the flat array the tree takes over and into a mesh
    // without faces for the brute-force search.
    std::unique_ptr<double[]> points(new double[3 * count]);
    FixtureMesh mesh;
    for (int i = 0; i < count; ++i)
    {
        // The last point lies on all three midplanes of the root (bounds 0..10 padded).
        const Point3 p = i == 0           ? Point3(0, 0, 0)
                         : i == 1         ? Point3(10, 10, 10)
                         : i == count - 1 ? Point3(5, 5, 5)
                                          : Point3(u(random), u(random), u(random));
        points[3 * i] = p.x;
        points[3 * i + 1] = p.y;
        points[3 * i + 2] = p.z;
        mesh.vertices.push_back(p);
    }
    Octree tree;
    tree.appendArrays(std::move(points), count, nullptr, nullptr, 0);
    // Ten points to a leaf and a depth of at most 6, so 600 points are sure to split the root.
    tree.build(10, 6);
    ASSERT_FALSE(tree.getRoot()->isLeaf);
    int holders = 0;
    for (const auto& child : tree.getRoot()->children)
    {
        std::vector<const OctreeNode*> leaves;
        collectLeaves(*child, leaves);
        // Adds one for each leaf that lists the centre point, however often the leaf does so.
        for (const OctreeNode* leaf : leaves)
            holders += std::count(leaf->pointIndices.begin(), leaf->pointIndices.end(), count - 1) > 0;
    }
    EXPECT_GE(holders, 8) << "the centre point is in every root child";
    for (int k = 0; k < 200; ++k)
    {
        // Stretches the queries to -2 up to 12, so some lie outside the box of the points.
        const Point3 p(u(random) * 1.4 - 2, u(random) * 1.4 - 2, u(random) * 1.4 - 2);
        Point3 closest;
        int index = -1;
        ASSERT_EQ(tree.getClosestPoint(p, closest, index), bruteNearest(mesh, p)) << k;
    }
    Point3 hit;
    double distance = 0;
    int triangle = -1;
    bool behind = false;
    EXPECT_FALSE(tree.intersectRay(Point3(5, 5, -5), Vector3(0, 0, 1), hit, distance, triangle, true, behind,
                                   false, Octree::emptyBound))
        << "a point set has no triangles to hit";
}

TEST(Octree, AppliedTransformMovesPointsNormalsAndBoxes)
{
    Octree tree(triangles({{0, 0, 0, 1, 0, 0, 0, 1, 0}}));
    // Kept before the move; the turn about x leaves x values alone, so only the shift of 1 may
    // change this one.
    const double before = tree.getRoot()->box[0];
    // Quarter turn about x (y -> z) and a shift.
    const KTV::XForm turn(3.14159265358979323846 / 2, 0.0, 0.0, KTV::Triplet(1, 2, 3), KTV::Triplet(1, 1, 1));
    tree.applyTransform(turn);
    // The corner (0, 1, 0) turns to (0, 0, 1), and the shift (1, 2, 3) takes it to (1, 2, 4).
    EXPECT_NEAR(tree.getPoint(2).z, 4.0, 1e-12);
    EXPECT_NEAR(tree.getNormal(0).y, -1.0, 1e-12) << "normal (0, 0, 1) turned to (0, -1, 0)";
    EXPECT_NEAR(tree.getRoot()->box[0], before + 1, 1e-12);
    Point3 closest;
    int index = -1;
    // Queries must be right straight after the move, before any rebuild: (1, 2, 4.1) is 0.1 above
    // the moved corner.
    EXPECT_NEAR(tree.getClosestPoint(Point3(1, 2, 4.1), closest, index), 0.1, 1e-12) << "before the rebuild";
    EXPECT_EQ(index, 2);
    tree.build(100, 7);
    EXPECT_NEAR(tree.getClosestPoint(Point3(1, 2, 4.1), closest, index), 0.1, 1e-12);
    EXPECT_EQ(index, 2);
}

// ---- queries ---------------------------------------------------------------------------------

struct QueryCase
{
    const char* name;
    // A function and not a mesh, so the mesh is made when its test runs and not while the test
    // list is put together.
    std::function<FixtureMesh()> make;
};

class OctreeQueries : public ::testing::TestWithParam<QueryCase>
{
};

// The queries reach from -6 to 8 on each axis, so points far outside the root box are tried as
// well as points near the surface.
TEST_P(OctreeQueries, NearestStoredVertexMatchesBruteForce)
{
    const FixtureMesh mesh = GetParam().make();
    Octree tree(mesh);
    std::mt19937 random(11);
    std::uniform_real_distribution<double> u(-6.0, 8.0);
    for (int k = 0; k < 400; ++k)
    {
        const Point3 p(u(random), u(random), u(random));
        Point3 closest;
        int index = -1;
        const double d = tree.getClosestPoint(p, closest, index);
        ASSERT_EQ(d, bruteNearest(mesh, p)) << k;
        // The returned point and the returned index are each checked against the distance. The
        // index is not compared with a brute-force index, as two vertices may be equally near.
        ASSERT_EQ(closest.distance(p), d);
        ASSERT_EQ(mesh.vertices[index].distance(p), d);
    }
}

// Compares the forward search and the search in both directions with two brute-force rays, one
// along d and one along its opposite.
TEST_P(OctreeQueries, RayHitsMatchBruteForce)
{
    const FixtureMesh mesh = GetParam().make();
    Octree tree(mesh);
    std::mt19937 random(12);
    std::uniform_real_distribution<double> u(-6.0, 8.0);
    std::normal_distribution<double> g(0.0, 1.0);
    int hits = 0;
    for (int k = 0; k < 300; ++k)
    {
        const Point3 o(u(random), u(random), u(random));
        Vector3 d(g(random), g(random), g(random));
        d.normalize();
        // Aim half of the rays at the mesh.
        if (k % 2 == 0)
        {
            // Aimed at a vertex and then shaken a little, so these rays mostly meet the mesh
            // without passing exactly through the vertex.
            d = Vector3(o, mesh.vertices[k % mesh.vertices.size()]).getNormalized();
            d = Vector3(d.x + 0.01 * g(random), d.y + 0.01 * g(random), d.z + 0.01 * g(random))
                    .getNormalized();
        }
        const double od[3] = {o.x, o.y, o.z}, dd[3] = {d.x, d.y, d.z}, back[3] = {-d.x, -d.y, -d.z};
        const BruteHit forward = bruteRay(tree, od, dd);
        const BruteHit backward = bruteRay(tree, od, back);

        Point3 hit;
        double distance = -1;
        int triangle = -1;
        // Set to true so that a forward search, which can never report a hit behind, has to clear
        // it itself.
        bool behind = true;
        const bool found =
            tree.intersectRay(o, d, hit, distance, triangle, false, behind, false, Octree::emptyBound);
        ASSERT_EQ(found, forward.found) << k;
        EXPECT_FALSE(behind);
        if (found)
        {
            ++hits;
            ASSERT_NEAR(distance, forward.distance, 1e-9) << k;
            ASSERT_NEAR(hit.distance(o), forward.distance, 1e-9);
        }

        const bool either =
            tree.intersectRay(o, d, hit, distance, triangle, true, behind, false, Octree::emptyBound);
        ASSERT_EQ(either, forward.found || backward.found) << k;
        if (either)
        {
            // Of two hits at the same distance the one behind wins, because of the less-or-equal.
            // With 3 ahead and 2 behind the answer is 2 and behind is true.
            const bool expectBehind =
                backward.found && (!forward.found || backward.distance <= forward.distance);
            EXPECT_EQ(behind, expectBehind) << k;
            ASSERT_NEAR(distance, expectBehind ? backward.distance : forward.distance, 1e-9) << k;
        }
    }
    // Guards against a test that passes because nearly every ray misses.
    EXPECT_GT(hits, 100);
}

INSTANTIATE_TEST_SUITE_P(
    Meshes, OctreeQueries,
    ::testing::Values(QueryCase{"Icosphere", [] { return KTV::test::icosphere(3, 2.5); }},
                      QueryCase{"NoisyBlob", [] { return KTV::test::noisyBlob(60, 90, 7); }}),
    [](const ::testing::TestParamInfo<QueryCase>& info) { return std::string(info.param.name); });

// Coordinates beyond single precision, and vertices closer together than single precision
// can tell apart, still give the exact nearest vertex.
struct DeepTreeCase
{
    const char* name;
    std::function<FixtureMesh()> make;
    // The leaf size and depth limit given to build. Small leaves make many levels, so a query has
    // to cross far more nodes than with the defaults.
    unsigned leafSize;
    unsigned depth;
};

// The last entry is picked by its index 3 in a later test, so new cases belong after it.
const DeepTreeCase deepTreeCases[] = {
    {"blob", [] { return KTV::test::noisyBlob(40, 60, 9); }, 4, 8},
    {"scattered", [] { return scattered(800, 5); }, 2, 7},
    {"icosphere", [] { return KTV::test::icosphere(4, 3.0); }, 8, 6},
    // Vertices repeated at the same places (an unwelded height field): many equal distances.
    {"unwelded grid",
     []
     {
         // Heights repeat in a pattern of five steps. Neighbouring cells ask for the same grid
         // corner and get the same height, so 288 triangles store 864 vertices at only 169 places.
         auto z = [](int i, int j) { return 0.3 * ((i * 7 + j * 3) % 5); };
         std::vector<std::vector<double>> corners;
         for (int i = 0; i < 12; ++i)
             for (int j = 0; j < 12; ++j)
             {
                 corners.push_back({double(i), double(j), z(i, j), i + 1.0, double(j), z(i + 1, j), double(i),
                                    j + 1.0, z(i, j + 1)});
                 corners.push_back({i + 1.0, double(j), z(i + 1, j), i + 1.0, j + 1.0, z(i + 1, j + 1),
                                    double(i), j + 1.0, z(i, j + 1)});
             }
         return triangles(corners);
     },
     3, 6},
};

TEST(Octree, DeepTreesMatchBruteForceForRaysAndNearestVertices)
{
    for (const DeepTreeCase& c : deepTreeCases)
    {
        const FixtureMesh mesh = c.make();
        Octree tree;
        tree.setMesh(mesh);
        // setMesh has already built the tree with default limits; this builds it again with the
        // limits of the case.
        tree.build(c.leafSize, c.depth);
        std::mt19937 random(31);
        std::uniform_real_distribution<double> u(-4.0, 14.0);
        std::normal_distribution<double> g(0.0, 1.0);
        const Vector3 axes[] = {Vector3(1, 0, 0), Vector3(0, -1, 0), Vector3(0, 0, 1), Vector3(0, 0, -1)};
        for (int k = 0; k < 400; ++k)
        {
            // The strides spread the chosen vertices and faces over the mesh, with the remainder
            // keeping them in range for meshes of any size.
            const Point3& vertex = mesh.vertices[(7 * k) % mesh.vertices.size()];
            const IndexTriple& face = mesh.faces[(5 * k) % mesh.faces.size()];
            const Point3 centroid(
                (mesh.vertices[face[0]].x + mesh.vertices[face[1]].x + mesh.vertices[face[2]].x) / 3,
                (mesh.vertices[face[0]].y + mesh.vertices[face[1]].y + mesh.vertices[face[2]].y) / 3,
                (mesh.vertices[face[0]].z + mesh.vertices[face[1]].z + mesh.vertices[face[2]].z) / 3);
            const Point3 free(u(random), u(random), u(random));
            // Origins: anywhere, on a vertex, on a triangle; directions: random, along an
            // axis, or at a vertex exactly.
            const Point3 o = k % 4 == 0 ? vertex : k % 4 == 1 ? centroid : free;
            Vector3 d = Vector3(g(random), g(random), g(random)).getNormalized();
            // Axis directions have zero components, the case where a box test that divides by the
            // direction needs care.
            if (k % 3 == 0)
                d = axes[k % 4];
            else if (k % 3 == 1 && o.distance(vertex) > 0)
                d = Vector3(o, vertex).getNormalized();
            const BruteHit expected = bruteRay(tree, o, d);
            const CastAnswer answer = castForward(tree, o, d);
            ASSERT_EQ(answer.found, expected.found) << c.name << " " << k;
            if (expected.found)
            {
                // Only the distance is compared. Rays through vertices and shared edges meet
                // several triangles at once, and any of those may be named here.
                ASSERT_NEAR(answer.distance, expected.distance, 1e-9) << c.name << " " << k;
            }

            // Asks from a free point, a stored vertex and a triangle's centre; for the vertex the
            // exact answer is zero.
            for (const Point3& p : {free, vertex, centroid})
            {
                Point3 closest;
                int index = -1;
                ASSERT_EQ(tree.getClosestPoint(p, closest, index), bruteNearest(mesh, p))
                    << c.name << " " << k;
            }
        }
    }
}

TEST(Octree, NearestVertexIsExactAtAnyScale)
{
    struct Case
    {
        const char* name;
        double scale;
        double spread;
    };
    // Coordinates of 1e31 have squares beyond the range of single precision, and gaps of 1e-11
    // around 1 vanish in it. Any single-precision step in the search therefore must not decide the
    // answer alone.
    const Case cases[] = {{"huge", 1e31, 1.0}, {"tiny gaps", 1.0, 1e-11}, {"unit", 1.0, 1.0}};
    for (const Case& c : cases)
    {
        std::mt19937 random(21);
        std::uniform_real_distribution<double> u(-1.0, 1.0);
        std::vector<std::vector<double>> corners;
        for (int t = 0; t < 300; ++t)
        {
            std::vector<double> tri(9);
            for (double& x : tri)
                x = c.scale * (1.0 + c.spread * u(random));
            corners.push_back(tri);
        }
        const FixtureMesh mesh = triangles(corners);
        Octree tree(mesh);
        for (int k = 0; k < 200; ++k)
        {
            // The factor 1.2 lets the queries fall slightly outside the range of the vertices, in
            // the same scale and spread.
            const Point3 p(c.scale * (1.0 + 1.2 * c.spread * u(random)),
                           c.scale * (1.0 + 1.2 * c.spread * u(random)),
                           c.scale * (1.0 + 1.2 * c.spread * u(random)));
            Point3 closest;
            int index = -1;
            const double d = tree.getClosestPoint(p, closest, index);
            ASSERT_EQ(d, bruteNearest(mesh, p)) << c.name << " " << k;
            ASSERT_EQ(mesh.vertices[index].distance(p), d) << c.name << " " << k;
        }
    }
}

// The distance must be exactly zero, not merely small, and the index that of the vertex asked for.
TEST(Octree, PointOnAStoredVertexGivesDistanceZeroAndItsIndex)
{
    const FixtureMesh mesh = KTV::test::icosphere(2, 1.0);
    Octree tree(mesh);
    for (int i : {0, 17, 161})
    {
        Point3 closest;
        int index = -1;
        EXPECT_EQ(tree.getClosestPoint(mesh.vertices[i], closest, index), 0.0);
        EXPECT_EQ(index, i);
    }
}

TEST(Octree, EquallyNearVerticesResolveToTheFirstInChildOrder)
{
    // Root box -1..11 on every axis (centre 5); the query sits at the centre. Each case puts
    // two vertices at distance sqrt(3) in different root children, the later child's vertex first
    // in the index order.
    const struct
    {
        Point3 first;  // in the earlier child
        Point3 second; // in the later child
    } cases[] = {{Point3(4, 6, 6), Point3(6, 4, 4)},
                 {Point3(6, 6, 6), Point3(4, 4, 6)},
                 {Point3(4, 4, 6), Point3(6, 6, 4)}};
    for (const auto& c : cases)
    {
        std::vector<std::vector<double>> corners;
        // These 120 tiny triangles near the origin exceed the leaf size, so the root splits. With
        // the triangle at (10, 10, 10) they also fix the bounds.
        for (int k = 0; k < 120; ++k)
            corners.push_back({0.005 * k, 0, 0, 0.005 * k + 0.001, 0, 0, 0.005 * k, 0.001, 0});
        corners.push_back({10, 10, 10, 9.9, 10, 10, 10, 9.9, 10});
        const Point3& s = c.second;
        const Point3& f = c.first;
        // The other two corners lie three units further from the centre, so only the first corner
        // competes: z = 6 goes to 9 and z = 4 to 1.
        corners.push_back(
            {s.x, s.y, s.z, s.x, s.y, s.z + (s.z > 5 ? 3 : -3), s.x, s.y + (s.y > 5 ? 3 : -3), s.z});
        corners.push_back(
            {f.x, f.y, f.z, f.x, f.y, f.z + (f.z > 5 ? 3 : -3), f.x, f.y + (f.y > 5 ? 3 : -3), f.z});
        const FixtureMesh mesh = triangles(corners);
        Octree tree(mesh);
        ASSERT_FALSE(tree.getRoot()->isLeaf);
        ASSERT_DOUBLE_EQ((tree.getBounds()[0] + tree.getBounds()[1]) / 2, 5.0);
        Point3 closest;
        int index = -1;
        EXPECT_DOUBLE_EQ(tree.getClosestPoint(Point3(5, 5, 5), closest, index), std::sqrt(3.0));
        // By the child bit order the three pairs lie in children 0 and 7, 1 and 2, and 2 and 5.
        // The lower child must win even though its vertex has the higher index.
        EXPECT_EQ(closest.distance(c.first), 0.0) << c.first << " against " << c.second;
    }
}

// The search limit is exclusive. A vertex at exactly the limit is not found and the outputs keep
// their values, while a limit one representable step larger finds it.
TEST(Octree, SearchWithinTheExactNearestDistanceFindsNothing)
{
    const FixtureMesh mesh = KTV::test::icosphere(2, 1.0);
    Octree tree(mesh);
    const Point3 p(0.3, 0.2, 2.0);
    Point3 closest;
    int index = -1;
    const double d = tree.getClosestPoint(p, closest, index);
    Point3 within(9, 9, 9);
    int withinIndex = -7;
    EXPECT_FALSE(tree.getClosestPointWithin(p, within, withinIndex, d));
    EXPECT_EQ(withinIndex, -7);
    EXPECT_TRUE(tree.getClosestPointWithin(p, within, withinIndex, std::nextafter(d, 10.0)));
    EXPECT_EQ(withinIndex, index);
}

TEST(Octree, ClosestPointSideTellsWhetherTheVertexLiesAgainstTheDirection)
{
    Octree tree(triangles({{0, 0, 0, 1, 0, 0, 0, 1, 0}}));
    Point3 closest;
    double distance = 0;
    int index = -1;
    bool opposite = false;
    const Point3 p(0, 0, 1); // nearest vertex (0, 0, 0) lies along -z
    // The way from p to the vertex is (0, 0, -1), whose product with the direction (0, 0, 1) is
    // -1. It is negative, so the vertex lies on the opposite side.
    EXPECT_TRUE(tree.getClosestPointSide(p, Vector3(0, 0, 1), closest, distance, index, opposite, 1.5));
    EXPECT_TRUE(opposite);
    EXPECT_EQ(distance, 1.0);
    // The vertex is exactly 1.0 away and the limit is 1.0, so the call reports nothing found. The
    // flag was true before, so it has been written all the same.
    EXPECT_FALSE(tree.getClosestPointSide(p, Vector3(1, 0, 0), closest, distance, index, opposite, 1.0));
    EXPECT_FALSE(opposite) << "exactly 90 degrees is not opposite";
    tree.getClosestPointSide(p, Vector3(0, 0, -1), closest, distance, index, opposite, 1.0);
    EXPECT_FALSE(opposite);
}

TEST(Octree, NearerTriangleInALaterLeafBeatsAFartherHitFoundEarlier)
{
    // A long triangle that overlaps the first leaf but meets the ray at x = 4, and a small
    // triangle across the ray at x = 3 that only later leaves list.
    const FixtureMesh mesh =
        triangles({{0, 0.45, -5, 0, 0.45, 5, 10, 0.55, 0}, {3, 0.4, 0.3, 3, 0.6, 0.3, 3, 0.5, 0.8}});
    Octree tree;
    tree.setMesh(mesh);
    // One triangle to a leaf and two levels, so that the long triangle and the small one come into
    // different leaves along the ray.
    tree.build(1, 2);
    // The ray keeps y = 0.49. The long triangle's plane is y = 0.45 + 0.01x, so it is met at x =
    // 4, beyond the small one at x = 3.
    const double o[3] = {0.05, 0.49, 0.5};
    const OctreeNode* leaf = tree.getRoot();
    // Steps down from the root into the child that holds the start until a leaf is reached, which
    // is the first leaf on the ray's way.
    while (!leaf->isLeaf)
        leaf = leaf->children[leaf->childIndexOf(o)].get();
    ASSERT_EQ(leaf->triangleIndices, std::vector<std::int32_t>{0})
        << "the first leaf lists only the long triangle";
    ASSERT_LT(leaf->box[1], 4.0) << "its hit lies beyond the first leaf";

    Point3 hit;
    double distance = 0;
    int triangle = -1;
    bool behind = false;
    ASSERT_TRUE(tree.intersectRay(Point3(o[0], o[1], o[2]), Vector3(1, 0, 0), hit, distance, triangle, false,
                                  behind, false, Octree::emptyBound));
    // A search that stopped at the first leaf with a hit would answer triangle 0. A hit may end
    // the walk only when it lies no further than the nodes still to come.
    EXPECT_EQ(triangle, 1);
    EXPECT_NEAR(hit.x, 3.0, 1e-12);
}

TEST(Octree, FarthestModeReturnsTheExitJustBeyondAClosedSurface)
{
    Octree tree(KTV::test::icosphere(3, 2.0));
    Point3 hit;
    double distance = 0;
    int triangle = -1;
    bool behind = false;
    // The second true asks for the farthest hit, so a ray from x = -5 through a sphere of radius 2
    // answers near x = 2 instead of -2.
    ASSERT_TRUE(tree.intersectRay(Point3(-5, 0.013, 0.021), Vector3(1, 0, 0), hit, distance, triangle, false,
                                  behind, true, Octree::emptyBound));
    EXPECT_GT(hit.x, 1.95);
    // Nearest mode gives the entry on the near side.
    ASSERT_TRUE(tree.intersectRay(Point3(-5, 0.013, 0.021), Vector3(1, 0, 0), hit, distance, triangle, false,
                                  behind, false, Octree::emptyBound));
    EXPECT_LT(hit.x, -1.95);
}

TEST(Octree, RayStartingOnATriangleHitsAtItsStart)
{
    Octree tree(triangles({{0, 0, 0, 1, 0, 0, 0, 1, 0}}));
    Point3 hit;
    double distance = -1;
    int triangle = -1;
    bool behind = false;
    // The origin lies in the triangle's plane, so the answer is the origin itself at distance
    // zero, even though the ray leaves along the normal.
    ASSERT_TRUE(tree.intersectRay(Point3(0.2, 0.2, 0), Vector3(0, 0, 1), hit, distance, triangle, false,
                                  behind, false, Octree::emptyBound));
    EXPECT_EQ(distance, 0.0);
    EXPECT_EQ(triangle, 0);
    // Parallel to the plane and off it: no hit.
    EXPECT_FALSE(tree.intersectRay(Point3(0.2, 0.2, 0.01), Vector3(1, 0, 0), hit, distance, triangle, false,
                                   behind, false, Octree::emptyBound));
}

TEST(Octree, RayOnASharedEdgeTakesTheFirstTriangleInListOrder)
{
    // The two triangles share the diagonal from (1, 0) to (0, 1), and the ray comes down on its
    // middle.
    const std::vector<double> lower = {0, 0, 0, 1, 0, 0, 0, 1, 0}, upper = {1, 0, 0, 1, 1, 0, 0, 1, 0};
    // Both list orders are tried. The answer has to be index 0 each time, so it depends on the
    // order in the list and not on which side of the edge a triangle lies.
    for (const auto& list : {std::vector<std::vector<double>>{lower, upper}, {upper, lower}})
    {
        Octree tree(triangles(list));
        Point3 hit;
        double distance = -1;
        int triangle = -1;
        bool behind = false;
        ASSERT_TRUE(tree.intersectRay(Point3(0.5, 0.5, 1), Vector3(0, 0, -1), hit, distance, triangle, false,
                                      behind, false, Octree::emptyBound));
        EXPECT_EQ(distance, 1.0);
        EXPECT_EQ(triangle, 0) << "both triangles are hit at the same point";
    }
}

// Wherever one triangle alone is hit nearest, the ray query names that triangle and its hit
// point, whatever the leaf size: rays from anywhere, from vertices and triangle centres, along
// the axes, at vertices, a hair inside edges and along edges' lines, on meshes with flat,
// repeated and noisy triangles.
TEST(Octree, UniqueNearestHitsNameTheirTriangleForAnyLeafSize)
{
    struct Build
    {
        const char* name;
        std::function<FixtureMesh()> make;
        unsigned leafSize;
        unsigned depth;
    };
    const Build builds[] = {
        {"blob, leaves of one", [] { return KTV::test::noisyBlob(30, 40, 3); }, 1, 9},
        {"blob, default", [] { return KTV::test::noisyBlob(60, 90, 7); }, 100, 7},
        {"scattered", [] { return scattered(500, 8); }, 4, 8},
        {"icosphere", [] { return KTV::test::icosphere(3, 2.0); }, 8, 6},
        {deepTreeCases[3].name, deepTreeCases[3].make, 2, 7},
    };
    // Counts the rays that had one clear nearest triangle, since the others are skipped and could
    // otherwise hide an empty test.
    int checked = 0;
    for (const Build& b : builds)
    {
        const FixtureMesh mesh = b.make();
        Octree tree;
        tree.setMesh(mesh);
        tree.build(b.leafSize, b.depth);
        std::mt19937 random(41);
        std::uniform_real_distribution<double> u(-4.0, 14.0);
        std::normal_distribution<double> g(0.0, 1.0);
        const Vector3 axes[] = {Vector3(1, 0, 0), Vector3(0, -1, 0), Vector3(0, 0, 1), Vector3(0, 0, -1)};
        for (int k = 0; k < 400; ++k)
        {
            const IndexTriple& face = mesh.faces[(11 * k) % mesh.faces.size()];
            const Point3 &a = mesh.vertices[face[0]], &c = mesh.vertices[face[1]];
            const Point3 centre((a.x + c.x + mesh.vertices[face[2]].x) / 3,
                                (a.y + c.y + mesh.vertices[face[2]].y) / 3,
                                (a.z + c.z + mesh.vertices[face[2]].z) / 3);
            const Point3 free(u(random), u(random), u(random));
            // Every fifth ray starts on a corner and the one after it at a triangle's centre,
            // which exercises the rule for origins lying on a triangle.
            Point3 o = k % 5 == 0 ? a : k % 5 == 1 ? centre : free;
            Vector3 d = Vector3(g(random), g(random), g(random)).getNormalized();
            // Only the first three axes are used here. Because k is then a multiple of 4, they are
            // met with every kind of origin in turn.
            if (k % 4 == 0)
                d = axes[k % 3];
            else if (k % 4 == 1 && o.distance(a) > 0)
                d = Vector3(o, a).getNormalized();
            else if (k % 4 == 2 && o.distance(a) > 0)
            {
                // At a point a hair inside the triangle from the middle of an edge.
                const Point3& e = mesh.vertices[face[2]];
                // The three corner weights are 0.5 * (1 - w) twice and w, which add up to 1, so
                // the target stays in the triangle's plane and a billionth of the way in from the
                // edge.
                const double w = 1e-9;
                const Point3 target(0.5 * (1 - w) * (a.x + c.x) + w * e.x,
                                    0.5 * (1 - w) * (a.y + c.y) + w * e.y,
                                    0.5 * (1 - w) * (a.z + c.z) + w * e.z);
                d = Vector3(o, target).getNormalized();
            }
            else if (k % 8 == 3)
            {
                // Along an edge's line, from beyond its first corner.
                d = Vector3(a, c).getNormalized();
                o = Point3(a.x - d.x, a.y - d.y, a.z - d.z);
            }
            const double od[3] = {o.x, o.y, o.z}, dd[3] = {d.x, d.y, d.z};
            const BruteHit expected = bruteRay(tree, od, dd);
            Point3 hit;
            double distance = -1;
            int triangle = -1;
            bool behind = false;
            const bool found =
                tree.intersectRay(o, d, hit, distance, triangle, false, behind, false, Octree::emptyBound);
            ASSERT_EQ(found, expected.found) << b.name << " " << k;
            // Goes on only if the runner-up is clearly farther, by a millionth of the distance
            // plus 1e-9. Closer than that, rounding could decide which triangle is nearest, and
            // naming either would be right.
            if (!found || !(expected.runnerUp > expected.distance * (1 + 1e-6) + 1e-9))
                continue;
            ++checked;
            EXPECT_EQ(triangle, expected.triangle) << b.name << " " << k;
            EXPECT_NEAR(distance, expected.distance, 1e-12) << b.name << " " << k;
            // The hit point, the distance and the direction must fit together: the point is the
            // origin plus distance times direction.
            EXPECT_NEAR(
                hit.distance(Point3(o.x + distance * d.x, o.y + distance * d.y, o.z + distance * d.z)), 0.0,
                1e-12)
                << b.name << " " << k;
        }
    }
    EXPECT_GT(checked, 700);
}

TEST(Octree, PointInTriangleTakesTheTriangleItsEdgesAndCornersOnly)
{
    // At height y = 0.3 this triangle covers x from 0.6 to 1.3, so (1.2, 0.3) is inside. It leans
    // well to the right, so its bounding box has much room outside the triangle.
    const double p0[3] = {2, 1, 0}, p1[3] = {0, 0, 0}, p2[3] = {1, 0, 0};
    struct Case
    {
        const char* name;
        double p[3];
        bool inside;
    };
    // A point 5e-7 off a corner still counts as the corner, while one 0.01 off does not. The
    // points beyond a corner lie exactly on an edge's line, where a test of the sides alone gives
    // zero and cannot refuse them.
    const Case cases[] = {
        {"inside", {1.2, 0.3, 0}, true},
        {"on the edge p1 p2", {0.5, 0, 0}, true},
        {"on the edge p0 p1", {1, 0.5, 0}, true},
        {"on the edge p2 p0", {1.5, 0.5, 0}, true},
        {"at a corner", {1, 0, 0}, true},
        {"within the corner tolerance", {1 + 5e-7, -5e-7, 0}, true},
        // On an edge's line beyond a corner.
        {"beyond p2 on the line p1 p2", {1.5, 0, 0}, false},
        {"beyond p1 on the line p1 p2", {-0.5, 0, 0}, false},
        {"beyond p0 on the line p0 p1", {4, 2, 0}, false},
        {"beyond p0 on the line p2 p0", {3, 2, 0}, false},
        {"beside the edge p1 p2", {0.5, -0.01, 0}, false},
        {"past a corner", {1.01, -0.01, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KTV::pointInTriangle(c.p, p0, p1, p2), c.inside) << c.name;

    // A ray meeting the plane on an edge's line beyond a corner, inside the corners' box, misses.
    Octree tree(triangles({{2, 1, 0, 0, 0, 0, 1, 0, 0}}));
    Point3 hit;
    double distance = -1;
    int triangle = -1;
    bool behind = false;
    EXPECT_FALSE(tree.intersectRay(Point3(1.5, 0, 1), Vector3(0, 0, -1), hit, distance, triangle, false,
                                   behind, false, Octree::emptyBound));
    ASSERT_TRUE(tree.intersectRay(Point3(0.5, 0, 1), Vector3(0, 0, -1), hit, distance, triangle, false,
                                  behind, false, Octree::emptyBound))
        << "on the edge itself";
    EXPECT_EQ(distance, 1.0);
}

// A miss clears the behind flag and leaves distance and triangle as they were, so callers must
// look at the return value before they read them.
TEST(Octree, RayPointingAwayFromTheBoxMisses)
{
    Octree tree(KTV::test::icosphere(2, 1.0));
    Point3 hit(7, 7, 7);
    double distance = -1;
    int triangle = -9;
    bool behind = true;
    EXPECT_FALSE(tree.intersectRay(Point3(5, 0, 0), Vector3(1, 0, 0), hit, distance, triangle, false, behind,
                                   false, Octree::emptyBound));
    EXPECT_FALSE(behind);
    EXPECT_EQ(triangle, -9);
    EXPECT_EQ(distance, -1);
    // The same ray searched both ways finds the sphere behind it, on the side facing the origin
    // near x = 1.
    EXPECT_TRUE(tree.intersectRay(Point3(5, 0.01, 0.02), Vector3(1, 0, 0), hit, distance, triangle, true,
                                  behind, false, Octree::emptyBound));
    EXPECT_TRUE(behind);
    EXPECT_NEAR(hit.x, 1.0, 0.01);
}

// Axis-parallel rays (directions with zero components) at the corners, edge middles and cell
// centres of flat grids, in the plane and a hair off it, on a grid stacked ten times over (a leaf
// holding more equal triangles than a node has children) and on trees of one to many triangles a
// leaf: the answer is the brute-force one, and names its triangle where no other is as near.
TEST(Octree, AxisRaysAtCornersEdgesAndStackedTrianglesMatchBruteForce)
{
    std::vector<std::vector<double>> grid, stacked;
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
        {
            const std::vector<double> lower = {double(i), double(j), 0,       i + 1.0, double(j),
                                               0,         double(i), j + 1.0, 0},
                                      upper = {i + 1.0, double(j), 0,       i + 1.0, j + 1.0,
                                               0,       double(i), j + 1.0, 0};
            grid.push_back(lower);
            grid.push_back(upper);
            // Only the cell at (2, 3) is repeated, which puts 20 triangles on one square. No split
            // can part the copies, so the depth limit has to stop the division.
            for (int copy = 0; copy < (i == 2 && j == 3 ? 10 : 1); ++copy)
            {
                stacked.push_back(lower);
                stacked.push_back(upper);
            }
        }
    struct Build
    {
        const char* name;
        // A reference, so the two corner lists above have to outlive the builds.
        const std::vector<std::vector<double>>& corners;
        unsigned leafSize;
    };
    const Build builds[] = {{"grid, leaves of one", grid, 1},
                            {"grid, default", grid, 100},
                            {"stacked, leaves of three", stacked, 3},
                            {"stacked, default", stacked, 100}};
    const Vector3 axes[] = {Vector3(0, 0, -1), Vector3(0, 0, 1), Vector3(1, 0, 0), Vector3(0, -1, 0)};
    int checked = 0;
    for (const Build& b : builds)
    {
        const FixtureMesh mesh = triangles(b.corners);
        Octree tree;
        tree.setMesh(mesh);
        tree.build(b.leafSize, 7);
        for (int i = 0; i <= 12; ++i)
            for (int j = 0; j <= 12; ++j)
                for (const double z : {2.0, -1.5, 0.0, 1e-8, -1e-8})
                    for (const Vector3& d : axes)
                    {
                        // Half steps over a six by six grid: whole numbers are corners, one half
                        // step is an edge's middle, and two half steps are a cell's centre, which
                        // lies on the diagonal between its triangles.
                        const Point3 o(0.5 * i, 0.5 * j, z);
                        const BruteHit expected = bruteRay(tree, o, d);
                        const CastAnswer answer = castForward(tree, o, d);
                        ASSERT_EQ(answer.found, expected.found) << b.name << " " << i << " " << j << " " << z;
                        if (!answer.found)
                            continue;
                        ++checked;
                        // Exact equality. An origin 1e-8 off the plane falls under the
                        // on-the-triangle rule, so over the grid its distance is zero and not
                        // 1e-8.
                        ASSERT_EQ(answer.distance, expected.distance)
                            << b.name << " " << i << " " << j << " " << z;
                        // Where triangles share the nearest distance, as on corners, diagonals and
                        // the stack, any one of them may be named; elsewhere the name has to
                        // match.
                        if (expected.runnerUp > expected.distance)
                        {
                            EXPECT_EQ(answer.triangle, expected.triangle)
                                << b.name << " " << i << " " << j << " " << z;
                        }
                    }
    }
    EXPECT_GT(checked, 2000);
}

// A ray index made beside a task that throws (which cancels the oneTBB work around it) is made
// whole: its answers are those of an index made undisturbed.
TEST(Octree, RayIndexMadeBesideAThrowingTaskIsWhole)
{
    Multithreading on(true);
    const FixtureMesh mesh = KTV::test::noisyBlob(200, 500, 3, 0.002);
    const Octree reference(mesh);
    // Makes the reference index alone, with nothing beside it that could cancel the work.
    reference.prepareRayQueries();
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        Octree tree(mesh);
        // Lets the throwing task wait until the other has begun, so the exception falls during the
        // making of the index and not before it. The wait relies on a second thread to run that
        // other task.
        std::atomic<bool> started{false};
        EXPECT_THROW(tbb::parallel_invoke(
                         [&]
                         {
                             while (!started.load())
                                 std::this_thread::yield();
                             // Waits 2, 5 and 8 milliseconds in turn, to hit the work at different
                             // stages.
                             std::this_thread::sleep_for(std::chrono::milliseconds(2 + 3 * attempt));
                             throw std::runtime_error("beside");
                         },
                         [&]
                         {
                             started.store(true);
                             // The cancelled group must not leave this work half done: an index
                             // that lacked some triangles would still answer, only wrongly.
                             tree.prepareRayQueries();
                         }),
                     std::runtime_error);
        std::mt19937 random(8);
        std::normal_distribution<double> g(0.0, 1.0);
        for (int k = 0; k < 300; ++k)
        {
            const Point3& v = mesh.vertices[(97 * k) % mesh.vertices.size()];
            const Point3 o(v.x + 0.05 * g(random), v.y + 0.05 * g(random), v.z + 0.05 * g(random));
            const Vector3 d = Vector3(g(random), g(random), g(random)).getNormalized();
            Point3 hit, expectedHit;
            double distance = -1, expectedDistance = -1;
            int triangle = -1, expectedTriangle = -1;
            bool behind = false;
            const bool found =
                tree.intersectRay(o, d, hit, distance, triangle, false, behind, false, Octree::emptyBound);
            // Compared bit for bit with the undisturbed tree, as both indexes come from the same
            // mesh and should take the same steps.
            ASSERT_EQ(found, reference.intersectRay(o, d, expectedHit, expectedDistance, expectedTriangle,
                                                    false, behind, false, Octree::emptyBound))
                << attempt << " " << k;
            if (found)
            {
                ASSERT_EQ(distance, expectedDistance) << attempt << " " << k;
                ASSERT_EQ(triangle, expectedTriangle) << attempt << " " << k;
            }
        }
    }
}

TEST(Octree, QueriesFollowThePlacementTransform)
{
    const FixtureMesh mesh = KTV::test::icosphere(2, 1.0);
    Octree tree(mesh);
    const KTV::XForm placement(0.3, -0.2, 1.1, KTV::Triplet(4, -1, 2), KTV::Triplet(1, 1, 1));
    tree.setTransform(placement);
    // The tree keeps its points unplaced, so the expected place of vertex 40 is worked out here
    // with the same transform.
    const Point3 placed = placement.transformPoint(mesh.vertices[40]);
    Point3 closest;
    int index = -1;
    EXPECT_NEAR(tree.getClosestPoint(placed, closest, index), 0.0, 1e-12);
    EXPECT_EQ(index, 40);
    EXPECT_NEAR(closest.distance(placed), 0.0, 1e-12);

    Point3 hit;
    double distance = 0;
    int triangle = -1;
    bool behind = false;
    // Starts close to the centre of the placed unit sphere and not exactly on it. The placement
    // only turns and shifts, so the way out to the surface is still about 1.
    const Point3 centre = placement.transformPoint(Point3(0.01, 0.02, 0.0));
    const Vector3 up = placement.rotate(Vector3(0, 0, 1));
    ASSERT_TRUE(
        tree.intersectRay(centre, up, hit, distance, triangle, false, behind, false, Octree::emptyBound));
    EXPECT_NEAR(distance, 1.0, 0.01);
    EXPECT_NEAR(hit.distance(placement.transformPoint(Point3(0, 0, 0))), 1.0, 0.01);
}

// ---- cache file ------------------------------------------------------------------------------

TEST(OctreeFile, RoundTripRestoresTreeArraysAndAnswers)
{
    TempDir dir;
    const FixtureMesh mesh = KTV::test::noisyBlob(30, 40, 3);
    Octree tree(mesh);
    ASSERT_TRUE(tree.Save(dir.file("case-upper-octree.bin")));
    Octree loaded;
    // Load prints its time to the standard output. The capture has to be closed with
    // GetCapturedStdout before another may begin.
    testing::internal::CaptureStdout();
    ASSERT_TRUE(loaded.Load(dir.file("case-upper-octree.bin")));
    const std::string out = testing::internal::GetCapturedStdout();
    // Looking for the text from position 0 with rfind tests only the start of the output, as the
    // measured time after it changes from run to run.
    EXPECT_EQ(out.rfind("Octree::Load time: ", 0), 0u) << out;
    EXPECT_NE(out.find(" sec.\n"), std::string::npos);

    // Depth is left out of the comparison between a built and a loaded tree.
    EXPECT_TRUE(sameTree(*tree.getRoot(), *loaded.getRoot(), false));
    ASSERT_EQ(loaded.getPointCount(), tree.getPointCount());
    ASSERT_EQ(loaded.getTriangleCount(), tree.getTriangleCount());
    // 48 bytes are the six doubles of the bounds, compared bit for bit.
    EXPECT_EQ(std::memcmp(loaded.getBounds(), tree.getBounds(), 48), 0);
    std::mt19937 random(5);
    std::uniform_real_distribution<double> u(-2.0, 6.0);
    for (int k = 0; k < 100; ++k)
    {
        const Point3 p(u(random), u(random), u(random));
        Point3 a, b;
        // The starting values differ on purpose: if neither query wrote its index, -1 against -2
        // would fail instead of looking equal.
        int ia = -1, ib = -2;
        ASSERT_EQ(tree.getClosestPoint(p, a, ia), loaded.getClosestPoint(p, b, ib));
        ASSERT_EQ(ia, ib);
        double da = 0, db = 1;
        int ta = -1, tb = -2;
        bool behindA = false, behindB = false;
        const Vector3 d = Vector3(p, Point3(3, -2, 1.5)).getNormalized();
        ASSERT_EQ(tree.intersectRay(p, d, a, da, ta, true, behindA, false, Octree::emptyBound),
                  loaded.intersectRay(p, d, b, db, tb, true, behindB, false, Octree::emptyBound));
        EXPECT_EQ(da, db);
        EXPECT_EQ(ta, tb);
    }
}

// A mesh large enough for the search data to be filled on several threads, built and loaded.
TEST(OctreeFile, LargeBuiltAndLoadedOctreesFindTheBruteForceNearestVertex)
{
    TempDir dir;
    const FixtureMesh mesh = KTV::test::noisyBlob(200, 500, 5, 0.01);
    const Octree tree(mesh);
    ASSERT_TRUE(tree.Save(dir.file("large-octree.bin")));
    Octree loaded;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(loaded.Load(dir.file("large-octree.bin")));
    testing::internal::GetCapturedStdout();
    std::mt19937 random(8);
    std::uniform_real_distribution<double> jitter(-0.1, 0.1);
    for (int k = 0; k < 60; ++k)
    {
        // The product is taken in std::size_t, and the large stride scatters the chosen vertices
        // over the whole mesh.
        const Point3& v = mesh.vertices[(std::size_t(k) * 7919) % mesh.vertices.size()];
        const Point3 p(v.x + jitter(random), v.y + jitter(random), v.z + jitter(random));
        const double expected = bruteNearest(mesh, p);
        // The cast gives both pointers the same type, which the braced list needs because tree is
        // const and loaded is not.
        for (const Octree* t : {&tree, static_cast<const Octree*>(&loaded)})
        {
            Point3 closest;
            int index = -1;
            ASSERT_EQ(t->getClosestPoint(p, closest, index), expected) << k;
            ASSERT_EQ(mesh.vertices[index].distance(p), expected) << k;
        }
    }
}

TEST(OctreeFile, LoadedLeavesKnowTheirDistinctCornersLikeBuiltOnes)
{
    TempDir dir;
    Octree tree(KTV::test::noisyBlob(20, 30, 9));
    ASSERT_TRUE(tree.Save(dir.file("corners.bin")));
    Octree loaded;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(loaded.Load(dir.file("corners.bin")));
    testing::internal::GetCapturedStdout();
    for (const Octree* t : {&tree, &loaded})
    {
        std::vector<const OctreeNode*> leaves;
        collectLeaves(*t->getRoot(), leaves);
        for (const OctreeNode* leaf : leaves)
        {
            // The corner list of a leaf has each vertex of its triangles once, in ascending order.
            // It is rebuilt here from the triangles, since neighbours share corners and would
            // repeat them.
            std::vector<std::int32_t> expected;
            for (std::int32_t tri : leaf->triangleIndices)
            {
                int a, b, c;
                t->getTriangle(tri, a, b, c);
                expected.insert(expected.end(), {a, b, c});
            }
            std::sort(expected.begin(), expected.end());
            expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
            ASSERT_EQ(leaf->cornerIndices, expected);
        }
    }
}

TEST(OctreeFile, LeafRootIsOneRecordWithoutChildBytes)
{
    TempDir dir;
    Octree tree(triangles({{0, 0, 0, 1, 0, 0, 0, 1, 1}, {1, 0, 0, 1, 1, 0, 0, 1, 1}}));
    ASSERT_TRUE(tree.Save(dir.file("leaf-octree.bin")));
    const auto bytes = readBytes(dir.file("leaf-octree.bin"));
    // flag, n, 2 indices, box | bounds, point count, 6 points, triangle count, 2 triples, 2 normals
    EXPECT_EQ(bytes.size(), std::size_t(1 + 4 + 8 + 48 + 48 + 4 + 6 * 24 + 4 + 2 * 12 + 2 * 24));
    // After the leaf flag come the count, with its low byte first at offset 1, and the two
    // triangle numbers at offsets 5 and 9. A leaf is followed by its box at once, with no bytes
    // for children.
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[1], 2);
    EXPECT_EQ(bytes[5], 0);
    EXPECT_EQ(bytes[9], 1);
}

struct Corruption
{
    const char* name;
    // The code that Load prints to say which section it gave up in; the test compares it along
    // with the whole message.
    const char* code;
    std::function<void(std::vector<unsigned char>&, std::size_t pointsAt, std::size_t trianglesAt)> apply;
};

TEST(OctreeFile, CorruptedFilesLoadAsFalseAndLeaveTheOctreeEmpty)
{
    TempDir dir;
    // A leaf root keeps the offsets easy: record = 1 + 4 + 4n + 48.
    const FixtureMesh mesh = triangles({{0, 0, 0, 1, 0, 0, 0, 1, 1}, {1, 0, 0, 1, 1, 0, 0, 1, 1}});
    Octree tree(mesh);
    ASSERT_TRUE(tree.Save(dir.file("good.bin")));
    const std::vector<unsigned char> good = readBytes(dir.file("good.bin"));
    // The running offsets come to 109 for the point count, 113 for the points, 257 for the
    // triangle count, 261 for the triangles and 285 for the normals.
    const std::size_t pointCountAt = 1 + 4 + 8 + 48 + 48;
    const std::size_t pointsAt = pointCountAt + 4;
    const std::size_t triangleCountAt = pointsAt + 6 * 24;
    const std::size_t trianglesAt = triangleCountAt + 4;
    const std::size_t normalsAt = trianglesAt + 2 * 12;

    // L1 stands for faults in the tree and its bounds, L2 for the points, L3 for the triangle
    // count, L4 for the triangles, L5 for the normals or bytes left over, and L6 for leaf entries
    // naming no triangle. Offsets 13 and 61 are the starts of the root box and the bounds.
    const std::vector<Corruption> cases = {
        {"empty", "L1", [](auto& b, auto, auto) { b.clear(); }},
        {"cut in the root box", "L1", [](auto& b, auto, auto) { b.resize(30); }},
        {"cut in the points", "L2", [&](auto& b, auto, auto) { b.resize(pointsAt + 30); }},
        {"cut before the triangle count", "L3", [&](auto& b, auto, auto) { b.resize(triangleCountAt + 2); }},
        {"cut after the triangle count", "L4", [&](auto& b, auto, auto) { b.resize(trianglesAt); }},
        {"cut in the normals", "L5", [&](auto& b, auto, auto) { b.resize(normalsAt + 10); }},
        {"trailing bytes", "L5", [](auto& b, auto, auto) { b.push_back(0); }},
        {"huge leaf count", "L1", [](auto& b, auto, auto) { putInt32(b, 1, 0x7fffffff); }},
        {"negative leaf count", "L1", [](auto& b, auto, auto) { putInt32(b, 1, -2); }},
        {"huge point count", "L2", [&](auto& b, auto, auto) { putInt32(b, pointCountAt, 0x7fffffff); }},
        {"negative point count", "L2", [&](auto& b, auto, auto) { putInt32(b, pointCountAt, -1); }},
        {"huge triangle count", "L4", [&](auto& b, auto, auto) { putInt32(b, triangleCountAt, 0x3fffffff); }},
        {"negative triangle count", "L3", [&](auto& b, auto, auto) { putInt32(b, triangleCountAt, -5); }},
        {"leaf index out of range", "L6", [](auto& b, auto, auto) { putInt32(b, 9, 2); }},
        {"negative leaf index", "L6", [](auto& b, auto, auto) { putInt32(b, 5, -1); }},
        {"vertex index out of range", "L4", [&](auto& b, auto, auto) { putInt32(b, trianglesAt + 4, 6); }},
        {"negative vertex index", "L4", [&](auto& b, auto, auto) { putInt32(b, trianglesAt + 8, -100); }},
        {"box not a number", "L1", [](auto& b, auto, auto) { putDouble(b, 13, std::nan("")); }},
        {"bound infinite", "L1", [](auto& b, auto, auto) { putDouble(b, 61 + 8, HUGE_VAL); }},
        {"point not a number", "L2", [&](auto& b, auto, auto) { putDouble(b, pointsAt + 16, std::nan("")); }},
        {"normal infinite", "L5", [&](auto& b, auto, auto) { putDouble(b, normalsAt, -HUGE_VAL); }},
    };
    for (const Corruption& c : cases)
    {
        // Each case starts from the good bytes again, so the faults never add up.
        std::vector<unsigned char> bytes = good;
        c.apply(bytes, pointsAt, trianglesAt);
        writeBytes(dir.file("bad.bin"), bytes);
        // Loaded into an octree that already holds a mesh, so the checks below prove that a failed
        // load empties it and does not keep the old contents.
        Octree loaded(mesh);
        testing::internal::CaptureStdout();
        EXPECT_FALSE(loaded.Load(dir.file("bad.bin"))) << c.name;
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out, "failed to read file " + dir.file("bad.bin") +
                           " at location (file might be corrupted): " + c.code + "\n")
            << c.name;
        EXPECT_FALSE(loaded.isValid()) << c.name;
        EXPECT_EQ(loaded.getPointCount(), 0) << c.name;
    }
}

namespace
{
// A node record of a cache file: where it starts, its level, whether a leaf, its list's length.
struct Record
{
    std::size_t at;
    // Counts from zero at the root and rises by one for each step down.
    int level;
    bool leaf;
    std::int32_t count;
};

// The counterpart of putInt32: puts four bytes back together, lowest first, in unsigned arithmetic
// and then copies the bits into a signed value.
std::int32_t int32At(const std::vector<unsigned char>& bytes, std::size_t at)
{
    const std::uint32_t u = std::uint32_t(bytes[at]) | (std::uint32_t(bytes[at + 1]) << 8) |
                            (std::uint32_t(bytes[at + 2]) << 16) | (std::uint32_t(bytes[at + 3]) << 24);
    std::int32_t v;
    std::memcpy(&v, &u, 4);
    return v;
}

// The records of the subtree at `at`, in file order; returns where the subtree ends.
std::size_t walkRecords(const std::vector<unsigned char>& bytes, std::size_t at, int level,
                        std::vector<Record>& out)
{
    // A record is one flag byte, a four-byte count, the listed numbers and a box of 48 bytes. A
    // leaf listing two triangles takes 5 + 8 + 48 = 61 bytes.
    const Record record{at, level, bytes[at] != 0, int32At(bytes, at + 1)};
    out.push_back(record);
    at += 5 + 4 * std::size_t(record.count) + 48;
    if (record.leaf)
        return at;
    // An inner record is followed by eight slots. A zero byte means that the child's record comes
    // right after it, and any other byte that there is no child. The bytes are trusted as they
    // stand, so this walk is for files just saved.
    for (int c = 0; c < 8; ++c)
        if (bytes[at++] == 0)
            at = walkRecords(bytes, at, level + 1, out);
    return at;
}
} // namespace

// A tree of several levels, whose subtrees a threaded load reads beside each other: a fault in any
// section fails with that section's code and leaves the octree empty, threaded or inline, and
// where several sections are faulty the first the sequential reader meets decides.
TEST(OctreeFile, FaultsInDeepTreesAndTheirArraysFailAtTheFirstFaultySectionThreadedAndInline)
{
    TempDir dir;
    const Octree tree(KTV::test::noisyBlob(60, 80, 7));
    ASSERT_TRUE(tree.Save(dir.file("good.bin")));
    const std::vector<unsigned char> good = readBytes(dir.file("good.bin"));
    std::vector<Record> records;
    const std::size_t treeEnd = walkRecords(good, 0, 0, records);
    const std::size_t points = std::size_t(tree.getPointCount()), tris = std::size_t(tree.getTriangleCount());
    // Skips the six doubles of the bounds and the four bytes of the point count that follow the
    // tree.
    const std::size_t pointsAt = treeEnd + 48 + 4;
    const std::size_t triangleCountAt = pointsAt + 24 * points;
    const std::size_t trianglesAt = triangleCountAt + 4;
    const std::size_t normalsAt = trianglesAt + 12 * tris;
    // The sections must add up to the file's length exactly, or the faults below would be planted
    // in the wrong places.
    ASSERT_EQ(normalsAt + 24 * tris, good.size());
    // The last leaf that lists triangles and the last inner record, both below the second level.
    const Record* leaf = nullptr;
    const Record* inner = nullptr;
    // Later matches overwrite earlier ones, so the last of each kind remains. The pointers stay
    // good because the list of records no longer changes.
    for (const Record& r : records)
    {
        if (r.leaf && r.count > 0 && r.level >= 3)
            leaf = &r;
        if (!r.leaf && r.level >= 3)
            inner = &r;
    }
    ASSERT_TRUE(leaf && inner);
    // Past the flag, the count and the listed numbers, where this leaf's box begins.
    const std::size_t leafBoxAt = leaf->at + 5 + 4 * std::size_t(leaf->count);
    const double nan = std::nan("");
    const auto deepBox = [&](std::vector<unsigned char>& b) { putDouble(b, leafBoxAt + 16, nan); };
    // Eight bytes before the triangle count is the z of the last point, so a reader that checked
    // only the first points would miss the fault.
    const auto point = [&](std::vector<unsigned char>& b) { putDouble(b, triangleCountAt - 8, nan); };
    const auto vertex = [&](std::vector<unsigned char>& b)
    { putInt32(b, normalsAt - 4, std::int32_t(points)); };
    // Valid triangle numbers end at tris - 1, so this is the smallest one out of range.
    const auto listed = [&](std::vector<unsigned char>& b) { putInt32(b, leaf->at + 5, std::int32_t(tris)); };
    const auto normal = [&](std::vector<unsigned char>& b) { putDouble(b, good.size() - 8, HUGE_VAL); };
    struct Fault
    {
        const char* name;
        const char* code;
        std::function<void(std::vector<unsigned char>&)> apply;
    };
    // The last five entries plant two faults at a time and expect the code of the one met first. A
    // bad leaf entry is reported ahead of a bad normal, although L6 is the higher number.
    const std::vector<Fault> faults = {
        {"cut in a deep leaf", "L1", [&](auto& b) { b.resize(leaf->at + 7); }},
        {"deep leaf box not a number", "L1", deepBox},
        {"deep leaf count beyond the file", "L1", [&](auto& b) { putInt32(b, leaf->at + 1, 0x7fffffff); }},
        {"deep inner record listing triangles", "L1", [&](auto& b) { putInt32(b, inner->at + 1, 1); }},
        {"deep leaf index out of range", "L6", listed},
        {"cut in the points", "L2", [&](auto& b) { b.resize(pointsAt + 12 * points); }},
        {"last point not a number", "L2", point},
        {"negative triangle count", "L3", [&](auto& b) { putInt32(b, triangleCountAt, -1); }},
        {"last vertex index out of range", "L4", vertex},
        {"last normal infinite", "L5", normal},
        {"cut in the normals", "L5", [](auto& b) { b.pop_back(); }},
        {"deep box and point", "L1", [&](auto& b) { deepBox(b), point(b); }},
        {"point and vertex index", "L2", [&](auto& b) { point(b), vertex(b); }},
        {"point and negative triangle count", "L2",
         [&](auto& b) { point(b), putInt32(b, triangleCountAt, -1); }},
        {"vertex index and trailing byte", "L4", [&](auto& b) { vertex(b), b.push_back(0); }},
        {"leaf index and normal", "L6", [&](auto& b) { listed(b), normal(b); }},
    };
    for (const bool threaded : {true, false})
    {
        // Holds for one round of all the faults; the same messages are expected whether the
        // sections are read beside each other or in turn.
        Multithreading multithreading(threaded);
        for (const Fault& fault : faults)
        {
            std::vector<unsigned char> bytes = good;
            fault.apply(bytes);
            writeBytes(dir.file("bad.bin"), bytes);
            Octree loaded(tree);
            testing::internal::CaptureStdout();
            EXPECT_FALSE(loaded.Load(dir.file("bad.bin"))) << fault.name << threaded;
            EXPECT_EQ(testing::internal::GetCapturedStdout(),
                      "failed to read file " + dir.file("bad.bin") +
                          " at location (file might be corrupted): " + fault.code + "\n")
                << fault.name << threaded;
            EXPECT_FALSE(loaded.isValid()) << fault.name << threaded;
            EXPECT_EQ(loaded.getPointCount(), 0) << fault.name << threaded;
        }
    }
}

// A tree large enough for its search arrays to be laid out on workers: loaded threaded and
// inline, it is the built tree with the same corner lists, bytes and answers.
TEST(OctreeFile, LoadsThreadedAndInlineGiveTheBuiltTreeAndItsAnswers)
{
    TempDir dir;
    const FixtureMesh mesh = KTV::test::noisyBlob(220, 160, 11);
    const Octree tree(mesh);
    ASSERT_TRUE(tree.Save(dir.file("large.bin")));
    Octree threaded, unthreaded;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(threaded.Load(dir.file("large.bin")));
    {
        // Limits the inline mode to the second load, so the two loaded trees differ only in how
        // they were read.
        Multithreading off(false);
        ASSERT_TRUE(unthreaded.Load(dir.file("large.bin")));
    }
    testing::internal::GetCapturedStdout();
    std::vector<const OctreeNode*> leaves;
    collectLeaves(*tree.getRoot(), leaves);
    // Guards the size the test is about: with fewer leaves the layout might not be shared out to
    // workers at all.
    ASSERT_GT(leaves.size(), 4096u);
    EXPECT_EQ(threaded.byteSize(), unthreaded.byteSize());
    for (const Octree* loaded : {&threaded, &unthreaded})
    {
        EXPECT_TRUE(sameTree(*tree.getRoot(), *loaded->getRoot(), false));
        std::vector<const OctreeNode*> loadedLeaves;
        collectLeaves(*loaded->getRoot(), loadedLeaves);
        ASSERT_EQ(loadedLeaves.size(), leaves.size());
        // Matching by position works because equal trees give their leaves in the same depth-first
        // order.
        for (std::size_t k = 0; k < leaves.size(); ++k)
            ASSERT_EQ(loadedLeaves[k]->cornerIndices, leaves[k]->cornerIndices) << k;
    }
    std::mt19937 random(12);
    std::uniform_real_distribution<double> u(-1.0, 7.0);
    for (int k = 0; k < 200; ++k)
    {
        const Point3 p(u(random), u(random) - 5.0, u(random) - 2.5);
        const Vector3 d = Vector3(p, Point3(3.0 + 0.1 * u(random), -2.0, 1.5)).getNormalized();
        Point3 closest[3], hit[3];
        int index[3] = {-1, -1, -1}, triangle[3] = {-1, -1, -1};
        double nearest[3], distance[3] = {0, 0, 0};
        bool found[3], behind[3] = {false, false, false};
        // The built tree comes first, and the loop below holds the two loaded ones against it.
        const Octree* trees[3] = {&tree, &threaded, &unthreaded};
        for (int t = 0; t < 3; ++t)
        {
            nearest[t] = trees[t]->getClosestPoint(p, closest[t], index[t]);
            // Searches in both directions, so the behind flag is compared along with the distance
            // and the triangle.
            found[t] = trees[t]->intersectRay(p, d, hit[t], distance[t], triangle[t], true, behind[t], false,
                                              Octree::emptyBound);
        }
        for (int t = 1; t < 3; ++t)
        {
            ASSERT_EQ(nearest[t], nearest[0]) << k;
            ASSERT_EQ(index[t], index[0]) << k;
            ASSERT_EQ(found[t], found[0]) << k;
            ASSERT_EQ(distance[t], distance[0]) << k;
            ASSERT_EQ(triangle[t], triangle[0]) << k;
            ASSERT_EQ(behind[t], behind[0]) << k;
        }
    }
    // The query indexes made from the search arrays are alike too.
    EXPECT_EQ(threaded.byteSize(), unthreaded.byteSize());
}

TEST(OctreeFile, InnerNodesNestedBeyondAnyBuildDepthAreRejected)
{
    TempDir dir;
    // Inner record: flag 0, n 0, box, then child 0 present and children 1..7 absent... nested 5000 deep.
    std::vector<unsigned char> bytes;
    // Every level adds 1 + 52 + 1 = 54 bytes, 270,000 in all, and no leaf ever ends the chain. A
    // reader that followed it without a limit would go 5000 calls deep.
    for (int level = 0; level < 5000; ++level)
    {
        bytes.push_back(0);
        bytes.insert(bytes.end(), 4 + 48, 0);
        bytes.push_back(0); // child 0 present
    }
    writeBytes(dir.file("deep.bin"), bytes);
    Octree loaded;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(loaded.Load(dir.file("deep.bin")));
    EXPECT_NE(testing::internal::GetCapturedStdout().find(": L1"), std::string::npos);
}

TEST(OctreeFile, MissingFileReportsTheOpenFailure)
{
    Octree tree;
    testing::internal::CaptureStdout();
    // Nothing can be opened here, so the message is the one for opening and carries no location
    // code.
    EXPECT_FALSE(tree.Load("/nonexistent/folder/1-upper-octree.bin"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "failed to open the file: /nonexistent/folder/1-upper-octree.bin\n");
}

TEST(OctreeFile, SaveReportsFailureAndLeavesNoTemporaryFile)
{
    TempDir dir;
    Octree empty;
    EXPECT_FALSE(empty.Save(dir.file("empty.bin"))) << "no tree";
    Octree tree(KTV::test::icosphere(1, 1.0));
    // The parent folder does not exist, so the file cannot even be created there.
    EXPECT_FALSE(tree.Save(dir.file("missing-folder/a.bin")));
    // A folder stands where the file should go. The data can be written to a temporary file, but
    // the last step of moving it into place cannot succeed.
    std::filesystem::create_directory(dir.file("occupied.bin"));
    EXPECT_FALSE(tree.Save(dir.file("occupied.bin"))) << "the rename onto a folder fails";
    // Counts whatever is left in the folder; one entry means that the failed save removed its
    // temporary file.
    std::size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, 1u) << "only the folder that was in the way";
}

// write gives the bytes of Save's file, for a mesh and a point grid; it fails without a tree and
// on a stream that fails.
TEST(OctreeFile, WriteGivesTheBytesOfTheSavedFile)
{
    TempDir dir;
    // Twenty points in a 4 by 5 grid, so the comparison covers a small tree beside the one of the
    // larger mesh.
    KTV::PointMatrix grid(4, 5);
    for (unsigned r = 0; r < 4; ++r)
        for (unsigned c = 0; c < 5; ++c)
            grid.getPoint(r, c) = Point3(c, r, 0.1 * r * c);
    const Octree blob(KTV::test::noisyBlob(30, 40, 3));
    const Octree cells(grid);
    for (const Octree* tree : {&blob, &cells})
    {
        ASSERT_TRUE(tree->Save(dir.file("saved.bin")));
        std::ostringstream written;
        ASSERT_TRUE(tree->write(written));
        const std::string bytes = written.str();
        const std::vector<unsigned char> saved = readBytes(dir.file("saved.bin"));
        // The sizes are compared first, so that memcmp never reads past the shorter of the two.
        EXPECT_TRUE(bytes.size() == saved.size() &&
                    std::memcmp(bytes.data(), saved.data(), saved.size()) == 0);
    }
    std::ostringstream nothing;
    // An octree without a tree writes nothing at all, not even a partial header.
    EXPECT_FALSE(Octree().write(nothing));
    EXPECT_TRUE(nothing.str().empty());
    std::ostringstream failed;
    // The stream is broken before the write begins, and write has to report this rather than
    // return true.
    failed.setstate(std::ios::badbit);
    EXPECT_FALSE(Octree(KTV::test::icosphere(1, 1.0)).write(failed));
}

// Saves killed in the middle leave the cache whole; the next save removes their temporaries.
TEST(OctreeFile, KilledSavesLeaveNoPartialCacheAndNoLitterAfterTheNextSave)
{
    TempDir dir;
    const Octree tree(KTV::test::noisyBlob(120, 200, 4, 0.01));
    const std::string path = dir.file("lower-octree.bin");
    ASSERT_TRUE(tree.Save(path));
    // The first argument changes with each round, and the same path is saved to every time, so an
    // earlier round's leftovers are there when the next begins.
    for (int round = 0; round < 6; ++round)
    {
        ASSERT_TRUE(KTV::test::killDuringSaves(1 + round, [&] { return tree.Save(path); }));
        // Whatever moment a save was stopped at, the file under the real name has to be readable
        // to its full length and not empty.
        EXPECT_EQ(readBytes(path).size(), std::filesystem::file_size(path));
        EXPECT_GT(std::filesystem::file_size(path), 0u);
    }
    // One save that runs to its end. It must also clear away what the killed ones left, as the
    // count of one entry checks.
    ASSERT_TRUE(tree.Save(path));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1)
        << "no temporary file stays";
    Octree loaded;
    testing::internal::CaptureStdout();
    // A load checks every section, so its success says more about the file than its size does.
    EXPECT_TRUE(loaded.Load(path)) << "the cache is whole";
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(loaded.getTriangleCount(), tree.getTriangleCount());
}

namespace
{
// The bytes of the flat arrays any octree over the mesh keeps: points, triangles and normals.
std::size_t octreeArrayBytes(const KTV::test::FixtureMesh& mesh)
{
    // That is 24 bytes for a vertex and 12 + 24 = 36 for a triangle, a lower limit for what an
    // octree over the mesh reports.
    return mesh.vertices.size() * 3 * sizeof(double) +
           mesh.faces.size() * (3 * sizeof(std::int32_t) + 3 * sizeof(double));
}
} // namespace

TEST(OctreeByteSize, CountsItsArraysItsTreeAndTheQueryIndexOnceMade)
{
    const auto coarse = KTV::test::icosphere(3, 10.0);
    const auto fine = KTV::test::icosphere(5, 10.0);
    KTV::Octree small(coarse);
    KTV::Octree large(fine);
    // Strictly more than the flat arrays, because the nodes and their lists count as well.
    EXPECT_GT(small.byteSize(), octreeArrayBytes(coarse));
    EXPECT_GT(large.byteSize(), octreeArrayBytes(fine));
    // Two more rounds of subdivision multiply the triangles by far more than four, so the factor
    // leaves room for parts that do not grow in step.
    EXPECT_GT(large.byteSize(), 4 * small.byteSize());

    // A ray query makes the ray index; the octree then holds it too.
    const std::size_t before = large.byteSize();
    KTV::Point3 hit;
    double distance = 0;
    int triangle = -1;
    bool behind = false;
    ASSERT_TRUE(large.intersectRay(KTV::Point3(0, 0, -30), KTV::Vector3(0, 0, 1), hit, distance, triangle,
                                   false, behind, false, 0));
    // The index has to add more than one 32-bit number for each triangle; its exact size is left
    // open.
    EXPECT_GT(large.byteSize(), before + fine.faces.size() * sizeof(std::int32_t));

    // A cleared octree holds no arrays or tree.
    large.clear();
    // Measured against the small octree, so a clear that left even one of the large arrays behind
    // would fail.
    EXPECT_LT(large.byteSize(), small.byteSize() / 10);
}
