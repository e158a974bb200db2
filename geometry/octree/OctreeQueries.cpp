#include "geometry/octree/Octree.h"

#include "geometry/octree/OctreeParallel.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#endif

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace KTV
{

namespace
{
const double rayStep = 0.0001;
const double parallelLimit = 0.0001;
const double onPlaneLimit = 1e-7;
// Children of an inner node of the ray index's tree.
constexpr int treeWidth = 8;

inline double squaredDistanceToBox(const double* q, const double* box)
{
    double sum = 0.0;
    for (int a = 0; a < 3; ++a)
    {
        double d = 0.0;
        if (q[a] < box[2 * a])
            d = box[2 * a] - q[a];
        else if (q[a] > box[2 * a + 1])
            d = q[a] - box[2 * a + 1];
        sum += d * d;
    }
    return sum;
}

// Every squared distance whose root is below `best` is below this limit.
double squareLimit(double best)
{
    const double square = best * best;
    return square * (1.0 + 1e-12) + std::numeric_limits<double>::denorm_min();
}

double length3(const double* v)
{
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

double distance3(const double* a, const double* b)
{
    const double d[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    return length3(d);
}

void cross3(const double* a, const double* b, double* out)
{
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

double dot3(const double* a, const double* b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
// Best distance so far, the squared limit just above it, its vertex and whether another
// vertex lies at exactly that distance.
struct Nearest
{
    double best;
    double limit;
    int index;
    bool tied;
    // Coordinates of the best vertex.
    const double* point;

    void consider(double square, int i, const double* at)
    {
        const double d = std::sqrt(square);
        if (d < best)
        {
            best = d;
            limit = squareLimit(best);
            index = i;
            tied = false;
            point = at;
        }
        else if (d == best && i != index)
            tied = true;
    }
};
} // namespace

bool pointInTriangle(const double* p, const double* p0, const double* p1, const double* p2)
{
    const double e0[3] = {p0[0] - p[0], p0[1] - p[1], p0[2] - p[2]};
    const double e1[3] = {p1[0] - p[0], p1[1] - p[1], p1[2] - p[2]};
    const double e2[3] = {p2[0] - p[0], p2[1] - p[1], p2[2] - p[2]};
    if (length3(e0) < 1e-6 || length3(e1) < 1e-6 || length3(e2) < 1e-6)
        return true;
    double u[3], w[3], z[3];
    cross3(e1, e2, u);
    cross3(e2, e0, w);
    if (dot3(u, w) < 0.0)
        return false;
    cross3(e0, e1, z);
    // On the line through p1 and p2, u vanishes and only z and w tell the edge from its
    // extension beyond a corner.
    return dot3(z, u) >= 0.0 && dot3(z, w) >= 0.0;
}

void Octree::toOctreeFrame(const Point3& p, double* out) const
{
    if (m_identityTransform)
    {
        out[0] = p.x;
        out[1] = p.y;
        out[2] = p.z;
        return;
    }
    const Point3 q = m_inverseTransform.transformPoint(p);
    out[0] = q.x;
    out[1] = q.y;
    out[2] = q.z;
}

void Octree::scanLeaf(const OctreeNode& leaf, const double* q, double& best, double& bestSquareLimit,
                      int& bestIndex) const
{
    auto consider = [&](std::int32_t index)
    {
        const double* v = m_points.get() + 3 * std::size_t(index);
        const double dx = v[0] - q[0], dy = v[1] - q[1], dz = v[2] - q[2];
        const double square = dx * dx + dy * dy + dz * dz;
        if (square < bestSquareLimit)
        {
            const double d = std::sqrt(square);
            if (d < best)
            {
                best = d;
                bestSquareLimit = squareLimit(best);
                bestIndex = index;
            }
        }
    };
    if (m_triangles)
    {
        for (std::int32_t t : leaf.triangleIndices)
        {
            const std::int32_t* tri = m_triangles.get() + 3 * std::size_t(t);
            consider(tri[0]);
            consider(tri[1]);
            consider(tri[2]);
        }
    }
    else
    {
        for (std::int32_t i : leaf.pointIndices)
            consider(i);
    }
}

void Octree::closestInNode(const OctreeNode& node, const double* q, double& best, double& bestSquareLimit,
                           int& bestIndex) const
{
    if (!node.contains(q) && squaredDistanceToBox(q, node.box) > bestSquareLimit)
        return;
    if (node.isLeaf)
    {
        scanLeaf(node, q, best, bestSquareLimit, bestIndex);
        return;
    }
    for (const auto& child : node.children)
        if (child)
            closestInNode(*child, q, best, bestSquareLimit, bestIndex);
}

namespace
{
// Storage of the arrays that a ray walk reads at random: blocks of at least a huge page are
// aligned to one and offered to the kernel for huge pages, which spares the walk most of its
// page-table walks.
const std::size_t hugePageBytes = std::size_t(2) << 20;

inline std::size_t roundedToHugePages(std::size_t bytes)
{
    return (bytes + hugePageBytes - 1) / hugePageBytes * hugePageBytes;
}

template <class T> struct HugePageAllocator
{
    using value_type = T;
    HugePageAllocator() = default;
    template <class U> HugePageAllocator(const HugePageAllocator<U>&) {}

    T* allocate(std::size_t n)
    {
        const std::size_t bytes = n * sizeof(T);
#ifdef __linux__
        if (bytes >= hugePageBytes)
        {
            // Mapped apart from the heap: freed, it goes back to the system at once and leaves
            // malloc's thresholds as they were.
            const std::size_t rounded = roundedToHugePages(bytes);
            void* mapped = ::mmap(nullptr, rounded + hugePageBytes, PROT_READ | PROT_WRITE,
                                  MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (mapped == MAP_FAILED)
                throw std::bad_alloc();
            char* const start = static_cast<char*>(mapped);
            const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(start);
            char* const aligned = start + (hugePageBytes - at % hugePageBytes) % hugePageBytes;
            if (aligned > start)
                ::munmap(start, std::size_t(aligned - start));
            const std::size_t tail = std::size_t(start + rounded + hugePageBytes - (aligned + rounded));
            if (tail > 0)
                ::munmap(aligned + rounded, tail);
#ifdef MADV_HUGEPAGE
            ::madvise(aligned, rounded, MADV_HUGEPAGE);
#endif
            return reinterpret_cast<T*>(aligned);
        }
#endif
        return static_cast<T*>(::operator new(bytes, std::align_val_t(alignof(T))));
    }

    void deallocate(T* p, std::size_t n)
    {
#ifdef __linux__
        if (n * sizeof(T) >= hugePageBytes)
        {
            ::munmap(p, roundedToHugePages(n * sizeof(T)));
            return;
        }
#endif
        ::operator delete(p, std::align_val_t(alignof(T)));
    }

    template <class U> bool operator==(const HugePageAllocator<U>&) const
    {
        return true;
    }
    template <class U> bool operator!=(const HugePageAllocator<U>&) const
    {
        return false;
    }
};
template <class T> using HugePageVector = std::vector<T, HugePageAllocator<T>>;
} // namespace

// Query indexes built on first use. Rays: for every leaf, in search-node order, one record
// per listed triangle with the triangle's padded box, sorted along a space-filling curve and
// cut into groups of a few records with a box around each group. Nearest vertex: a k-d tree
// over the distinct vertices that the leaves list, with small leaves.
struct Octree::QueryIndexes
{
    std::once_flag rayOnce;
    // Set once the ray index is made: each ray then skips call_once and its thread-local state.
    std::atomic<bool> rayReady{false};
    std::once_flag vertexOnce;

    // A triangle's padded box while the index is made; `position` is the triangle's place in
    // its leaf's list.
    struct TriangleBox
    {
        float lo[3];
        float hi[3];
        std::int32_t triangle;
        std::int32_t position;
    };
    // The same box stored in steps of 1/254 of its group's box, rounded outwards.
    struct Record
    {
        std::uint8_t lo[3];
        std::uint8_t hi[3];
        std::int32_t triangle;
        std::int32_t position;
    };
    // Group g holds records [8 g, 8 g + count).
    struct Group
    {
        float lo[3];
        float hi[3];
        std::uint32_t count;
    };
    std::vector<Record> records;
    std::vector<Group> groups;
    // A bounding-volume tree over the padded boxes of the triangles the leaves list (single
    // precision, rounded outwards). A reference to a subtree: its box, and either a node (count
    // 0, node `index` of the build's list, of treeNodes in treeRoot) or a leaf, triangles
    // [index, index + count) of treeTriangles.
    struct TreeNode
    {
        float lo[3];
        float hi[3];
        std::uint32_t index;
        std::uint32_t count;
    };
    // An inner node of the tree as the walk reads it: up to treeWidth children (the built binary
    // tree opened up, the inner child of largest surface first), their boxes and references
    // side by side in four cache lines. Child c's box: bounds[2 w a + c] its lower and
    // bounds[2 w a + w + c] its upper bound on axis a, for w = treeWidth. A missing child has an
    // empty box and index emptyChild.
    struct alignas(64) TreeBranch
    {
        float bounds[6 * treeWidth];
        std::uint32_t index[treeWidth];
        std::uint32_t count[treeWidth];
    };
    static constexpr std::uint32_t emptyChild = 0xffffffffu;
    TreeNode treeRoot{{0, 0, 0}, {0, 0, 0}, 0, 0};
    HugePageVector<TreeBranch> treeNodes;
    std::vector<std::int32_t> treeTriangles;
    // For each entry of treeTriangles, its triangle's normal and corners side by side (12
    // doubles), so that a hit test reads one place and a tree leaf one run.
    HugePageVector<double> triangleData;
    // For each entry of treeTriangles, its padded box (lower then upper corner, the floats of
    // the tree's boxes): a walk tests it before it reads the triangle's doubles.
    HugePageVector<float> triangleBoxes;

    // Inner node: the boxes around the points of its two children (single precision,
    // rounded outwards); its lower child follows it, its upper one is node `upper`. Leaf:
    // points [first, first + count) of `points`.
    struct KdNode
    {
        float boxes[2][6];
        std::uint32_t first;
        std::uint32_t count;
        std::uint32_t upper;
        std::uint32_t isLeaf;
    };
    struct KdPoint
    {
        double x, y, z;
        std::int64_t index;
    };
    std::vector<KdNode> kdNodes;
    std::vector<KdPoint> kdPoints;
    double kdBox[6];
};

namespace
{
// Pad of the boxes in a ray walk: the corner tolerance of the hit rule with room for the
// rounding of hit points.
const double rayBoxPad = 2e-6;
// Records per group of the ray index.
const std::size_t rayGroupSize = 8;
// Groups of a leaf ordered together by a ray walk.
const std::size_t rayGroupBatch = 32;
// Most triangles in a leaf of the ray index's tree.
const std::uint32_t treeLeafSize = 8;
// Below this depth the tree splits at the median, which bounds its depth (and a walk's stack)
// by this plus the binary logarithm of the triangle count.
const unsigned treeSurfaceDepth = 48;

// Step of the stored record boxes on one axis of a group box: 254 steps reach past its end.
inline double quantumOf(float lo, float hi)
{
    return (double(hi) - double(lo)) / 253.0;
}
const std::uint32_t kdLeafSize = 10;

float lowerFloat(double v)
{
    float f = float(v);
    if (double(f) > v)
        f = std::nextafter(f, -std::numeric_limits<float>::infinity());
    return f;
}

float upperFloat(double v)
{
    float f = float(v);
    if (double(f) < v)
        f = std::nextafter(f, std::numeric_limits<float>::infinity());
    return f;
}

// Builds the k-d tree over points[begin, end): each inner node splits at the median of the
// axis along which its points spread most.
// Squared distance from q to a box, a little less: a node is skipped when this exceeds the
// limit, and the factor keeps the skip safe against the rounding of the sum.
template <typename T> inline __attribute__((always_inline)) double boxSquare(const double* q, const T* box)
{
    double sum = 0.0;
    for (int a = 0; a < 3; ++a)
    {
        const double d = std::max(0.0, std::max(double(box[2 * a]) - q[a], q[a] - double(box[2 * a + 1])));
        sum += d * d;
    }
    return sum * (1.0 - 1e-12);
}

template <typename KdNode, typename KdPoint>
void buildKd(std::vector<KdNode>& nodes, KdPoint* points, std::uint32_t begin, std::uint32_t end, double* box)
{
    const std::size_t at = nodes.size();
    nodes.push_back(KdNode{{}, begin, end - begin, 0, 1});
    auto coordinate = [](const KdPoint& p, int a) { return a == 0 ? p.x : a == 1 ? p.y : p.z; };
    for (int a = 0; a < 3; ++a)
    {
        double low = coordinate(points[begin], a), high = low;
        for (std::uint32_t i = begin + 1; i < end; ++i)
        {
            low = std::min(low, coordinate(points[i], a));
            high = std::max(high, coordinate(points[i], a));
        }
        box[2 * a] = low;
        box[2 * a + 1] = high;
    }
    if (end - begin <= kdLeafSize)
        return;
    int axis = 0;
    for (int a = 1; a < 3; ++a)
        if (box[2 * a + 1] - box[2 * a] > box[2 * axis + 1] - box[2 * axis])
            axis = a;
    if (!(box[2 * axis + 1] > box[2 * axis]))
        return; // all points equal: one leaf
    const std::uint32_t middle = begin + (end - begin) / 2;
    std::nth_element(points + begin, points + middle, points + end,
                     [&](const KdPoint& a, const KdPoint& b)
                     { return coordinate(a, axis) < coordinate(b, axis); });
    double childBox[2][6];
    buildKd(nodes, points, begin, middle, childBox[0]);
    nodes[at].upper = std::uint32_t(nodes.size());
    buildKd(nodes, points, middle, end, childBox[1]);
    nodes[at].isLeaf = 0;
    for (int c = 0; c < 2; ++c)
        for (int a = 0; a < 3; ++a)
        {
            nodes[at].boxes[c][2 * a] = lowerFloat(childBox[c][2 * a]);
            nodes[at].boxes[c][2 * a + 1] = upperFloat(childBox[c][2 * a + 1]);
        }
}
} // namespace

namespace
{
template <class T, class A> std::size_t capacityBytes(const std::vector<T, A>& list)
{
    return list.capacity() * sizeof(T);
}

std::size_t nodeBytes(const OctreeNode& node)
{
    std::size_t bytes = sizeof(OctreeNode) + capacityBytes(node.pointIndices) +
                        capacityBytes(node.triangleIndices) + capacityBytes(node.cornerIndices);
    for (const auto& child : node.children)
        if (child)
            bytes += nodeBytes(*child);
    return bytes;
}
} // namespace

std::size_t Octree::byteSize() const
{
    std::size_t bytes = sizeof(Octree);
    if (m_points)
        bytes += 3 * sizeof(double) * std::size_t(m_pointCount);
    if (m_triangles)
        bytes += 3 * sizeof(std::int32_t) * std::size_t(m_triangleCount);
    if (m_normals)
        bytes += 3 * sizeof(double) * std::size_t(m_triangleCount);
    if (m_root)
        bytes += nodeBytes(*m_root);
    bytes += capacityBytes(m_searchNodes) + capacityBytes(m_searchBoxes) + capacityBytes(m_searchSource);
    if (m_indexes)
    {
        const QueryIndexes& index = *m_indexes;
        bytes += sizeof(QueryIndexes) + capacityBytes(index.records) + capacityBytes(index.groups) +
                 capacityBytes(index.treeNodes) + capacityBytes(index.treeTriangles) +
                 capacityBytes(index.triangleData) + capacityBytes(index.triangleBoxes) +
                 capacityBytes(index.kdNodes) + capacityBytes(index.kdPoints);
    }
    return bytes;
}

namespace
{
// One search node from node: its box into box; a leaf's first record group (groups, which passes
// over the leaf's groups) and count. True for a leaf; an inner node's children are the caller's.
template <class SearchNode>
bool placeSearchNode(const OctreeNode& node, bool triangles, std::uint64_t& groups, SearchNode& out,
                     double* box)
{
    std::memcpy(box, node.box, sizeof node.box);
    out.isLeaf = node.isLeaf;
    out.childMask = 0;
    out.count = 0;
    if (!node.isLeaf)
        return false;
    out.data = groups;
    out.count = std::uint32_t(triangles ? node.triangleIndices.size() : node.pointIndices.size());
    groups += (out.count + rayGroupSize - 1) / rayGroupSize;
    return true;
}
} // namespace

void Octree::buildSearchIndex()
{
    m_searchNodes.clear();
    m_searchBoxes.clear();
    m_searchSource.clear();
    m_searchGroupCount = 0;
    m_indexes = std::make_shared<QueryIndexes>();
    if (!m_root)
        return;
    // Sibling blocks in depth-first order: a node's children are laid out together, then each
    // child's subtree in turn, so that the leaves of one region lie close in memory.
    std::vector<const OctreeNode*> source{m_root.get()};
    source.reserve(m_leafCount + m_leafCount / 7 + 8);
    m_searchNodes.reserve(source.capacity());
    m_searchNodes.resize(1);
    m_searchBoxes.reserve(6 * source.capacity());
    m_searchBoxes.resize(6);
    if (m_threadedBuild && m_leafCount >= octree::parallelTreeLeaves && layOutThreaded(source))
    {
        m_searchSource = std::move(source);
        return;
    }
    struct Layout
    {
        Octree& tree;
        std::vector<const OctreeNode*>& source;

        void place(std::size_t at)
        {
            const OctreeNode& node = *source[at];
            SearchNode& out = tree.m_searchNodes[at];
            if (placeSearchNode(node, bool(tree.m_triangles), tree.m_searchGroupCount, out,
                                tree.m_searchBoxes.data() + 6 * at))
                return;
            const std::size_t first = tree.m_searchNodes.size();
            out.data = first;
            for (int c = 0; c < 8; ++c)
                if (node.children[c])
                {
                    out.childMask = std::uint8_t(out.childMask | (1u << c));
                    source.push_back(node.children[c].get());
                }
            const std::size_t count = source.size() - first;
            tree.m_searchNodes.resize(source.size());
            tree.m_searchBoxes.resize(6 * source.size());
            for (std::size_t k = 0; k < count; ++k)
                place(first + k);
        }
    } layout{*this, source};
    layout.place(0);
    m_searchSource = std::move(source);
    m_searchBoxesDerived = boxesDerived(0, m_searchNodes.size());
}

bool Octree::boxesDerived(std::size_t first, std::size_t last) const
{
    // Whether every child box is the half of its parent's that the build makes.
    for (std::size_t at = first; at < last; ++at)
    {
        const SearchNode& node = m_searchNodes[at];
        if (node.isLeaf)
            continue;
        std::size_t next = std::size_t(node.data);
        for (int c = 0; c < 8; ++c)
            if (node.childMask & (1u << c))
            {
                double half[6];
                OctreeNode::childBox(m_searchBoxes.data() + 6 * at, c, half);
                if (std::memcmp(half, m_searchBoxes.data() + 6 * next, sizeof half) != 0)
                    return false;
                ++next;
            }
    }
    return true;
}

namespace
{
// Nodes and ray record groups of a subtree.
struct SubtreeSize
{
    std::size_t nodes = 0;
    std::uint64_t groups = 0;
};

SubtreeSize subtreeSize(const OctreeNode& node, bool triangles)
{
    if (node.isLeaf)
    {
        const std::size_t count = triangles ? node.triangleIndices.size() : node.pointIndices.size();
        return {1, (count + rayGroupSize - 1) / rayGroupSize};
    }
    SubtreeSize size{1, 0};
    for (const auto& child : node.children)
        if (child)
        {
            const SubtreeSize part = subtreeSize(*child, triangles);
            size.nodes += part.nodes;
            size.groups += part.groups;
        }
    return size;
}
} // namespace

bool Octree::layOutThreaded(std::vector<const OctreeNode*>& source)
{
    // The subtrees of the second level are counted, then laid out beside each other where the
    // sequential layout puts them: the descendants of a node follow those of its elder siblings,
    // and the leaves take their record groups in depth-first order.
    const bool triangles = m_triangles != nullptr;
    std::vector<const OctreeNode*> second;
    for (const auto& child : m_root->children)
        if (child && !child->isLeaf)
            for (const auto& grandchild : child->children)
                if (grandchild)
                    second.push_back(grandchild.get());
    std::vector<SubtreeSize> sizes(second.size());
    octree::forRanges(second.size(), 1, true,
                      [&](std::size_t first, std::size_t last)
                      {
                          for (std::size_t k = first; k < last; ++k)
                              sizes[k] = subtreeSize(*second[k], triangles);
                      });
    std::size_t total = 1;
    for (const auto& child : m_root->children)
        if (child)
            total +=
                child->isLeaf
                    ? 1
                    : 1 + std::size_t(std::count_if(std::begin(child->children), std::end(child->children),
                                                    [](const auto& c) { return bool(c); }));
    for (const SubtreeSize& size : sizes)
        total += size.nodes - 1;
    // Past the reserved room the sequential layout's growth decides the capacities.
    if (total > source.capacity())
        return false;
    source.resize(total);
    m_searchNodes.resize(total);
    m_searchBoxes.resize(6 * total);

    struct Subtree
    {
        const OctreeNode* node;
        std::size_t at;
        std::size_t next;
        std::uint64_t groups;
    };
    struct Lay
    {
        Octree& tree;
        std::vector<const OctreeNode*>& source;
        bool triangles;
        // Above the second level: its subtrees are listed with their places, sizes[k] for the k-th.
        std::vector<Subtree>* below;
        const SubtreeSize* sizes;
        std::size_t listed;

        // Node at `at`, its descendants from next on, its leaves' groups from groups on.
        void place(const OctreeNode& node, std::size_t at, int level, std::size_t& next,
                   std::uint64_t& groups)
        {
            if (below && level == 2)
            {
                below->push_back({&node, at, next, groups});
                next += sizes[listed].nodes - 1;
                groups += sizes[listed].groups;
                ++listed;
                return;
            }
            SearchNode& out = tree.m_searchNodes[at];
            if (placeSearchNode(node, triangles, groups, out, tree.m_searchBoxes.data() + 6 * at))
                return;
            const std::size_t first = next;
            out.data = first;
            for (int c = 0; c < 8; ++c)
                if (node.children[c])
                {
                    out.childMask = std::uint8_t(out.childMask | (1u << c));
                    source[next++] = node.children[c].get();
                }
            const std::size_t count = next - first;
            for (std::size_t k = 0; k < count; ++k)
                place(*source[first + k], first + k, level + 1, next, groups);
        }
    };
    std::vector<Subtree> subtrees;
    Lay top{*this, source, triangles, &subtrees, sizes.data(), 0};
    std::size_t next = 1;
    std::uint64_t groups = 0;
    top.place(*m_root, 0, 0, next, groups);
    m_searchGroupCount = groups;
    octree::forRanges(subtrees.size(), 1, true,
                      [&](std::size_t first, std::size_t last)
                      {
                          for (std::size_t k = first; k < last; ++k)
                          {
                              Lay lay{*this, source, triangles, nullptr, nullptr, 0};
                              std::size_t at = subtrees[k].next;
                              std::uint64_t from = subtrees[k].groups;
                              lay.place(*subtrees[k].node, subtrees[k].at, 2, at, from);
                          }
                      });
    constexpr std::size_t derivedPiece = 4096;
    std::vector<char> derived((total + derivedPiece - 1) / derivedPiece, 1);
    octree::forRanges(derived.size(), 1, true,
                      [&](std::size_t first, std::size_t last)
                      {
                          for (std::size_t k = first; k < last; ++k)
                              derived[k] =
                                  boxesDerived(k * derivedPiece, std::min(total, (k + 1) * derivedPiece));
                      });
    m_searchBoxesDerived = std::all_of(derived.begin(), derived.end(), [](char d) { return d != 0; });
    return true;
}

const Octree::QueryIndexes& Octree::rayIndex() const
{
    QueryIndexes& index = *m_indexes;
    if (!index.rayReady.load(std::memory_order_acquire))
        std::call_once(index.rayOnce,
                       [&]
                       {
                           // Its loops run whole even when the caller's oneTBB work is cancelled
                           // (octree::forRanges and both run in contexts of their own).
                           fillRayIndex(index);
                           index.rayReady.store(true, std::memory_order_release);
                       });
    return index;
}

void Octree::prepareRayQueries() const
{
    if (m_indexes)
        rayIndex();
}

namespace
{
// Interleaves the low ten bits of x, y and z.
std::uint32_t mortonCode(std::uint32_t x, std::uint32_t y, std::uint32_t z)
{
    auto spread = [](std::uint32_t v)
    {
        v &= 0x3ffu;
        v = (v | (v << 16)) & 0x030000ffu;
        v = (v | (v << 8)) & 0x0300f00fu;
        v = (v | (v << 4)) & 0x030c30c3u;
        v = (v | (v << 2)) & 0x09249249u;
        return v;
    };
    return spread(x) | (spread(y) << 1) | (spread(z) << 2);
}
} // namespace

namespace
{
// Half the surface of a box.
inline double halfArea(const double* lo, const double* hi)
{
    const double x = hi[0] - lo[0], y = hi[1] - lo[1], z = hi[2] - lo[2];
    return x * y + y * z + z * x;
}

// Builds the tree over items[begin, end). A node splits where the surface-area estimate of the
// walk's cost is least, over bins of the box centres along the axis where they spread most; a
// node of up to treeLeafSize items stays a leaf when splitting would cost more, one of at most
// half that always does. From treeSurfaceDepth on, nodes split at the median.
// Subtrees of at least this many items are built beside their siblings in a threaded build.
const std::uint32_t treeParallelItems = 4096;

template <typename TreeNode, typename Item>
void buildTree(std::vector<TreeNode>& nodes, Item* items, std::uint32_t begin, std::uint32_t end,
               unsigned depth = 0, bool threaded = false)
{
    const std::size_t at = nodes.size();
    nodes.push_back(TreeNode{{0, 0, 0}, {0, 0, 0}, begin, end - begin});
    float lo[3], hi[3];
    double centreLo[3], centreHi[3];
    for (int a = 0; a < 3; ++a)
    {
        lo[a] = std::numeric_limits<float>::infinity();
        hi[a] = -std::numeric_limits<float>::infinity();
        centreLo[a] = std::numeric_limits<double>::infinity();
        centreHi[a] = -std::numeric_limits<double>::infinity();
    }
    for (std::uint32_t k = begin; k < end; ++k)
        for (int a = 0; a < 3; ++a)
        {
            lo[a] = std::min(lo[a], items[k].lo[a]);
            hi[a] = std::max(hi[a], items[k].hi[a]);
            const double centre = double(items[k].lo[a]) + double(items[k].hi[a]);
            centreLo[a] = std::min(centreLo[a], centre);
            centreHi[a] = std::max(centreHi[a], centre);
        }
    std::memcpy(nodes[at].lo, lo, sizeof lo);
    std::memcpy(nodes[at].hi, hi, sizeof hi);
    const std::uint32_t count = end - begin;
    if (count <= treeLeafSize / 2)
        return;
    int axis = 0;
    for (int a = 1; a < 3; ++a)
        if (centreHi[a] - centreLo[a] > centreHi[axis] - centreLo[axis])
            axis = a;
    if (!(centreHi[axis] > centreLo[axis]))
        return; // every centre equal: one leaf
    constexpr int binCount = 16;
    struct Bin
    {
        double lo[3] = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
                        std::numeric_limits<double>::infinity()};
        double hi[3] = {-std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity()};
        std::uint32_t count = 0;
    };
    Bin bins[binCount];
    const double scale = binCount / (centreHi[axis] - centreLo[axis]);
    auto binOf = [&](const Item& item)
    {
        const double centre = double(item.lo[axis]) + double(item.hi[axis]);
        return std::min(binCount - 1, std::max(0, int((centre - centreLo[axis]) * scale)));
    };
    for (std::uint32_t k = begin; k < end; ++k)
    {
        Bin& bin = bins[binOf(items[k])];
        ++bin.count;
        for (int a = 0; a < 3; ++a)
        {
            bin.lo[a] = std::min(bin.lo[a], double(items[k].lo[a]));
            bin.hi[a] = std::max(bin.hi[a], double(items[k].hi[a]));
        }
    }
    // Cost of the lower k bins against the upper ones, swept from both ends.
    double lowerCost[binCount];
    {
        Bin sum;
        for (int k = 0; k < binCount - 1; ++k)
        {
            sum.count += bins[k].count;
            for (int a = 0; a < 3; ++a)
            {
                sum.lo[a] = std::min(sum.lo[a], bins[k].lo[a]);
                sum.hi[a] = std::max(sum.hi[a], bins[k].hi[a]);
            }
            lowerCost[k] = sum.count ? halfArea(sum.lo, sum.hi) * sum.count : 0.0;
        }
    }
    int bestSplit = -1;
    double bestCost = std::numeric_limits<double>::infinity();
    {
        Bin sum;
        for (int k = binCount - 1; k > 0; --k)
        {
            sum.count += bins[k].count;
            for (int a = 0; a < 3; ++a)
            {
                sum.lo[a] = std::min(sum.lo[a], bins[k].lo[a]);
                sum.hi[a] = std::max(sum.hi[a], bins[k].hi[a]);
            }
            if (sum.count == 0 || sum.count == count)
                continue;
            const double cost = lowerCost[k - 1] + halfArea(sum.lo, sum.hi) * sum.count;
            if (cost < bestCost)
            {
                bestCost = cost;
                bestSplit = k;
            }
        }
    }
    double box[2][3] = {{lo[0], lo[1], lo[2]}, {hi[0], hi[1], hi[2]}};
    const double area = halfArea(box[0], box[1]);
    // A visit costs about as much as a triangle test.
    if (count <= treeLeafSize && (bestSplit < 0 || area * (1.0 + count) <= area + bestCost))
        return;
    std::uint32_t middle;
    if (bestSplit < 0 || depth >= treeSurfaceDepth)
    {
        middle = begin + count / 2;
        std::nth_element(
            items + begin, items + middle, items + end,
            [axis](const Item& a, const Item& b)
            { return double(a.lo[axis]) + double(a.hi[axis]) < double(b.lo[axis]) + double(b.hi[axis]); });
    }
    else
    {
        middle = std::uint32_t(std::partition(items + begin, items + end,
                                              [&](const Item& item) { return binOf(item) < bestSplit; }) -
                               items);
    }
    nodes[at].count = 0;
    if (threaded && count >= treeParallelItems)
    {
        // The upper subtree into a list of its own, then laid out after the lower one as the
        // serial build lays it out: its inner nodes' references shifted by its place.
        std::vector<TreeNode> upper;
        octree::both(
            true, [&] { buildTree(nodes, items, begin, middle, depth + 1, true); },
            [&] { buildTree(upper, items, middle, end, depth + 1, true); });
        const std::uint32_t offset = std::uint32_t(nodes.size());
        nodes[at].index = offset;
        for (TreeNode node : upper)
        {
            if (node.count == 0)
                node.index += offset;
            nodes.push_back(node);
        }
        return;
    }
    buildTree(nodes, items, begin, middle, depth + 1);
    nodes[at].index = std::uint32_t(nodes.size());
    buildTree(nodes, items, middle, end, depth + 1);
}
} // namespace

void Octree::fillRayIndex(QueryIndexes& index) const
{
    if (!m_triangles)
        return;
    const bool threaded = octree::buildsThreaded();
    using TriangleBox = QueryIndexes::TriangleBox;
    index.records.resize(rayGroupSize * m_searchGroupCount);
    index.groups.clear();
    index.groups.resize(m_searchGroupCount);
    // Which triangles the leaves list, and the padded box of each (the tree's items; their
    // position is no part of the tree).
    const std::size_t triangleCount = static_cast<std::size_t>(std::max(m_triangleCount, 0));
    std::vector<char> isListed(triangleCount, 0);
    std::vector<std::size_t> leaves;
    for (std::size_t at = 0; at < m_searchNodes.size(); ++at)
    {
        if (!m_searchNodes[at].isLeaf)
            continue;
        leaves.push_back(at);
        for (const std::int32_t t : m_searchSource[at]->triangleIndices)
            if (t >= 0 && t < m_triangleCount)
                isListed[std::size_t(t)] = 1;
    }
    std::vector<TriangleBox> listed(triangleCount);
    octree::forRanges(triangleCount, 8192, threaded,
                      [&](std::size_t first, std::size_t last)
                      {
                          for (std::size_t t = first; t < last; ++t)
                          {
                              if (!isListed[t])
                                  continue;
                              TriangleBox& out = listed[t];
                              out.triangle = std::int32_t(t);
                              out.position = 0;
                              const std::int32_t* tri = m_triangles.get() + 3 * t;
                              const double* p0 = m_points.get() + 3 * std::size_t(tri[0]);
                              const double* p1 = m_points.get() + 3 * std::size_t(tri[1]);
                              const double* p2 = m_points.get() + 3 * std::size_t(tri[2]);
                              for (int a = 0; a < 3; ++a)
                              {
                                  const double l = std::min(p0[a], std::min(p1[a], p2[a]));
                                  const double h = std::max(p0[a], std::max(p1[a], p2[a]));
                                  out.lo[a] = lowerFloat(l - (rayBoxPad + 1e-12 * std::fabs(l)));
                                  out.hi[a] = upperFloat(h + (rayBoxPad + 1e-12 * std::fabs(h)));
                              }
                          }
                      });
    // One leaf's records: its triangles' boxes sorted along the curve, in groups.
    const auto fillLeaf = [&](std::size_t at, std::vector<TriangleBox>& boxes,
                              std::vector<std::pair<std::uint32_t, std::uint32_t>>& order,
                              std::vector<TriangleBox>& sorted)
    {
        const SearchNode& node = m_searchNodes[at];
        const OctreeNode& leaf = *m_searchSource[at];
        const std::size_t count = leaf.triangleIndices.size();
        boxes.resize(count);
        double lo[3] = {emptyBound, emptyBound, emptyBound}, hi[3] = {-emptyBound, -emptyBound, -emptyBound};
        for (std::size_t k = 0; k < count; ++k)
        {
            TriangleBox& out = boxes[k];
            const std::int32_t t = leaf.triangleIndices[k];
            out.triangle = t;
            out.position = std::int32_t(k);
            if (t < 0 || t >= m_triangleCount)
            {
                // Never met by a ray.
                for (int a = 0; a < 3; ++a)
                {
                    out.lo[a] = std::numeric_limits<float>::infinity();
                    out.hi[a] = -std::numeric_limits<float>::infinity();
                }
                continue;
            }
            const TriangleBox& box = listed[std::size_t(t)];
            for (int a = 0; a < 3; ++a)
            {
                out.lo[a] = box.lo[a];
                out.hi[a] = box.hi[a];
                lo[a] = std::min(lo[a], double(out.lo[a]));
                hi[a] = std::max(hi[a], double(out.hi[a]));
            }
        }
        // Nearby triangles side by side, so that a group's box stays small.
        order.resize(count);
        for (std::size_t k = 0; k < count; ++k)
        {
            std::uint32_t cell[3] = {0, 0, 0};
            for (int a = 0; a < 3; ++a)
            {
                const double centre = (double(boxes[k].lo[a]) + double(boxes[k].hi[a])) / 2;
                const double f = hi[a] > lo[a] ? (centre - lo[a]) / (hi[a] - lo[a]) : 0.0;
                cell[a] = f >= 0.0 && f <= 1.0 ? std::uint32_t(f * 1023.0) : 0u;
            }
            order[k] = {mortonCode(cell[0], cell[1], cell[2]), std::uint32_t(k)};
        }
        std::sort(order.begin(), order.end());
        sorted.resize(count);
        TriangleBox* out = sorted.data();
        for (std::size_t k = 0; k < count; ++k)
            out[k] = boxes[order[k].second];
        for (std::size_t k = 0; k < count; k += rayGroupSize)
        {
            const std::size_t g = std::size_t(node.data) + k / rayGroupSize;
            QueryIndexes::Group& group = index.groups[g];
            group.count = std::uint32_t(std::min<std::size_t>(rayGroupSize, count - k));
            for (int a = 0; a < 3; ++a)
            {
                group.lo[a] = std::numeric_limits<float>::infinity();
                group.hi[a] = -std::numeric_limits<float>::infinity();
            }
            for (std::uint32_t r = 0; r < group.count; ++r)
                for (int a = 0; a < 3; ++a)
                {
                    group.lo[a] = std::min(group.lo[a], out[k + r].lo[a]);
                    group.hi[a] = std::max(group.hi[a], out[k + r].hi[a]);
                }
            for (std::uint32_t r = 0; r < group.count; ++r)
            {
                const TriangleBox& box = out[k + r];
                QueryIndexes::Record& record = index.records[rayGroupSize * g + r];
                record.triangle = box.triangle;
                record.position = box.position;
                for (int a = 0; a < 3; ++a)
                {
                    if (!(box.lo[a] <= box.hi[a]))
                    {
                        // An empty box stays empty.
                        record.lo[a] = 255;
                        record.hi[a] = 0;
                        continue;
                    }
                    const double step = quantumOf(group.lo[a], group.hi[a]);
                    const double l =
                        step > 0.0 ? std::floor((double(box.lo[a]) - group.lo[a]) / step) - 1.0 : 0.0;
                    const double h =
                        step > 0.0 ? std::ceil((double(box.hi[a]) - group.lo[a]) / step) + 1.0 : 0.0;
                    record.lo[a] = std::uint8_t(std::max(0.0, std::min(254.0, l)));
                    record.hi[a] = std::uint8_t(std::max(0.0, std::min(254.0, h)));
                }
            }
        }
    };
    // Each leaf fills its own groups and records.
    octree::forRanges(leaves.size(), 16, threaded,
                      [&](std::size_t first, std::size_t last)
                      {
                          std::vector<TriangleBox> boxes;
                          std::vector<std::pair<std::uint32_t, std::uint32_t>> order;
                          std::vector<TriangleBox> sorted;
                          for (std::size_t l = first; l < last; ++l)
                              fillLeaf(leaves[l], boxes, order, sorted);
                      });
    std::vector<TriangleBox> items;
    for (std::size_t t = 0; t < triangleCount; ++t)
        if (isListed[t])
            items.push_back(listed[t]);
    listed = std::vector<TriangleBox>();
    index.treeNodes.clear();
    index.treeTriangles.clear();
    index.triangleData.clear();
    index.triangleBoxes.clear();
    index.treeRoot = QueryIndexes::TreeNode{{0, 0, 0}, {0, 0, 0}, 0, 0};
    if (!items.empty())
    {
        // Built one node per subtree (an inner one's first child follows it, the second is node
        // `index`), then laid out again as branches.
        std::vector<QueryIndexes::TreeNode> built;
        built.reserve(2 * (items.size() / (treeLeafSize / 2) + 1));
        buildTree(built, items.data(), 0, std::uint32_t(items.size()), 0, threaded);
        // Each inner node opened up to treeWidth children, laid out depth first.
        struct Collapse
        {
            const std::vector<QueryIndexes::TreeNode>& built;
            HugePageVector<QueryIndexes::TreeBranch>& quads;

            double area(std::size_t k) const
            {
                const double lo[3] = {built[k].lo[0], built[k].lo[1], built[k].lo[2]},
                             hi[3] = {built[k].hi[0], built[k].hi[1], built[k].hi[2]};
                return halfArea(lo, hi);
            }

            std::uint32_t place(std::size_t k)
            {
                std::size_t child[treeWidth] = {k + 1, built[k].index};
                int count = 2;
                while (count < treeWidth)
                {
                    int open = -1;
                    double openArea = -1.0;
                    for (int c = 0; c < count; ++c)
                        if (built[child[c]].count == 0 && area(child[c]) > openArea)
                        {
                            open = c;
                            openArea = area(child[c]);
                        }
                    if (open < 0)
                        break;
                    const std::size_t inner = child[open];
                    child[open] = inner + 1;
                    child[count++] = built[inner].index;
                }
                const std::uint32_t at = std::uint32_t(quads.size());
                quads.emplace_back();
                for (int c = 0; c < treeWidth; ++c)
                {
                    QueryIndexes::TreeBranch& quad = quads[at];
                    if (c >= count)
                    {
                        for (int a = 0; a < 3; ++a)
                        {
                            quad.bounds[2 * treeWidth * a + c] = std::numeric_limits<float>::infinity();
                            quad.bounds[2 * treeWidth * a + treeWidth + c] =
                                -std::numeric_limits<float>::infinity();
                        }
                        quad.index[c] = QueryIndexes::emptyChild;
                        quad.count[c] = 0;
                        continue;
                    }
                    const QueryIndexes::TreeNode& node = built[child[c]];
                    for (int a = 0; a < 3; ++a)
                    {
                        quad.bounds[2 * treeWidth * a + c] = node.lo[a];
                        quad.bounds[2 * treeWidth * a + treeWidth + c] = node.hi[a];
                    }
                    quad.count[c] = node.count;
                    quad.index[c] = node.index;
                    if (node.count == 0)
                    {
                        const std::uint32_t placed = place(child[c]);
                        quads[at].index[c] = placed;
                    }
                }
                return at;
            }
        } collapse{built, index.treeNodes};
        index.treeRoot = built[0];
        if (built[0].count == 0)
            index.treeRoot.index = collapse.place(0);
        index.treeNodes.shrink_to_fit();
        index.treeTriangles.resize(items.size());
        index.triangleData.resize(12 * items.size());
        index.triangleBoxes.resize(6 * items.size());
        octree::forRanges(
            items.size(), 16384, threaded,
            [&](std::size_t first, std::size_t last)
            {
                for (std::size_t k = first; k < last; ++k)
                {
                    const std::int32_t t = items[k].triangle;
                    index.treeTriangles[k] = t;
                    std::memcpy(index.triangleBoxes.data() + 6 * k, items[k].lo, sizeof items[k].lo);
                    std::memcpy(index.triangleBoxes.data() + 6 * k + 3, items[k].hi, sizeof items[k].hi);
                    double* out = index.triangleData.data() + 12 * k;
                    std::memcpy(out, m_normals.get() + 3 * std::size_t(t), 3 * sizeof(double));
                    for (int c = 0; c < 3; ++c)
                        std::memcpy(out + 3 + 3 * c,
                                    m_points.get() + 3 * std::size_t(m_triangles[3 * std::size_t(t) + c]),
                                    3 * sizeof(double));
                }
            });
    }
}

const Octree::QueryIndexes& Octree::vertexIndex() const
{
    QueryIndexes& index = *m_indexes;
    std::call_once(index.vertexOnce,
                   [&]
                   {
                       // The distinct vertices that the leaves list, ascending.
                       std::vector<std::uint64_t> bits((std::size_t(std::max(m_pointCount, 0)) + 63) / 64, 0);
                       auto mark = [&](std::int32_t i)
                       {
                           if (i >= 0 && i < m_pointCount)
                               bits[std::size_t(i) / 64] |= std::uint64_t(1) << (i % 64);
                       };
                       for (const OctreeNode* leaf : m_searchSource)
                       {
                           if (!leaf->isLeaf)
                               continue;
                           if (!m_triangles)
                               for (std::int32_t i : leaf->pointIndices)
                                   mark(i);
                           else if (!leaf->cornerIndices.empty())
                               for (std::int32_t i : leaf->cornerIndices)
                                   mark(i);
                           else
                               for (std::int32_t t : leaf->triangleIndices)
                                   if (t >= 0 && t < m_triangleCount)
                                       for (int k = 0; k < 3; ++k)
                                           mark(m_triangles[3 * std::size_t(t) + k]);
                       }
                       for (std::size_t w = 0; w < bits.size(); ++w)
                           for (std::uint64_t word = bits[w]; word != 0; word &= word - 1)
                           {
                               const std::size_t i = 64 * w + std::size_t(__builtin_ctzll(word));
                               const double* p = m_points.get() + 3 * i;
                               index.kdPoints.push_back({p[0], p[1], p[2], std::int64_t(i)});
                           }
                       if (index.kdPoints.empty())
                           return;
                       index.kdNodes.reserve(2 * index.kdPoints.size() / kdLeafSize + 4);
                       buildKd(index.kdNodes, index.kdPoints.data(), 0, std::uint32_t(index.kdPoints.size()),
                               index.kdBox);
                   });
    return index;
}

double Octree::closestDistanceKd(const double* q, double start, int& onlyIndex, const double*& point) const
{
    const QueryIndexes& index = vertexIndex();
    Nearest nearest{start, squareLimit(start), -1, false, nullptr};
    onlyIndex = -1;
    if (index.kdNodes.empty())
        return start;
    const QueryIndexes::KdNode* nodes = index.kdNodes.data();
    const QueryIndexes::KdPoint* points = index.kdPoints.data();
    struct Walk
    {
        const QueryIndexes::KdNode* nodes;
        const QueryIndexes::KdPoint* points;
        const double* q;
        Nearest& nearest;

        void visit(std::uint32_t at)
        {
            const QueryIndexes::KdNode& node = nodes[at];
            if (node.isLeaf)
            {
                const QueryIndexes::KdPoint* p = points + node.first;
                const QueryIndexes::KdPoint* end = p + node.count;
                for (; p != end; ++p)
                {
                    const double dx = p->x - q[0], dy = p->y - q[1], dz = p->z - q[2];
                    const double square = dx * dx + dy * dy + dz * dz;
                    if (square < nearest.limit)
                        nearest.consider(square, int(p->index), &p->x);
                }
                return;
            }
            std::uint32_t first = at + 1, second = node.upper;
            double firstSquare = boxSquare(q, node.boxes[0]), secondSquare = boxSquare(q, node.boxes[1]);
            if (secondSquare < firstSquare)
            {
                std::swap(first, second);
                std::swap(firstSquare, secondSquare);
            }
            if (firstSquare <= nearest.limit)
                visit(first);
            if (secondSquare <= nearest.limit)
                visit(second);
        }
    } walk{nodes, points, q, nearest};
    if (boxSquare(q, index.kdBox) <= nearest.limit)
        walk.visit(0);
    onlyIndex = nearest.tied ? -1 : nearest.index;
    point = nearest.point;
    return nearest.best;
}

// The answer is the first vertex, in child order 0 to 7 and leaf list order, at the smallest
// distance. A k-d tree search finds that distance; when one vertex alone attains it, that is
// the answer. Otherwise the ordered pass starts just above it, so it visits only boxes that
// can hold the answer and returns the same vertex as an ordered search from the start value.
double Octree::closestSearch(const Point3& p, double start, Point3& closest, int& index) const
{
    if (!m_root)
        return start;
    double q[3];
    toOctreeFrame(p, q);
    int bestIndex = -1;
    const double* bestPoint = nullptr;
    const double nearest = closestDistanceKd(q, start, bestIndex, bestPoint);
    if (!(nearest < start))
        return start;
    double best = nearest;
    if (bestIndex < 0)
    {
        bestPoint = nullptr;
        best = std::min(std::nextafter(nearest, std::numeric_limits<double>::infinity()), start);
        double limit = squareLimit(best);
        closestInNode(*m_root, q, best, limit, bestIndex);
        if (bestIndex < 0)
            return start;
    }
    const Point3 v = bestPoint ? Point3(bestPoint[0], bestPoint[1], bestPoint[2]) : getPoint(bestIndex);
    closest = m_identityTransform ? v : m_transform.transformPoint(v);
    index = bestIndex;
    return best;
}

double Octree::getClosestPoint(const Point3& p, Point3& closest, int& index) const
{
    return closestSearch(p, emptyBound, closest, index);
}

bool Octree::getClosestPointWithin(const Point3& p, Point3& closest, int& index, double maxDistance) const
{
    Point3 found;
    int foundIndex = -1;
    const double d = closestSearch(p, maxDistance, found, foundIndex);
    if (foundIndex < 0 || !(d < maxDistance))
        return false;
    closest = found;
    index = foundIndex;
    return true;
}

bool Octree::getClosestPointSide(const Point3& p, const Vector3& direction, Point3& closest, double& distance,
                                 int& index, bool& opposite, double threshold) const
{
    distance = getClosestPoint(p, closest, index);
    const Vector3 v(p, closest);
    opposite = direction.angle(v) > 90.0;
    return threshold > distance;
}

namespace
{
// A ray with the reciprocals of its direction for slab tests; an axis along which it does
// not move is tested by the origin alone. For the branch-free test of enters, the reciprocals
// hold an infinity on such an axis instead.
struct Ray
{
    double o[3];
    double inv[3];
    bool still[3];
    double reciprocal[3];
    bool negative[3];
    // Where a branch's bounds hold the planes the ray crosses first (last) on each axis; the
    // origin and the reciprocals twice, for two children at a time.
    int branchNearAt[3];
    int branchFarAt[3];
    alignas(16) double pairOrigin[3][2];
    alignas(16) double pairScale[3][2];

    Ray(const double* origin, const double* dir)
    {
        for (int a = 0; a < 3; ++a)
        {
            o[a] = origin[a];
            still[a] = dir[a] == 0.0;
            inv[a] = still[a] ? 0.0 : 1.0 / dir[a];
            reciprocal[a] = 1.0 / dir[a];
            negative[a] = std::signbit(reciprocal[a]);
            const int w = treeWidth;
            branchNearAt[a] = negative[a] ? 2 * w * a + w : 2 * w * a;
            branchFarAt[a] = negative[a] ? 2 * w * a : 2 * w * a + w;
            pairOrigin[a][0] = pairOrigin[a][1] = o[a];
            pairScale[a][0] = pairScale[a][1] = reciprocal[a];
        }
    }

    // The parameter at which the ray enters the box, within [0, t1]; false when it does not. It
    // meets the same boxes as clip: where the origin lies on a face of a box it does not move
    // across, a product is NaN and leaves the bounds as they are.
    bool enters(const float* lo, const float* hi, double t1, double& t0) const
    {
        double low = 0.0, high = t1;
        for (int a = 0; a < 3; ++a)
        {
            const double n = (double(negative[a] ? hi[a] : lo[a]) - o[a]) * reciprocal[a];
            const double f = (double(negative[a] ? lo[a] : hi[a]) - o[a]) * reciprocal[a];
            low = n > low ? n : low;
            high = f < high ? f : high;
        }
        t0 = low;
        return low <= high;
    }

    // enters for the boxes of a branch: bit c of the result tells whether the ray enters child
    // c's box, t0[c] where. The same arithmetic as enters, four boxes at a time: _mm_max_pd(n,
    // low) is n > low ? n : low and _mm_min_pd(f, high) is f < high ? f : high, so NaN products
    // leave the bounds as enters does.
    unsigned entersBranch(const float* bounds, double t1, double* t0) const
    {
        constexpr int w = treeWidth;
#ifdef __SSE2__
        unsigned meets = 0;
        for (int q = 0; q < w; q += 4)
        {
            __m128d low0 = _mm_setzero_pd(), low1 = low0, high0 = _mm_set1_pd(t1), high1 = high0;
            for (int a = 0; a < 3; ++a)
            {
                const __m128d origin = _mm_load_pd(pairOrigin[a]), scale = _mm_load_pd(pairScale[a]);
                const __m128 nearPlanes = _mm_load_ps(bounds + branchNearAt[a] + q),
                             farPlanes = _mm_load_ps(bounds + branchFarAt[a] + q);
                const auto along = [&](__m128 planes)
                { return _mm_mul_pd(_mm_sub_pd(_mm_cvtps_pd(planes), origin), scale); };
                low0 = _mm_max_pd(along(nearPlanes), low0);
                low1 = _mm_max_pd(along(_mm_movehl_ps(nearPlanes, nearPlanes)), low1);
                high0 = _mm_min_pd(along(farPlanes), high0);
                high1 = _mm_min_pd(along(_mm_movehl_ps(farPlanes, farPlanes)), high1);
            }
            _mm_storeu_pd(t0 + q, low0);
            _mm_storeu_pd(t0 + q + 2, low1);
            meets |= (unsigned(_mm_movemask_pd(_mm_cmple_pd(low0, high0))) |
                      unsigned(_mm_movemask_pd(_mm_cmple_pd(low1, high1))) << 2)
                     << q;
        }
        return meets;
#else
        unsigned meets = 0;
        for (int c = 0; c < w; ++c)
        {
            const float lo[3] = {bounds[c], bounds[2 * w + c], bounds[4 * w + c]};
            const float hi[3] = {bounds[w + c], bounds[3 * w + c], bounds[5 * w + c]};
            if (enters(lo, hi, t1, t0[c]))
                meets |= 1u << c;
        }
        return meets;
#endif
    }

    // Narrows [t0, t1] to the parameters at which the ray lies within lo..hi on axis a;
    // false when that leaves nothing.
    bool clip(int a, double lo, double hi, double& t0, double& t1) const
    {
        if (still[a])
            return o[a] >= lo && o[a] <= hi;
        double u = (lo - o[a]) * inv[a], v = (hi - o[a]) * inv[a];
        if (inv[a] < 0.0)
            std::swap(u, v);
        t0 = std::max(t0, u);
        t1 = std::min(t1, v);
        return t0 <= t1;
    }

    // Parameter interval [t0, t1] of the ray within a node box (either order of the bounds on
    // an axis) grown by the ray pad.
    bool meetsNode(const double* box, double& t0, double& t1) const
    {
        for (int a = 0; a < 3; ++a)
        {
            const double lo = std::min(box[2 * a], box[2 * a + 1]), hi = std::max(box[2 * a], box[2 * a + 1]);
            const double pad = rayBoxPad + 1e-9 * (std::fabs(lo) + std::fabs(hi));
            if (!clip(a, lo - pad, hi + pad, t0, t1))
                return false;
        }
        return true;
    }

    // As meetsTriangleBox, narrowing [t0, t1] to the box.
    template <typename T> bool clipTriangleBox(const T* lo, const T* hi, double& t0, double& t1) const
    {
        return clip(0, lo[0], hi[0], t0, t1) && clip(1, lo[1], hi[1], t0, t1) &&
               clip(2, lo[2], hi[2], t0, t1);
    }

    template <typename T> bool meetsTriangleBox(const T* lo, const T* hi, double t0, double t1) const
    {
        return clip(0, lo[0], hi[0], t0, t1) && clip(1, lo[1], hi[1], t0, t1) &&
               clip(2, lo[2], hi[2], t0, t1);
    }
};

// The hit rule on one triangle. Returns 0 on a miss, 1 on a hit at the plane point (written
// to p), 2 when the origin lies on the triangle.
inline __attribute__((always_inline)) int hitTriangle(const double* n, const double* p0, const double* p1,
                                                      const double* p2, const double* o, const double* dir,
                                                      double* p)
{
    const double offset = -dot3(n, p0);
    const double side = dot3(n, o) + offset;
    if (std::fabs(side) < onPlaneLimit && length3(n) > 0.0 && pointInTriangle(o, p0, p1, p2))
        return 2;
    const double e = dot3(n, dir);
    if (std::fabs(e) < parallelLimit)
        return 0;
    const double s = -side / e;
    if (s < 0.0)
        return 0;
    p[0] = o[0] + s * dir[0];
    p[1] = o[1] + s * dir[1];
    p[2] = o[2] + s * dir[2];
    // A point that the rule takes lies in the triangle or within the corner tolerance of a
    // corner, so inside the padded box of the corners.
    for (int a = 0; a < 3; ++a)
    {
        const double lo = std::min(p0[a], std::min(p1[a], p2[a])),
                     hi = std::max(p0[a], std::max(p1[a], p2[a]));
        const double pad = rayBoxPad + 1e-9 * (std::fabs(lo) + std::fabs(hi));
        if (p[a] < lo - pad || p[a] > hi + pad)
            return 0;
    }
    return pointInTriangle(p, p0, p1, p2) ? 1 : 0;
}
} // namespace

// Walks the tree nearest box first, skipping every box that the ray enters only beyond the
// nearest hit so far (with the octree walk's tolerance), and tests each triangle whose padded
// box the ray meets with the hit rule. A unique nearest hit is the octree walk's answer; a hit
// of the origin itself or a second hit within the tolerance is left to that walk.
int Octree::castThroughTree(const double* o, const double* dir, double* hit, int& triangle) const
{
    const QueryIndexes& index = rayIndex();
    if (index.treeTriangles.empty())
        return 0;
    const QueryIndexes::TreeBranch* nodes = index.treeNodes.data();
    const std::int32_t* triangles = index.treeTriangles.data();
    const double* triangleData = index.triangleData.data();
    const float* triangleBoxes = index.triangleBoxes.data();
    const Ray ray(o, dir);
    const double window = 1.0 + 1e-9;
    // Boxes entered beyond best * cullWindow are skipped: a hit there lies at a parameter above
    // best * window by far more than the rounding of its distance (the direction is of unit
    // length), so it changes neither the nearest hit nor the tie.
    const double cullWindow = window * (1.0 + 1e-12);
    const double infinity = std::numeric_limits<double>::infinity();

    bool found = false, ambiguous = false;
    double best = emptyBound, bestHit[3] = {0.0, 0.0, 0.0};
    int bestTriangle = -1;
    // A subtree to visit: a node (count 0) or a leaf's triangles.
    struct Entry
    {
        double t0;
        std::uint32_t index;
        std::uint32_t count;
    };
    // Each level adds at most treeWidth - 1 entries after taking one, and the build bounds the
    // depth by treeSurfaceDepth plus the binary logarithm of the triangle count.
    Entry stack[(treeWidth - 1) * (treeSurfaceDepth + 32) + 8];
    std::size_t size = 0;
    // The branch or the first triangle boxes of a subtree the walk may take next.
    const auto prefetchEntry = [&](const Entry& entry)
    {
        if (entry.count == 0)
        {
            for (std::size_t line = 0; line < sizeof(QueryIndexes::TreeBranch); line += 64)
                __builtin_prefetch(reinterpret_cast<const char*>(nodes + entry.index) + line);
        }
        else
            __builtin_prefetch(triangleBoxes + 6 * std::size_t(entry.index));
    };
    {
        double t0 = 0.0;
        const QueryIndexes::TreeNode& root = index.treeRoot;
        if (!ray.enters(root.lo, root.hi, std::numeric_limits<double>::infinity(), t0))
            return 0;
        stack[size++] = {t0, root.index, root.count};
    }
    while (size > 0)
    {
        const Entry entry = stack[--size];
        const double reach = found ? best * cullWindow : infinity;
        if (entry.t0 > reach)
            continue;
        if (entry.count > 0)
        {
            for (std::uint32_t k = entry.index, end = entry.index + entry.count; k != end; ++k)
            {
                // The triangle's padded box holds every point the hit rule takes (and an origin on
                // the triangle, met at 0), so a box the ray misses, or enters beyond the reach,
                // holds no hit that counts.
                double boxT0;
                const float* box = triangleBoxes + 6 * std::size_t(k);
                if (!ray.enters(box, box + 3, found ? best * cullWindow : infinity, boxT0))
                    continue;
                const double* data = triangleData + 12 * std::size_t(k);
                double p[3];
                const int kind = hitTriangle(data, data + 3, data + 6, data + 9, o, dir, p);
                if (kind == 2)
                    return -1;
                if (kind != 1)
                    continue;
                const double d = distance3(o, p);
                if (!found || d < best)
                {
                    ambiguous = found && best <= d * window;
                    found = true;
                    best = d;
                    std::memcpy(bestHit, p, sizeof p);
                    bestTriangle = triangles[k];
                }
                else if (d <= best * window)
                {
                    ambiguous = true;
                }
            }
            continue;
        }
        // The children the ray enters, pushed farthest first so that the nearest is taken next.
        const QueryIndexes::TreeBranch& node = nodes[entry.index];
        double t0[treeWidth];
        unsigned meets = ray.entersBranch(node.bounds, reach, t0);
        Entry met[treeWidth];
        int count = 0;
        for (; meets != 0; meets &= meets - 1)
        {
            const int c = __builtin_ctz(meets);
            if (node.index[c] == QueryIndexes::emptyChild)
                continue;
            const Entry child{t0[c], node.index[c], node.count[c]};
            prefetchEntry(child);
            int k = count++;
            for (; k > 0 && met[k - 1].t0 < child.t0; --k)
                met[k] = met[k - 1];
            met[k] = child;
        }
        for (int k = 0; k < count; ++k)
            stack[size++] = met[k];
    }
    if (!found)
        return 0;
    if (ambiguous)
        return -1;
    std::memcpy(hit, bestHit, sizeof bestHit);
    triangle = bestTriangle;
    return 1;
}

// Visits the leaves that the ray meets nearest first, skipping every node that the ray enters
// only beyond the nearest hit so far. A leaf tests the triangles whose padded boxes the ray
// meets before that hit with the hit rule. Within a leaf, a triangle that the origin lies on
// wins (the first such in list order); otherwise the nearest hit, the first in list order
// among equal ones. Equal distances in different leaves keep the earlier leaf.
bool Octree::marchRay(const double* o, const double* dir, double* hit, int& triangle) const
{
    if (m_searchNodes.empty())
        return false;
    const int quick = castThroughTree(o, dir, hit, triangle);
    if (quick >= 0)
        return quick == 1;
    const QueryIndexes& index = rayIndex();
    const QueryIndexes::Record* records = index.records.data();
    const QueryIndexes::Group* groups = index.groups.data();
    const SearchNode* nodes = m_searchNodes.data();
    const double* boxes = m_searchBoxes.data();
    const bool derived = m_searchBoxesDerived;
    const double* normals = m_normals.get();
    const double* points = m_points.get();
    const std::int32_t* corners = m_triangles.get();
    const Ray ray(o, dir);

    bool found = false;
    double bestDistance = emptyBound;
    // Entries beyond this parameter cannot hold a nearer hit.
    auto reach = [](bool any, double best)
    { return any ? best * (1.0 + 1e-9) : std::numeric_limits<double>::infinity(); };

    struct Entry
    {
        double t0;
        std::uint32_t node;
        double box[6];
    };
    // Each level adds at most eight entries after taking one.
    Entry stack[8 * 66 + 8];
    std::size_t size = 0;
    {
        double t0 = 0.0, t1 = std::numeric_limits<double>::infinity();
        if (!ray.meetsNode(boxes, t0, t1))
            return false;
        stack[size].t0 = t0;
        stack[size].node = 0;
        std::memcpy(stack[size].box, boxes, sizeof stack[size].box);
        ++size;
    }
    while (size > 0)
    {
        const Entry& entry = stack[--size];
        if (entry.t0 > reach(found, bestDistance))
            continue;
        const std::uint32_t at = entry.node;
        const SearchNode& node = nodes[at];
        if (node.isLeaf)
        {
            double leafBest = emptyBound;
            double leafHit[3];
            int leafTriangle = -1, leafPosition = -1;
            bool leafFound = false;
            int onPlaneTriangle = -1, onPlanePosition = -1;
            // The groups the ray meets, in batches, each batch taken nearest entry first so that
            // an early hit skips the groups it enters beyond.
            const std::uint64_t gBegin = node.data,
                                gEnd = node.data + (node.count + rayGroupSize - 1) / rayGroupSize;
            for (std::uint64_t batch = gBegin; batch < gEnd; batch += rayGroupBatch)
            {
                struct Met
                {
                    double t0;
                    std::uint64_t group;
                };
                Met met[rayGroupBatch];
                std::size_t metCount = 0;
                {
                    const double limit = reach(found || leafFound, std::min(bestDistance, leafBest));
                    for (std::uint64_t g = batch, stop = std::min<std::uint64_t>(gEnd, batch + rayGroupBatch);
                         g != stop; ++g)
                    {
                        double t0 = 0.0, t1 = limit;
                        if (!ray.clipTriangleBox(groups[g].lo, groups[g].hi, t0, t1))
                            continue;
                        std::size_t k = metCount++;
                        for (; k > 0 && met[k - 1].t0 > t0; --k)
                            met[k] = met[k - 1];
                        met[k] = {t0, g};
                    }
                }
                for (std::size_t m = 0; m < metCount; ++m)
                {
                    const double limit = reach(found || leafFound, std::min(bestDistance, leafBest));
                    if (met[m].t0 > limit)
                        break;
                    const std::uint64_t g = met[m].group;
                    const QueryIndexes::Group& group = groups[g];
                    const double step[3] = {quantumOf(group.lo[0], group.hi[0]),
                                            quantumOf(group.lo[1], group.hi[1]),
                                            quantumOf(group.lo[2], group.hi[2])};
                    const QueryIndexes::Record* record = records + rayGroupSize * g;
                    const QueryIndexes::Record* end = record + group.count;
                    // The records whose boxes the ray meets; their triangles are fetched together
                    // before the first is tested.
                    const QueryIndexes::Record* candidates[rayGroupSize];
                    std::size_t candidateCount = 0;
                    for (; record != end; ++record)
                    {
                        double lo[3], hi[3];
                        for (int a = 0; a < 3; ++a)
                        {
                            lo[a] = double(group.lo[a]) + record->lo[a] * step[a];
                            hi[a] = double(group.lo[a]) + record->hi[a] * step[a];
                        }
                        if (ray.meetsTriangleBox(lo, hi, 0.0, limit))
                            candidates[candidateCount++] = record;
                    }
                    for (std::size_t c = 0; c < candidateCount; ++c)
                    {
                        const QueryIndexes::Record* record = candidates[c];
                        const std::int32_t t = record->triangle;
                        const std::int32_t* corner = corners + 3 * std::size_t(t);
                        double p[3];
                        const int kind =
                            hitTriangle(normals + 3 * std::size_t(t), points + 3 * std::size_t(corner[0]),
                                        points + 3 * std::size_t(corner[1]),
                                        points + 3 * std::size_t(corner[2]), o, dir, p);
                        if (kind == 2)
                        {
                            if (onPlanePosition < 0 || record->position < onPlanePosition)
                            {
                                onPlanePosition = record->position;
                                onPlaneTriangle = t;
                            }
                        }
                        else if (kind == 1)
                        {
                            const double d = distance3(o, p);
                            if (!leafFound || d < leafBest ||
                                (d == leafBest && record->position < leafPosition))
                            {
                                leafFound = true;
                                leafBest = d;
                                leafPosition = record->position;
                                std::memcpy(leafHit, p, sizeof p);
                                leafTriangle = t;
                            }
                        }
                    }
                }
            }
            if (onPlanePosition >= 0)
            {
                std::memcpy(leafHit, o, sizeof leafHit);
                leafTriangle = onPlaneTriangle;
                leafFound = true;
            }
            if (leafFound)
            {
                const double d = distance3(o, leafHit);
                if (!found || d < bestDistance)
                {
                    found = true;
                    bestDistance = d;
                    std::memcpy(hit, leafHit, sizeof leafHit);
                    triangle = leafTriangle;
                }
            }
            continue;
        }
        // Children that the ray meets, pushed farthest first so the nearest is taken next.
        double parent[6];
        std::memcpy(parent, entry.box, sizeof parent);
        Entry met[8];
        int count = 0;
        std::uint32_t child = std::uint32_t(node.data);
        const double limit = reach(found, bestDistance);
        // With derived boxes, the ray's interval in each half of the parent on each axis is
        // found once; a child's interval is the meet of its three halves.
        double half[3][2][2];
        if (derived)
            for (int a = 0; a < 3; ++a)
            {
                const double middle = (parent[2 * a] + parent[2 * a + 1]) / 2;
                // Bit set: the upper x half, the lower y and z halves.
                const double bounds[2][2] = {
                    {a == 0 ? parent[0] : middle, a == 0 ? middle : parent[2 * a + 1]},
                    {a == 0 ? middle : parent[2 * a], a == 0 ? parent[1] : middle}};
                for (int side = 0; side < 2; ++side)
                {
                    const double lo = std::min(bounds[side][0], bounds[side][1]);
                    const double hi = std::max(bounds[side][0], bounds[side][1]);
                    const double pad = rayBoxPad + 1e-9 * (std::fabs(lo) + std::fabs(hi));
                    double t0 = -std::numeric_limits<double>::infinity(),
                           t1 = std::numeric_limits<double>::infinity();
                    if (!ray.clip(a, lo - pad, hi + pad, t0, t1))
                    {
                        t0 = std::numeric_limits<double>::infinity();
                        t1 = -std::numeric_limits<double>::infinity();
                    }
                    half[a][side][0] = t0;
                    half[a][side][1] = t1;
                }
            }
        for (int c = 0; c < 8; ++c)
            if (node.childMask & (1u << c))
            {
                double box[6];
                double t0 = 0.0, t1 = limit;
                bool meets;
                if (derived)
                {
                    for (int a = 0; a < 3; ++a)
                    {
                        const double* interval = half[a][(c >> a) & 1];
                        t0 = std::max(t0, interval[0]);
                        t1 = std::min(t1, interval[1]);
                    }
                    meets = t0 <= t1;
                    if (meets)
                        OctreeNode::childBox(parent, c, box);
                }
                else
                {
                    std::memcpy(box, boxes + 6 * std::size_t(child), sizeof box);
                    meets = ray.meetsNode(box, t0, t1);
                }
                if (meets)
                {
                    int k = count++;
                    for (; k > 0 && met[k - 1].t0 < t0; --k)
                        met[k] = met[k - 1];
                    met[k].t0 = t0;
                    met[k].node = child;
                    __builtin_prefetch(nodes + child);
                    std::memcpy(met[k].box, box, sizeof box);
                }
                ++child;
            }
        for (int k = 0; k < count; ++k)
            stack[size++] = met[k];
    }
    return found;
}

bool Octree::intersectRay(const Point3& origin, const Vector3& direction, Point3& hit, double& distance,
                          int& triangle, bool bothDirections, bool& behind, bool farthest,
                          double maxDistance) const
{
    behind = false;
    if (!m_root || !m_triangles)
        return false;
    double o[3];
    toOctreeFrame(origin, o);
    Vector3 dv = m_identityTransform ? direction : m_inverseTransform.rotate(direction);
    dv.normalize();
    const double d[3] = {dv.x, dv.y, dv.z};
    const double back[3] = {-d[0], -d[1], -d[2]};

    double forward[3];
    int forwardTriangle = -1;
    bool hasForward = marchRay(o, d, forward, forwardTriangle);
    if (hasForward && farthest)
    {
        for (;;)
        {
            const double start[3] = {forward[0] + rayStep * d[0], forward[1] + rayStep * d[1],
                                     forward[2] + rayStep * d[2]};
            double next[3];
            int nextTriangle = -1;
            if (!marchRay(start, d, next, nextTriangle))
                break;
            if (distance3(o, next) > maxDistance)
                break;
            std::memcpy(forward, next, sizeof next);
            forwardTriangle = nextTriangle;
        }
        for (int a = 0; a < 3; ++a)
            forward[a] += rayStep * d[a];
    }

    double backward[3];
    int backwardTriangle = -1;
    bool hasBackward = false;
    if (bothDirections)
    {
        hasBackward = marchRay(o, back, backward, backwardTriangle);
        if (hasBackward && farthest)
        {
            double current[3];
            int currentTriangle = -1;
            bool more = marchRay(backward, back, current, currentTriangle);
            while (more)
            {
                if (distance3(o, current) > maxDistance)
                    break;
                for (int a = 0; a < 3; ++a)
                    backward[a] = current[a] + rayStep * back[a];
                backwardTriangle = currentTriangle;
                more = marchRay(backward, back, current, currentTriangle);
            }
        }
    }

    const double* chosen = nullptr;
    int chosenTriangle = -1;
    if (hasForward && hasBackward)
    {
        const double df = distance3(o, forward), db = distance3(o, backward);
        const bool takeForward = farthest ? df > db : df < db;
        if (takeForward)
        {
            chosen = forward;
            chosenTriangle = forwardTriangle;
        }
        else
        {
            chosen = backward;
            chosenTriangle = backwardTriangle;
            behind = true;
        }
    }
    else if (hasForward)
    {
        chosen = forward;
        chosenTriangle = forwardTriangle;
    }
    else if (hasBackward)
    {
        chosen = backward;
        chosenTriangle = backwardTriangle;
        behind = true;
    }
    else
    {
        return false;
    }
    distance = distance3(o, chosen);
    triangle = chosenTriangle;
    const Point3 p(chosen[0], chosen[1], chosen[2]);
    hit = m_identityTransform ? p : m_transform.transformPoint(p);
    return true;
}

} // namespace KTV
