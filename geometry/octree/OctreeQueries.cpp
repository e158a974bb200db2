#include "geometry/octree/Octree.h"

#include "services/ThreadPool.h"

#include <boost/thread/thread.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace KTV
{

namespace
{
const double rayStep = 0.0001;
const double parallelLimit = 0.0001;
const double onPlaneLimit = 1e-7;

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

// The same sum for a box whose minimum does not exceed its maximum on any axis, without
// branches. A NaN coordinate counts 0, as above.
inline double squaredDistanceToOrderedBox(const double* q, const double* box)
{
    double sum = 0.0;
    for (int a = 0; a < 3; ++a)
    {
        const double d = std::max(0.0, std::max(box[2 * a] - q[a], q[a] - box[2 * a + 1]));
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
    return dot3(z, u) >= 0.0;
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
// Min-heap of node numbers by squared box distance, held on the stack for the usual sizes.
// It runs the standard heap algorithms, so equal keys leave in the same order whatever the
// storage.
struct BoxEntry
{
    double boxSquare;
    std::uint32_t node;
    double box[6];
};

class BoxHeap
{
public:
    bool empty() const { return m_size == 0; }
    void push(double boxSquare, std::uint32_t node, const double* box)
    {
        BoxEntry entry{boxSquare, node, {}};
        std::memcpy(entry.box, box, sizeof entry.box);
        if (m_size == inlineSize && m_spill.empty())
            m_spill.assign(m_inline, m_inline + inlineSize);
        if (!m_spill.empty())
        {
            m_spill.push_back(entry);
            ++m_size;
            std::push_heap(m_spill.begin(), m_spill.end(), later);
            return;
        }
        m_inline[m_size++] = entry;
        std::push_heap(m_inline, m_inline + m_size, later);
    }
    BoxEntry pop()
    {
        if (!m_spill.empty())
        {
            std::pop_heap(m_spill.begin(), m_spill.end(), later);
            const BoxEntry top = m_spill.back();
            m_spill.pop_back();
            --m_size;
            return top;
        }
        std::pop_heap(m_inline, m_inline + m_size, later);
        return m_inline[--m_size];
    }

private:
    struct Later
    {
        bool operator()(const BoxEntry& a, const BoxEntry& b) const { return a.boxSquare > b.boxSquare; }
    };
    static constexpr Later later{};
    static constexpr std::size_t inlineSize = 256;
    BoxEntry m_inline[inlineSize];
    std::vector<BoxEntry> m_spill;
    std::size_t m_size = 0;
};

// Best distance so far, the squared limit just above it, its vertex and whether another
// vertex lies at exactly that distance.
struct Nearest
{
    double best;
    double limit;
    int index;
    bool tied;

    void consider(double square, int i)
    {
        const double d = std::sqrt(square);
        if (d < best)
        {
            best = d;
            limit = squareLimit(best);
            index = i;
            tied = false;
        }
        else if (d == best && i != index)
            tied = true;
    }
};

// Copies the corners of a run of leaves into their runs of the search records.
struct LeafRun
{
    const std::vector<std::int32_t>* corners;
    std::uint64_t first;
};

// Returns the largest coordinate magnitude of the corners.
template <typename Corner>
double fillLeafRuns(const LeafRun* begin, const LeafRun* end, const double* points, std::int32_t pointCount,
                    Corner* out)
{
    double largest = 0.0;
    const float far = std::numeric_limits<float>::infinity();
    for (const LeafRun* leaf = begin; leaf != end; ++leaf)
    {
        Corner* run = out + leaf->first;
        double box[6];
        for (int a = 0; a < 3; ++a)
        {
            box[2 * a] = Octree::emptyBound;
            box[2 * a + 1] = -Octree::emptyBound;
        }
        Corner* corner = run + 3;
        for (std::int32_t i : *leaf->corners)
        {
            corner->index = i;
            if (i < 0 || i >= pointCount)
            {
                // Never nearer than any bound.
                corner->x = corner->y = corner->z = far;
                ++corner;
                continue;
            }
            const double* p = points + 3 * std::size_t(i);
            corner->x = float(p[0]);
            corner->y = float(p[1]);
            corner->z = float(p[2]);
            for (int a = 0; a < 3; ++a)
            {
                largest = std::max(largest, std::fabs(p[a]));
                box[2 * a] = std::min(box[2 * a], p[a]);
                box[2 * a + 1] = std::max(box[2 * a + 1], p[a]);
            }
            ++corner;
        }
        static_assert(sizeof box == 3 * sizeof(Corner), "the box fills three records");
        std::memcpy(static_cast<void*>(run), box, sizeof box);
    }
    return largest;
}

template <typename Corner> class LeafRunFiller : public Thread
{
public:
    LeafRunFiller(const LeafRun* begin, const LeafRun* end, const double* points, std::int32_t pointCount,
                  Corner* out)
        : Thread(true), m_begin(begin), m_end(end), m_points(points), m_pointCount(pointCount), m_out(out)
    {
    }
    void run() override { largest = fillLeafRuns(m_begin, m_end, m_points, m_pointCount, m_out); }
    double largest = 0.0;

private:
    const LeafRun* m_begin;
    const LeafRun* m_end;
    const double* m_points;
    std::int32_t m_pointCount;
    Corner* m_out;
};

// Corners below this many are copied on the calling thread.
const std::uint64_t parallelFillSize = 100000;
const int fillThreads = 8;
} // namespace

void Octree::buildSearchIndex()
{
    m_searchNodes.clear();
    m_searchCorners.reset();
    m_searchCornerCount = 0;
    if (!m_root)
        return;
    // Sibling blocks in depth-first order: a node's children are laid out together, then each
    // child's subtree in turn, so that the leaves of one region lie close in memory.
    std::vector<const OctreeNode*> source{m_root.get()};
    std::vector<LeafRun> leaves;
    std::vector<std::unique_ptr<std::vector<std::int32_t>>> madeCorners;
    std::uint64_t dataSize = 0;
    leaves.reserve(m_leafCount);
    source.reserve(m_leafCount + m_leafCount / 7 + 8);
    m_searchNodes.reserve(source.capacity());
    m_searchNodes.resize(1);
    m_searchBoxes.reserve(6 * source.capacity());
    m_searchBoxes.resize(6);
    struct Layout
    {
        Octree& tree;
        std::vector<const OctreeNode*>& source;
        std::vector<LeafRun>& leaves;
        std::vector<std::unique_ptr<std::vector<std::int32_t>>>& madeCorners;
        std::uint64_t& dataSize;

        const std::vector<std::int32_t>& cornersOf(const OctreeNode& leaf)
        {
            if (!tree.m_triangles)
                return leaf.pointIndices;
            if (!leaf.cornerIndices.empty() || leaf.triangleIndices.empty())
                return leaf.cornerIndices;
            madeCorners.emplace_back(new std::vector<std::int32_t>);
            std::vector<std::int32_t>& corners = *madeCorners.back();
            for (std::int32_t t : leaf.triangleIndices)
                if (t >= 0 && t < tree.m_triangleCount)
                    corners.insert(corners.end(), tree.m_triangles.get() + 3 * std::size_t(t),
                                   tree.m_triangles.get() + 3 * std::size_t(t) + 3);
            std::sort(corners.begin(), corners.end());
            corners.erase(std::unique(corners.begin(), corners.end()), corners.end());
            return corners;
        }

        void place(std::size_t at)
        {
            const OctreeNode& node = *source[at];
            SearchNode& out = tree.m_searchNodes[at];
            std::memcpy(tree.m_searchBoxes.data() + 6 * at, node.box, sizeof node.box);
            out.isLeaf = node.isLeaf;
            out.childMask = 0;
            out.count = 0;
            if (node.isLeaf)
            {
                const std::vector<std::int32_t>& corners = cornersOf(node);
                out.data = dataSize;
                out.count = std::uint32_t(corners.size());
                // An empty leaf has no run.
                if (!corners.empty())
                {
                    leaves.push_back({&corners, dataSize});
                    dataSize += 3 + std::uint64_t(corners.size());
                }
                return;
            }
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
    } layout{*this, source, leaves, madeCorners, dataSize};
    layout.place(0);

    m_searchBoxesOrdered = true;
    for (std::size_t k = 0; k < m_searchBoxes.size(); k += 2)
        if (!(m_searchBoxes[k] <= m_searchBoxes[k + 1]))
            m_searchBoxesOrdered = false;
    m_searchBoxesDerived = true;
    for (std::size_t at = 0; at < m_searchNodes.size() && m_searchBoxesDerived; ++at)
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
                    m_searchBoxesDerived = false;
                ++next;
            }
    }
    // Trivial records: left uninitialised until the fill writes every one of them.
    m_searchCorners.reset(new SearchCorner[dataSize > 0 ? dataSize : 1]);
    m_searchCornerCount = dataSize;
    const double* points = m_points.get();
    double largest = 0.0;
    if (dataSize < parallelFillSize || leaves.size() < std::size_t(fillThreads))
        largest = fillLeafRuns(leaves.data(), leaves.data() + leaves.size(), points, m_pointCount,
                               m_searchCorners.get());
    else
    {
        // Runs of leaves of about equal size, one per thread.
        ThreadPool pool;
        std::vector<std::shared_ptr<LeafRunFiller<SearchCorner>>> fillers;
        std::size_t begin = 0;
        for (int k = 0; k < fillThreads && begin < leaves.size(); ++k)
        {
            const std::uint64_t target = dataSize * std::uint64_t(k + 1) / fillThreads;
            std::size_t end = begin;
            while (end < leaves.size() && (leaves[end].first < target || end == begin))
                ++end;
            if (k == fillThreads - 1)
                end = leaves.size();
            fillers.push_back(std::make_shared<LeafRunFiller<SearchCorner>>(
                leaves.data() + begin, leaves.data() + end, points, m_pointCount, m_searchCorners.get()));
            pool.add(fillers.back());
            begin = end;
        }
        boost::this_thread::disable_interruption noInterruption;
        pool.run();
        for (const auto& filler : fillers)
            largest = std::max(largest, filler->largest);
    }
    // Rounding a coordinate to single precision moves it by at most 2^-24 of its size (or
    // by the smallest subnormal); the bound covers the three axes with room to spare.
    m_searchRounding = largest < 1e30 ? (largest * 0x1p-24 + 0x1p-149) * 1.7321 * 1.001 : -1.0;
}

double Octree::closestDistanceBestFirst(const double* q, double start, int& onlyIndex) const
{
    const SearchNode* nodes = m_searchNodes.data();
    const SearchCorner* corners = m_searchCorners.get();
    Nearest nearest{start, squareLimit(start), -1, false};
    const bool orderedBoxes = m_searchBoxesOrdered;
    const double* points = m_points.get();
    const double rounding = m_searchRounding;
    auto measure = [&](std::int32_t i)
    {
        const double* v = points + 3 * std::size_t(i);
        const double dx = v[0] - q[0], dy = v[1] - q[1], dz = v[2] - q[2];
        const double square = dx * dx + dy * dy + dz * dz;
        if (square < nearest.limit)
            nearest.consider(square, i);
    };
    auto scan = [&](const SearchNode& leaf)
    {
        if (leaf.count == 0)
            return;
        const SearchCorner* run = corners + leaf.data;
        double box[6];
        std::memcpy(box, static_cast<const void*>(run), sizeof box);
        // Every corner lies in the box, so none is nearer than the box; the small margin
        // keeps the skip safe against rounding of the two sums.
        if (squaredDistanceToOrderedBox(q, box) * (1.0 - 1e-12) >= nearest.limit)
            return;
        const SearchCorner* corner = run + 3;
        const SearchCorner* end = corner + leaf.count;
        if (rounding < 0.0)
        {
            for (; corner != end; ++corner)
                if (corner->index >= 0 && corner->index < m_pointCount)
                    measure(corner->index);
            return;
        }
        // A corner strictly nearer than the bound lies within sqrt(limit) + rounding of q
        // measured at its rounded position; the factor covers the rounding of this sum.
        auto preselection = [&]
        {
            const double reach = std::sqrt(nearest.limit) + rounding;
            return reach * reach * (1.0 + 1e-9);
        };
        double wide = preselection();
        const double qx = q[0], qy = q[1], qz = q[2];
        auto roughSquare = [&](const SearchCorner& c)
        {
            const double dx = double(c.x) - qx, dy = double(c.y) - qy, dz = double(c.z) - qz;
            return dx * dx + dy * dy + dz * dz;
        };
        // The corner that looks nearest is measured first: its exact distance usually bounds
        // the leaf at once, so few other corners need their exact coordinates. The order of
        // measuring does not change the answer.
        const SearchCorner* first = run + 3;
        const SearchCorner* nearestLooking = nullptr;
        double nearestSquare = wide;
        for (const SearchCorner* c = first; c != end; ++c)
        {
            const double square = roughSquare(*c);
            if (square < nearestSquare)
            {
                nearestSquare = square;
                nearestLooking = c;
            }
        }
        if (!nearestLooking)
            return;
        measure(nearestLooking->index);
        wide = preselection();
        for (const SearchCorner* c = first; c != end; ++c)
            if (c != nearestLooking && roughSquare(*c) < wide)
            {
                const double limit = nearest.limit;
                measure(c->index);
                if (nearest.limit != limit)
                    wide = preselection();
            }
    };
    const double* boxes = m_searchBoxes.data();
    const bool derived = m_searchBoxesDerived;
    // Box of child c (search node `at`) of the box `parent`.
    auto childBox = [&](const double* parent, int c, std::size_t at, double* out)
    {
        if (derived)
            OctreeNode::childBox(parent, c, out);
        else
            std::memcpy(out, boxes + 6 * at, 6 * sizeof(double));
    };

    // The leaf holding q usually holds the answer: its vertices bound the search first.
    {
        const SearchNode* home = nodes;
        double box[6];
        std::memcpy(box, boxes, sizeof box);
        bool inside = true;
        while (!home->isLeaf)
        {
            if (!OctreeNode::boxContains(box, q))
            {
                inside = false;
                break;
            }
            const int c = OctreeNode::childIndexIn(box, q);
            if (!(home->childMask & (1u << c)))
            {
                inside = false;
                break;
            }
            const std::size_t at =
                std::size_t(home->data) + unsigned(__builtin_popcount(home->childMask & ((1u << c) - 1u)));
            double next[6];
            childBox(box, c, at, next);
            std::memcpy(box, next, sizeof box);
            home = nodes + at;
        }
        if (inside)
            scan(*home);
    }
    BoxHeap heap;
    heap.push(squaredDistanceToBox(q, boxes), 0, boxes);
    while (!heap.empty())
    {
        const BoxEntry entry = heap.pop();
        if (entry.boxSquare > nearest.limit)
            break;
        const SearchNode& node = nodes[entry.node];
        if (node.isLeaf)
        {
            scan(node);
            continue;
        }
        std::uint32_t at = std::uint32_t(node.data);
        for (int c = 0; c < 8; ++c)
            if (node.childMask & (1u << c))
            {
                double box[6];
                childBox(entry.box, c, at, box);
                const double square =
                    orderedBoxes ? squaredDistanceToOrderedBox(q, box) : squaredDistanceToBox(q, box);
                if (square <= nearest.limit)
                {
                    // Start fetching what a pop of this node will read.
                    __builtin_prefetch(nodes + at);
                    heap.push(square, at, box);
                }
                ++at;
            }
    }
    onlyIndex = nearest.tied ? -1 : nearest.index;
    return nearest.best;
}

// The answer is the first vertex, in child order 0 to 7 and leaf list order, at the smallest
// distance. A best-first pass finds that distance; when one vertex alone attains it, that is
// the answer. Otherwise the ordered pass starts just above it, so it visits only boxes that
// can hold the answer and returns the same vertex as an ordered search from the start value.
double Octree::closestSearch(const Point3& p, double start, Point3& closest, int& index) const
{
    if (!m_root)
        return start;
    double q[3];
    toOctreeFrame(p, q);
    int bestIndex = -1;
    const double nearest = closestDistanceBestFirst(q, start, bestIndex);
    if (!(nearest < start))
        return start;
    double best = nearest;
    if (bestIndex < 0)
    {
        best = std::min(std::nextafter(nearest, std::numeric_limits<double>::infinity()), start);
        double limit = squareLimit(best);
        closestInNode(*m_root, q, best, limit, bestIndex);
        if (bestIndex < 0)
            return start;
    }
    const Point3 v = getPoint(bestIndex);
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

bool Octree::intersectLeaf(const OctreeNode& leaf, const double* o, const double* dir, double* hit,
                           int& triangle) const
{
    double best = emptyBound;
    bool found = false;
    for (std::int32_t t : leaf.triangleIndices)
    {
        const double* n = m_normals.get() + 3 * std::size_t(t);
        const std::int32_t* tri = m_triangles.get() + 3 * std::size_t(t);
        const double* p0 = m_points.get() + 3 * std::size_t(tri[0]);
        const double* p1 = m_points.get() + 3 * std::size_t(tri[1]);
        const double* p2 = m_points.get() + 3 * std::size_t(tri[2]);
        const double offset = -dot3(n, p0);
        const double side = dot3(n, o) + offset;
        if (length3(n) > 0.0 && std::fabs(side) < onPlaneLimit && pointInTriangle(o, p0, p1, p2))
        {
            std::memcpy(hit, o, 3 * sizeof(double));
            triangle = t;
            return true;
        }
        const double e = dot3(n, dir);
        if (std::fabs(e) < parallelLimit)
            continue;
        const double s = -side / e;
        if (s < 0.0)
            continue;
        const double p[3] = {o[0] + s * dir[0], o[1] + s * dir[1], o[2] + s * dir[2]};
        if (pointInTriangle(p, p0, p1, p2))
        {
            found = true;
            const double d = distance3(o, p);
            if (d < best)
            {
                best = d;
                std::memcpy(hit, p, sizeof p);
                triangle = t;
            }
        }
    }
    return found;
}

const OctreeNode* Octree::findLeaf(const double* p) const
{
    const OctreeNode* node = m_root.get();
    if (node->isLeaf)
        return node;
    if (!node->contains(p))
        return nullptr;
    node = node->children[node->childIndexOf(p)].get();
    while (node && !node->isLeaf)
    {
        if (!node->contains(p))
            return nullptr;
        node = node->children[node->childIndexOf(p)].get();
    }
    return node;
}

// Walks the leaves along the ray. The nearest hit over the walk is kept and returned once the
// walk has passed it, so a hit that a leaf reports beyond its own box cannot hide a nearer
// triangle of a later leaf.
bool Octree::marchRay(const double* o, const double* dir, double* hit, int& triangle) const
{
    double cur[3] = {o[0], o[1], o[2]};
    bool found = false;
    double bestDistance = emptyBound;
    // A walk leaves every box it enters, so it meets each leaf at most once; the limit only
    // guards against boxes of a damaged file.
    const std::size_t maxSteps = 2 * m_leafCount + 16;
    for (std::size_t step = 0; step < maxSteps; ++step)
    {
        const OctreeNode* leaf = findLeaf(cur);
        if (leaf)
        {
            double candidate[3];
            int candidateTriangle = -1;
            if (intersectLeaf(*leaf, o, dir, candidate, candidateTriangle))
            {
                const double d = distance3(o, candidate);
                if (!found || d < bestDistance)
                {
                    found = true;
                    bestDistance = d;
                    std::memcpy(hit, candidate, sizeof candidate);
                    triangle = candidateTriangle;
                }
            }
        }
        const double* box = leaf ? leaf->box : m_root->box;
        if (!OctreeNode::exitPoint(box, dir, cur))
            return found;
        if (found && bestDistance <= distance3(o, cur))
            return true;
        for (int a = 0; a < 3; ++a)
            if (!(cur[a] >= m_bounds[2 * a] && cur[a] <= m_bounds[2 * a + 1]))
                return found;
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
