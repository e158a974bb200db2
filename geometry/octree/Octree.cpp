/*
 * Builds and maintains a tree of boxes over a mesh, a grid or a bare point set, along with the
 * flat arrays the tree refers to. setMesh and setGrid fill the arrays and end in build, which pads
 * the bounds and lets the root node split itself recursively. Nodes list triangles or points by
 * number and reach the coordinates and build limits through their owner, so these must be in place
 * before a split starts. Whatever changes the tree or the arrays calls buildSearchIndex
 * afterwards, because the search arrays mirror them. Large builds and releases share their work
 * through octree::forRanges.
 */
#include "geometry/octree/Octree.h"

#include "geometry/mesh/MeshView.h"
#include "geometry/octree/OctreeParallel.h"
#include "geometry/vocabulary/PointMatrix.h"
#include "geometry/vocabulary/Triangle.h"
#include "geometry/vocabulary/VectorTriple.h"
#include "services/Config.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>

namespace KTV
{

namespace
{
// Half of Octree::emptyBound, so the inverted bounds of an octree without points fail isValid.
const double validBound = 1.7014117331926443e38;

// Low bounds start at the largest value and high bounds at the smallest, so the first point
// compared with them replaces both.
void setEmpty(double* box)
{
    for (int a = 0; a < 3; ++a)
    {
        box[2 * a] = Octree::emptyBound;
        box[2 * a + 1] = -Octree::emptyBound;
    }
}

// The direction follows the winding p0, p1, p2: corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1).
void triangleNormal(const double* p0, const double* p1, const double* p2, double* n)
{
    const double a[3] = {p0[0] - p1[0], p0[1] - p1[1], p0[2] - p1[2]};
    const double b[3] = {p1[0] - p2[0], p1[1] - p2[1], p1[2] - p2[2]};
    double c[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    const double len = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
    // A triangle without area has a zero cross product; skipping the division leaves a zero normal
    // instead of NaN.
    if (len > 0.0)
    {
        c[0] /= len;
        c[1] /= len;
        c[2] /= len;
    }
    n[0] = c[0];
    n[1] = c[1];
    n[2] = c[2];
}

// The box's bounds widened and narrowed by a rounding margin. apart: the triangle's extent misses
// the box by more than the margin; the separating-axis test decides every other case. inside: the
// extent lies inside the box by more than the margin, so the triangle is in the box as the
// separating-axis test would find.
struct ExtentBounds
{
    double outerLow[3], outerHigh[3], innerLow[3], innerHigh[3];

    // Leaves the bounds unset so that split can declare an array of eight; it assigns each one
    // before use.
    ExtentBounds() = default;
    explicit ExtentBounds(const double* box)
    {
        for (int a = 0; a < 3; ++a)
        {
            // The margin grows with the size of the coordinates, as rounding errors do, and the
            // 1.0 keeps it above zero for a box at the origin. An axis from 0 to 10 gets 1e-9 * 11
            // = 1.1e-8.
            const double margin = 1e-9 * (std::fabs(box[2 * a]) + std::fabs(box[2 * a + 1]) + 1.0);
            outerLow[a] = box[2 * a] - margin;
            outerHigh[a] = box[2 * a + 1] + margin;
            innerLow[a] = box[2 * a] + margin;
            innerHigh[a] = box[2 * a + 1] - margin;
        }
    }
    // One separated axis is enough to rule the box out. A false result doesn't prove contact: a
    // slanted triangle's extent can meet a box that the triangle itself misses.
    bool apart(const double* triMin, const double* triMax) const
    {
        for (int a = 0; a < 3; ++a)
            if (triMin[a] > outerHigh[a] || triMax[a] < outerLow[a])
                return true;
        return false;
    }
    // All three axes must hold. A triangle that merely reaches the box's face falls inside the
    // margin and goes on to the exact test.
    bool inside(const double* triMin, const double* triMax) const
    {
        for (int a = 0; a < 3; ++a)
            if (triMin[a] < innerLow[a] || triMax[a] > innerHigh[a])
                return false;
        return true;
    }
};

// Boxes are stored as low, high per axis, while the separating-axis test wants a centre and half
// sizes.
bool overlaps(const double* box, const double* p0, const double* p1, const double* p2)
{
    const XYZ centre{(box[0] + box[1]) / 2, (box[2] + box[3]) / 2, (box[4] + box[5]) / 2};
    const XYZ half{(box[1] - box[0]) / 2, (box[3] - box[2]) / 2, (box[5] - box[4]) / 2};
    const VectorTriple corners(p0, p1, p2);
    return triangleBoxOverlap(centre, half, corners);
}

// Appends each listed triangle to the list of every child box it meets.
void distributeTriangles(const double* points, const std::int32_t* triangles, const std::int32_t* begin,
                         const std::int32_t* end, const double (*boxes)[6], const ExtentBounds* bounds,
                         std::vector<std::int32_t>* lists)
{
    // List order is kept in each child's list, which is what lets pieces handled separately be
    // joined into the same result.
    for (const std::int32_t* at = begin; at != end; ++at)
    {
        const std::int32_t t = *at;
        const double* p0 = points + 3 * triangles[3 * t];
        const double* p1 = points + 3 * triangles[3 * t + 1];
        const double* p2 = points + 3 * triangles[3 * t + 2];
        double lo[3], hi[3];
        for (int a = 0; a < 3; ++a)
        {
            lo[a] = std::min(p0[a], std::min(p1[a], p2[a]));
            hi[a] = std::max(p0[a], std::max(p1[a], p2[a]));
        }
        // The two extent tests settle the clear cases cheaply, so the separating-axis test runs
        // only for triangles near or across a box's faces. A triangle that spans several children
        // is listed in each of them, so the children's lists together can be longer than the
        // parent's.
        for (int c = 0; c < 8; ++c)
            if (!bounds[c].apart(lo, hi) && (bounds[c].inside(lo, hi) || overlaps(boxes[c], p0, p1, p2)))
                lists[c].push_back(t);
    }
}
} // namespace

// build reads this once and keeps the answer in m_threadedBuild, so one build doesn't change its
// mode halfway and the release of the tree follows the same choice.
bool octree::buildsThreaded()
{
    return Config::getBool("Multithreading", "Enable");
}

// ---------------------------------------------------------------------------------------------
// OctreeNode

OctreeNode::OctreeNode(Octree* owner_, unsigned depth_)
    : isLeaf(false), box{0, 0, 0, 0, 0, 0}, depth(depth_), owner(owner_)
{
}

OctreeNode::~OctreeNode() = default;

// Fills a leaf's cornerIndices with the distinct vertex numbers of its triangles, ascending. On an
// inner node it passes the call on to the children. A leaf without triangles, or an owner without
// a triangle array, ends with an empty list.
void OctreeNode::collectCorners()
{
    if (!isLeaf)
    {
        for (auto& child : children)
            if (child)
                child->collectCorners();
        return;
    }
    cornerIndices.clear();
    const std::int32_t* triangles = owner->m_triangles.get();
    if (!triangles || triangleIndices.empty())
        return;
    // One buffer per thread, because leaves may be finished on several workers at once; it keeps
    // its capacity from leaf to leaf.
    thread_local std::vector<std::int32_t> gathered;
    gathered.resize(3 * triangleIndices.size());
    std::int32_t* out = gathered.data();
    std::int32_t low = std::numeric_limits<std::int32_t>::max(),
                 high = std::numeric_limits<std::int32_t>::min();
    const std::size_t listed = triangleIndices.size();
    for (std::size_t k = 0; k < listed; ++k)
    {
        // Triangle numbers in a leaf can be far apart in the array, so the entry eight steps ahead
        // is fetched early. The test keeps the look-ahead within the list.
        if (k + 8 < listed)
            __builtin_prefetch(triangles + 3 * std::size_t(triangleIndices[k + 8]));
        const std::int32_t* tri = triangles + 3 * std::size_t(triangleIndices[k]);
        for (int k = 0; k < 3; ++k)
        {
            low = std::min(low, tri[k]);
            high = std::max(high, tri[k]);
            *out++ = tri[k];
        }
    }
    // The corners of a leaf usually have nearby numbers: one bit per number of their range
    // sorts and merges them without a sort.
    const std::uint64_t range = std::uint64_t(std::int64_t(high) - std::int64_t(low)) + 1;
    // Caps the bit table by the amount of work: a leaf of 100 triangles gathers 300 corners and
    // uses bits up to a range of 64 * 300 + 4096 = 23296 numbers, which is 364 words per row. A
    // wider spread is cheaper to sort than to clear and scan.
    if (range > 64 * std::uint64_t(gathered.size()) + 4096)
    {
        cornerIndices = gathered;
        std::sort(cornerIndices.begin(), cornerIndices.end());
        cornerIndices.erase(std::unique(cornerIndices.begin(), cornerIndices.end()), cornerIndices.end());
        // The copy was sized for all the corners with their repeats, and the leaf keeps this
        // vector as long as the tree lives.
        cornerIndices.shrink_to_fit();
        return;
    }
    // Four bit rows, the corners taken in turn: a corner seldom waits for the one before it to
    // be marked in the same word.
    const std::size_t words = std::size_t((range + 63) / 64);
    thread_local std::vector<std::uint64_t> bits;
    // assign also clears the marks left by the previous leaf on this thread.
    bits.assign(4 * words, 0);
    std::uint64_t* rows = bits.data();
    for (std::size_t k = 0; k < gathered.size(); ++k)
    {
        // With low = 100, corner 230 has offset 130 and so sets bit 2 of word 2 in the row picked
        // by k & 3. Setting a bit twice changes nothing, which is how repeats disappear.
        const std::uint64_t offset = std::uint64_t(std::int64_t(gathered[k]) - low);
        rows[(k & 3) * words + offset / 64] |= std::uint64_t(1) << (offset % 64);
    }
    // The marked numbers, ascending, over the gathered ones (at most as many).
    std::int32_t* corner = gathered.data();
    // Merging the four rows brings together marks of the same corner from different rows. Each
    // step takes the lowest set bit and then clears it, so numbers come out ascending: word 2, bit
    // 2 gives 100 + 128 + 2 = 230. Overwriting gathered is possible here because its corners have
    // all been marked already.
    for (std::size_t w = 0; w < words; ++w)
        for (std::uint64_t word = rows[w] | rows[words + w] | rows[2 * words + w] | rows[3 * words + w];
             word != 0; word &= word - 1)
            *corner++ = std::int32_t(std::int64_t(low) + std::int64_t(64 * w) + __builtin_ctzll(word));
    cornerIndices.assign(gathered.data(), corner);
}

// Missing children add nothing. build stores the root's count, which releaseTree later compares
// with its threshold.
std::size_t OctreeNode::countLeaves() const
{
    if (isLeaf)
        return 1;
    std::size_t count = 0;
    for (const auto& child : children)
        if (child)
            count += child->countLeaves();
    return count;
}

// Makes this node a leaf over the list or hands the list down to eight children. The list is only
// read, so the parent can keep it on its stack until the child returns.
void OctreeNode::split(const std::vector<std::int32_t>& list, const double* b)
{
    std::memcpy(box, b, sizeof box);
    // The depth limit ends the recursion where splitting can't help, such as when many triangles
    // share one vertex and keep landing in the same child. With limits (100, 7), a node with 101
    // triangles splits at depth 6 but stays a leaf at depth 7.
    if (list.size() > owner->m_maxLeafSize && depth < owner->m_maxDepth)
    {
        double boxes[8][6];
        for (int c = 0; c < 8; ++c)
            childBox(box, c, boxes[c]);
        // Each child's bounds with their margins, made once for all triangles.
        ExtentBounds bounds[8];
        for (int c = 0; c < 8; ++c)
            bounds[c] = ExtentBounds(boxes[c]);
        const double* points = owner->m_points.get();
        const std::int32_t* triangles = owner->m_triangles.get();
        // The triangles [first, last) of the list that meet each child, in list order.
        const auto distribute = [&](std::size_t first, std::size_t last, std::vector<std::int32_t>* lists) {
            distributeTriangles(points, triangles, list.data() + first, list.data() + last, boxes, bounds,
                                lists);
        };
        std::vector<std::int32_t> lists[8];
        // A large list is shared out in pieces, and the pieces' lists joined in list order; large
        // children split beside each other. Small ones are done before workers would have started.
        constexpr std::size_t kThreadedSplitTriangles = 20000;
        const bool threaded = owner->m_threadedBuild && list.size() >= kThreadedSplitTriangles;
        if (threaded)
        {
            constexpr std::size_t kPiece = 8192;
            // Rounded up so the remainder gets its own piece: 20000 triangles make three pieces of
            // 8192, 8192 and 3616.
            const std::size_t pieces = (list.size() + kPiece - 1) / kPiece;
            std::vector<std::array<std::vector<std::int32_t>, 8>> pieceLists(pieces);
            // Each piece writes only to its own entry of pieceLists, so the workers need no lock.
            octree::forRanges(pieces, 1, true,
                              [&](std::size_t first, std::size_t last)
                              {
                                  for (std::size_t p = first; p < last; ++p)
                                      distribute(p * kPiece, std::min(list.size(), (p + 1) * kPiece),
                                                 pieceLists[p].data());
                              });
            // Joining by piece number, not by order of completion, gives the lists that the
            // single-threaded branch would give.
            for (int c = 0; c < 8; ++c)
            {
                std::size_t size = 0;
                for (const auto& piece : pieceLists)
                    size += piece[c].size();
                lists[c].reserve(size);
                for (const auto& piece : pieceLists)
                    lists[c].insert(lists[c].end(), piece[c].begin(), piece[c].end());
            }
        }
        else
            distribute(0, list.size(), lists);
        // All eight children are made, including those with an empty list, which become empty
        // leaves. Each must exist before the next step splits it, possibly on another thread.
        for (int c = 0; c < 8; ++c)
            children[c].reset(new OctreeNode(owner, depth + 1));
        // The ranges refer to lists and boxes in this stack frame, so forRanges must have finished
        // them before this call goes on.
        octree::forRanges(8, 1, threaded,
                          [&](std::size_t first, std::size_t last)
                          {
                              for (std::size_t c = first; c < last; ++c)
                                  children[c]->split(lists[c], boxes[c]);
                          });
        isLeaf = false;
    }
    else
    {
        // collectCorners reads both the list and isLeaf, so it has to come after they are set.
        triangleIndices = list;
        isLeaf = true;
        collectCorners();
    }
}

// The counterpart of split for an octree without triangles: points go to children by the contains
// test, on the calling thread, and leaves fill pointIndices only.
void OctreeNode::splitPoints(const std::vector<std::int32_t>& list, const double* b)
{
    std::memcpy(box, b, sizeof box);
    if (list.size() > owner->m_maxLeafSize && depth < owner->m_maxDepth)
    {
        const double* points = owner->m_points.get();
        for (int c = 0; c < 8; ++c)
        {
            children[c].reset(new OctreeNode(owner, depth + 1));
            double childBoxValues[6];
            childBox(box, c, childBoxValues);
            // contains is given only the point, so the child's box must be in place before the
            // list is tested against it.
            std::memcpy(children[c]->box, childBoxValues, sizeof childBoxValues);
            std::vector<std::int32_t> inside;
            for (std::int32_t i : list)
                if (children[c]->contains(points + 3 * i))
                    inside.push_back(i);
            children[c]->splitPoints(inside, childBoxValues);
        }
        isLeaf = false;
    }
    else
    {
        pointIndices = list;
        isLeaf = true;
    }
}

// ---------------------------------------------------------------------------------------------
// Octree

Octree::Octree()
    : m_pointCount(0), m_triangleCount(0), m_identityTransform(true), m_maxLeafSize(100), m_maxDepth(7),
      m_leafCount(0)
{
    setEmpty(m_bounds);
}

// Delegating to the default constructor first matters because operator= calls clear, which reads
// the root, the leaf count and the threading flag.
Octree::Octree(const Octree& other) : Octree()
{
    *this = other;
}

Octree::Octree(const MeshView& mesh) : Octree()
{
    setMesh(mesh);
}

Octree::Octree(const PointMatrix& grid) : Octree()
{
    setGrid(grid);
}

namespace
{
// Frees a tree. A large one made on oneTBB's workers is freed there too, its subtrees two levels
// down side by side: their nodes were allocated on those workers, so the frees seldom meet in
// one heap. Should that fail to start, whatever is left is freed here.
void releaseTree(std::unique_ptr<OctreeNode>& root, bool threaded, std::size_t leafCount) noexcept
{
    if (!root)
        return;
    if (threaded && leafCount >= octree::parallelTreeLeaves && !root->isLeaf)
    {
        try
        {
            std::vector<std::unique_ptr<OctreeNode>> subtrees;
            // Two levels hold at most 8 * 8 = 64 subtrees, so no push_back below has to allocate
            // after nodes have begun to move. If the reserve itself throws, the tree is still
            // whole and is freed at the end.
            subtrees.reserve(64);
            for (auto& child : root->children)
            {
                if (!child)
                    continue;
                // A leaf has no grandchildren to hand out, so it is moved as a subtree of its own.
                if (child->isLeaf)
                {
                    subtrees.push_back(std::move(child));
                    continue;
                }
                for (auto& grandchild : child->children)
                    if (grandchild)
                        subtrees.push_back(std::move(grandchild));
            }
            octree::forRanges(subtrees.size(), 1, true,
                              [&](std::size_t first, std::size_t last)
                              {
                                  for (std::size_t k = first; k < last; ++k)
                                      subtrees[k].reset();
                              });
        }
        catch (...)
        {
        }
    }
    // Frees the upper nodes left after the parallel part, or the whole tree when that part was
    // skipped.
    root.reset();
}
} // namespace

Octree::~Octree()
{
    releaseTree(m_root, m_threadedBuild, m_leafCount);
}

namespace
{
// Copies a subtree depth first. Every new node gets the new owner, since nodes read their
// coordinates through it and the source octree may be destroyed first.
std::unique_ptr<OctreeNode> copyTree(const OctreeNode& from, Octree* owner)
{
    std::unique_ptr<OctreeNode> node(new OctreeNode(owner, from.depth));
    std::memcpy(node->box, from.box, sizeof node->box);
    node->isLeaf = from.isLeaf;
    node->pointIndices = from.pointIndices;
    node->triangleIndices = from.triangleIndices;
    node->cornerIndices = from.cornerIndices;
    for (int c = 0; c < 8; ++c)
        if (from.children[c])
            node->children[c] = copyTree(*from.children[c], owner);
    return node;
}

template <typename T> std::unique_ptr<T[]> copyArray(const std::unique_ptr<T[]>& from, std::size_t count)
{
    if (!from)
        return nullptr;
    // A present but empty array stays non-null in the copy. The difference counts for triangles,
    // because a null m_triangles marks a point set.
    std::unique_ptr<T[]> to(new T[count > 0 ? count : 1]);
    std::copy(from.get(), from.get() + count, to.get());
    return to;
}
} // namespace

Octree& Octree::operator=(const Octree& other)
{
    // Without this check, clear would free the very tree and arrays about to be copied.
    if (this == &other)
        return *this;
    clear();
    std::memcpy(m_bounds, other.m_bounds, sizeof m_bounds);
    if (other.m_root)
        m_root = copyTree(*other.m_root, this);
    m_points = copyArray(other.m_points, 3 * std::size_t(other.m_pointCount));
    m_triangles = copyArray(other.m_triangles, 3 * std::size_t(other.m_triangleCount));
    m_normals = copyArray(other.m_normals, 3 * std::size_t(other.m_triangleCount));
    m_pointCount = other.m_pointCount;
    m_triangleCount = other.m_triangleCount;
    m_leafCount = other.m_leafCount;
    // Comes last because the search arrays point at this octree's own nodes and can't be copied
    // from the other.
    buildSearchIndex();
    return *this;
}

void Octree::clear()
{
    // Must run before m_leafCount is zeroed, as the count decides whether the tree is freed in
    // parallel.
    releaseTree(m_root, m_threadedBuild, m_leafCount);
    m_points.reset();
    m_triangles.reset();
    m_normals.reset();
    m_pointCount = 0;
    m_triangleCount = 0;
    m_leafCount = 0;
    // Assigning new vectors gives the memory back, whereas clearing them would keep their
    // capacity.
    m_searchNodes = std::vector<SearchNode>();
    m_searchBoxes = std::vector<double>();
    m_searchSource = std::vector<const OctreeNode*>();
    m_searchGroupCount = 0;
    m_indexes.reset();
}

// Normals are stored in triangle order, three doubles each. A point set returns at once and keeps
// m_normals null.
void Octree::computeNormals()
{
    if (!m_triangles)
        return;
    m_normals.reset(new double[3 * std::size_t(m_triangleCount) + 1]);
    for (std::int32_t t = 0; t < m_triangleCount; ++t)
    {
        const std::int32_t* tri = m_triangles.get() + 3 * std::size_t(t);
        triangleNormal(m_points.get() + 3 * std::size_t(tri[0]), m_points.get() + 3 * std::size_t(tri[1]),
                       m_points.get() + 3 * std::size_t(tri[2]), m_normals.get() + 3 * std::size_t(t));
    }
}

void Octree::setMesh(const MeshView& mesh)
{
    clear();
    const std::vector<Point3>& vertices = mesh.getVertexList();
    const std::vector<IndexTriple>& faces = mesh.getFaceList();
    m_pointCount = static_cast<std::int32_t>(vertices.size());
    m_points.reset(new double[3 * vertices.size() + 1]);
    for (std::size_t i = 0; i < vertices.size(); ++i)
    {
        m_points[3 * i] = vertices[i].x;
        m_points[3 * i + 1] = vertices[i].y;
        m_points[3 * i + 2] = vertices[i].z;
    }
    // With no faces, m_triangles stays null and build sorts the vertices themselves into the tree.
    // Face indices are copied as they are and must name existing vertices, since the normals and
    // the split look points up with them.
    if (!faces.empty())
    {
        m_triangleCount = static_cast<std::int32_t>(faces.size());
        m_triangles.reset(new std::int32_t[3 * faces.size()]);
        for (std::size_t t = 0; t < faces.size(); ++t)
            for (int k = 0; k < 3; ++k)
                m_triangles[3 * t + k] = faces[t][k];
        computeNormals();
    }
    build(100, 7);
}

void Octree::setGrid(const PointMatrix& grid)
{
    const int rows = static_cast<int>(grid.rows());
    const int cols = static_cast<int>(grid.cols());
    // Returning ahead of clear means an empty grid leaves the earlier content in place.
    if (rows <= 0 || cols <= 0)
        return;
    clear();
    m_pointCount = rows * cols;
    m_points.reset(new double[3 * std::size_t(m_pointCount)]);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
        {
            const Point3& p = grid.getPoint(unsigned(i), unsigned(j));
            double* out = m_points.get() + 3 * (std::size_t(i) * cols + j);
            out[0] = p.x;
            out[1] = p.y;
            out[2] = p.z;
        }
    // A single row or column has no cells, so it is indexed as a point set.
    if (rows > 1 && cols > 1)
    {
        // A grid of 3 by 4 points has 2 * 3 = 6 cells and therefore 12 triangles.
        m_triangleCount = 2 * (rows - 1) * (cols - 1);
        m_triangles.reset(new std::int32_t[3 * std::size_t(m_triangleCount)]);
        std::int32_t* out = m_triangles.get();
        auto index = [cols](int i, int j) { return i * cols + j; };
        // First halves of all the cells, row by row. In a grid with 4 columns, cell (0,0) gives
        // triangle 0, 1, 4.
        for (int i = 0; i + 1 < rows; ++i)
            for (int j = 0; j + 1 < cols; ++j)
            {
                *out++ = index(i, j);
                *out++ = index(i, j + 1);
                *out++ = index(i + 1, j);
            }
        // Second halves, wound the same way so both normals of a flat cell agree; cell (0,0) gives
        // 1, 5, 4. They are numbered after all the first halves: in the 3 by 4 grid, cell (1,2)
        // owns triangles 5 and 11.
        for (int i = 0; i + 1 < rows; ++i)
            for (int j = 0; j + 1 < cols; ++j)
            {
                *out++ = index(i, j + 1);
                *out++ = index(i + 1, j + 1);
                *out++ = index(i + 1, j);
            }
        computeNormals();
    }
    build(10, 6);
}

// An octree without points takes the arrays over directly; otherwise old and new data are copied
// into larger arrays, old entries first, so existing numbers stay valid. The node lists don't
// change, so the tree doesn't cover the new entries until build runs.
void Octree::appendArrays(std::unique_ptr<double[]> points, std::int32_t pointCount,
                          std::unique_ptr<std::int32_t[]> triangles, std::unique_ptr<double[]> normals,
                          std::int32_t triangleCount)
{
    if (m_pointCount == 0)
    {
        m_points = std::move(points);
        m_pointCount = pointCount;
        m_triangles = std::move(triangles);
        m_normals = std::move(normals);
        m_triangleCount = m_triangles ? triangleCount : 0;
        buildSearchIndex();
        return;
    }
    // Without new points nothing is added, not even triangles that were passed along.
    if (pointCount <= 0 || !points)
        return;
    const std::size_t oldPoints = std::size_t(m_pointCount), newPoints = std::size_t(pointCount);
    const std::size_t oldTriangles = m_triangles ? std::size_t(m_triangleCount) : 0;
    const std::size_t newTriangles = triangles ? std::size_t(std::max(triangleCount, 0)) : 0;
    std::unique_ptr<double[]> allPoints(new double[3 * (oldPoints + newPoints)]);
    std::copy(m_points.get(), m_points.get() + 3 * oldPoints, allPoints.get());
    std::copy(points.get(), points.get() + 3 * newPoints, allPoints.get() + 3 * oldPoints);
    m_points = std::move(allPoints);
    if (oldTriangles + newTriangles > 0)
    {
        std::unique_ptr<std::int32_t[]> allTriangles(new std::int32_t[3 * (oldTriangles + newTriangles)]);
        std::unique_ptr<double[]> allNormals(new double[3 * (oldTriangles + newTriangles)]);
        if (oldTriangles > 0)
        {
            std::copy(m_triangles.get(), m_triangles.get() + 3 * oldTriangles, allTriangles.get());
            std::copy(m_normals.get(), m_normals.get() + 3 * oldTriangles, allNormals.get());
        }
        // m_pointCount still holds the old count here and is raised only after this loop: with 4
        // old points, a new index 2 becomes 6. Missing normals are stored as zero, like those of
        // degenerate triangles.
        for (std::size_t k = 0; k < 3 * newTriangles; ++k)
        {
            allTriangles[3 * oldTriangles + k] = triangles[k] + m_pointCount;
            allNormals[3 * oldTriangles + k] = normals ? normals[k] : 0.0;
        }
        m_triangles = std::move(allTriangles);
        m_normals = std::move(allNormals);
        m_triangleCount = static_cast<std::int32_t>(oldTriangles + newTriangles);
    }
    m_pointCount += pointCount;
    buildSearchIndex();
}

// Fits the bounds to the points, then pads them. Without points they stay inverted.
void Octree::computeBounds()
{
    setEmpty(m_bounds);
    for (std::int32_t i = 0; i < m_pointCount; ++i)
    {
        const double* p = m_points.get() + 3 * std::size_t(i);
        for (int a = 0; a < 3; ++a)
        {
            // Two separate tests, because the first point has to set both the low and the high
            // bound.
            if (p[a] < m_bounds[2 * a])
                m_bounds[2 * a] = p[a];
            if (p[a] > m_bounds[2 * a + 1])
                m_bounds[2 * a + 1] = p[a];
        }
    }
    for (int a = 0; a < 3; ++a)
    {
        // An axis from 0 to 10 becomes -1 to 11. An axis on which all points agree has e = 0 and
        // gets no padding.
        const double e = (m_bounds[2 * a + 1] - m_bounds[2 * a]) * 0.1;
        m_bounds[2 * a] -= e;
        m_bounds[2 * a + 1] += e;
    }
    // Applies after padding: points from z = -10 to -1 have a padded top of -0.1, which is raised
    // to 0.1. The box only grows, so it still holds them.
    if (m_bounds[5] < 0.0)
        m_bounds[5] = 0.1;
}

void Octree::build(unsigned maxLeafSize, unsigned maxDepth)
{
    // Nodes read the limits and the threading flag through their owner while splitting, so these
    // are set before the root exists.
    m_maxLeafSize = maxLeafSize;
    m_maxDepth = maxDepth;
    m_threadedBuild = octree::buildsThreaded();
    computeBounds();
    m_root.reset(new OctreeNode(this, 0));
    if (m_triangles)
    {
        // The root lists each triangle untested, since the bounds were just taken from all the
        // points.
        std::vector<std::int32_t> list(static_cast<std::size_t>(std::max(m_triangleCount, 0)));
        std::iota(list.begin(), list.end(), 0);
        m_root->split(list, m_bounds);
    }
    else
    {
        std::vector<std::int32_t> list(static_cast<std::size_t>(std::max(m_pointCount, 0)));
        std::iota(list.begin(), list.end(), 0);
        m_root->splitPoints(list, m_bounds);
    }
    // Needs the finished tree.
    m_leafCount = m_root->countLeaves();
    buildSearchIndex();
    // Queries treat the octree as lying in the caller's frame again, so a placement has to be set
    // after build, not before.
    m_transform = XForm();
    m_inverseTransform = XForm();
    m_identityTransform = true;
}

namespace
{
// Only the low and high corners are mapped, which keeps low below high for a shift or a positive
// scale along the axes. Other maps depend on the rebuild that callers of applyTransform make.
void mapBox(const XForm& xform, double* box)
{
    const Point3 lo = xform.transformPoint(Point3(box[0], box[2], box[4]));
    const Point3 hi = xform.transformPoint(Point3(box[1], box[3], box[5]));
    box[0] = lo.x;
    box[2] = lo.y;
    box[4] = lo.z;
    box[1] = hi.x;
    box[3] = hi.y;
    box[5] = hi.z;
}

void mapBoxes(const XForm& xform, OctreeNode& node)
{
    mapBox(xform, node.box);
    for (auto& child : node.children)
        if (child)
            mapBoxes(xform, *child);
}
} // namespace

// Moves the geometry itself, unlike setTransform, which only records a placement. The nodes keep
// their lists.
void Octree::applyTransform(const XForm& xform)
{
    for (std::int32_t i = 0; i < m_pointCount; ++i)
    {
        double* p = m_points.get() + 3 * std::size_t(i);
        const Point3 q = xform.transformPoint(Point3(p[0], p[1], p[2]));
        p[0] = q.x;
        p[1] = q.y;
        p[2] = q.z;
    }
    // Normals are worked out again from the moved points, which keeps them at unit length and
    // perpendicular even when xform scales unevenly.
    computeNormals();
    mapBox(xform, m_bounds);
    if (m_root)
        mapBoxes(xform, *m_root);
    buildSearchIndex();
}

void Octree::setTransform(const XForm& xform)
{
    m_transform = xform;
    // Inverted once here so that queries needn't do it each time.
    m_inverseTransform = !xform;
    m_identityTransform = false;
}

bool Octree::isValid() const
{
    if (!m_root)
        return false;
    // Written as a negated range test so that NaN fails too. An octree built without points has a
    // low x of 1.2 times emptyBound, far beyond the limit.
    for (double b : m_bounds)
        if (!(b >= -validBound && b <= validBound))
            return false;
    return true;
}

// The index isn't checked; it must lie in [0, getPointCount()).
Point3 Octree::getPoint(int i) const
{
    const double* p = m_points.get() + 3 * std::size_t(i);
    return Point3(p[0], p[1], p[2]);
}

// Requires triangles, since a point set has no normal array.
Vector3 Octree::getNormal(int i) const
{
    const double* n = m_normals.get() + 3 * std::size_t(i);
    return Vector3(n[0], n[1], n[2]);
}

// Returns the corners as point numbers in stored order, which is the winding the normal was
// computed from.
void Octree::getTriangle(int i, int& a, int& b, int& c) const
{
    const std::int32_t* t = m_triangles.get() + 3 * std::size_t(i);
    a = t[0];
    b = t[1];
    c = t[2];
}

} // namespace KTV
