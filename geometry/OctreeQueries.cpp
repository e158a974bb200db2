/*
 * Answers nearest-vertex and ray queries against an octree of points or triangles. Positions
 * arrive in world coordinates and are moved into the octree's frame; the point found is moved
 * back, while distances stay those of the octree frame. A nearest query runs a best-first pass
 * and, when several vertices tie, an ordered recursive pass. A ray query walks from leaf to leaf
 * and tests the triangles listed in each. The inner helpers read the root unchecked, so
 * closestSearch and intersectRay must reject a null root first.
 */
#include "geometry/Octree.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <cstring>
#include <limits>

namespace KTV
{

namespace
{
const double rayStep = 0.0001;
const double parallelLimit = 0.0001;
const double onPlaneLimit = 1e-7;

// A box holds min and max in turn for each axis. An axis on which q lies between the two adds
// nothing, so a point inside gives 0. For x from 0 to 2, q.x = 5 and the other axes in range, d is
// 3 and the result 9.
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
    // The slack covers rounding in the square and the root, so the cheap test on squares does not
    // drop a candidate that the comparison of roots would take. The denorm_min term keeps the
    // limit above 0 when best is 0, so a second vertex at distance 0 is still noticed as a tie.
    const double square = best * best;
    return square * (1.0 + 1e-12) + std::numeric_limits<double>::denorm_min();
}

double length3(const double* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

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

double dot3(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
} // namespace

// Takes the corners relative to p and compares the directions of their cross products. p must
// already lie in the triangle's plane, because its height above the plane is not measured here.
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
    auto consider = [&](std::int32_t index) {
        const double* v = m_points.get() + 3 * std::size_t(index);
        const double dx = v[0] - q[0], dy = v[1] - q[1], dz = v[2] - q[2];
        const double square = dx * dx + dy * dy + dz * dz;
        // Both tests are strict, so of several vertices at the same distance the first one met
        // stays. A vertex shared by several triangles is measured again for each, which changes
        // nothing for the same reason.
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
    // A box exactly at the limit is still entered, since it may hold a vertex that counts.
    if (!node.contains(q) && squaredDistanceToBox(q, node.box) > bestSquareLimit)
        return;
    if (node.isLeaf)
    {
        scanLeaf(node, q, best, bestSquareLimit, bestIndex);
        return;
    }
    // Children are taken by index rather than by nearness, because this order decides which of
    // several equally near vertices is returned.
    for (const auto& child : node.children)
        if (child)
            closestInNode(*child, q, best, bestSquareLimit, bestIndex);
}

// Keeps a heap of boxes and opens the nearest one next, while each nearer vertex shrinks the
// limit. The result is start when no vertex is nearer. onlyIndex is -1 when several vertices share
// the best distance or none was found.
double Octree::closestDistanceBestFirst(const double* q, double start, int& onlyIndex) const
{
    struct Entry
    {
        double boxSquare;
        const OctreeNode* node;
    };
    // The standard heap functions bring the largest element to the front, so the comparison is
    // reversed to get the smallest box distance first.
    auto later = [](const Entry& a, const Entry& b) { return a.boxSquare > b.boxSquare; };
    std::vector<Entry> heap;
    heap.reserve(64);
    heap.push_back({squaredDistanceToBox(q, m_root->box), m_root.get()});
    double best = start;
    double limit = squareLimit(best);
    int bestIndex = -1;
    bool tied = false; // another vertex at exactly the best distance
    auto consider = [&](std::int32_t index) {
        const double* v = m_points.get() + 3 * std::size_t(index);
        const double dx = v[0] - q[0], dy = v[1] - q[1], dz = v[2] - q[2];
        const double square = dx * dx + dy * dy + dz * dz;
        if (square < limit)
        {
            const double d = std::sqrt(square);
            if (d < best)
            {
                best = d;
                limit = squareLimit(best);
                bestIndex = index;
                // A nearer vertex makes earlier ties void. Meeting bestIndex again, as happens
                // when the home leaf is scanned a second time from the heap, is not a tie.
                tied = false;
            }
            else if (d == best && index != bestIndex)
                tied = true;
        }
    };
    auto scan = [&](const OctreeNode& leaf) {
        if (m_triangles && (!leaf.cornerIndices.empty() || leaf.triangleIndices.empty()))
            for (std::int32_t i : leaf.cornerIndices)
                consider(i);
        else if (m_triangles)
            for (std::int32_t t : leaf.triangleIndices)
            {
                const std::int32_t* tri = m_triangles.get() + 3 * std::size_t(t);
                consider(tri[0]);
                consider(tri[1]);
                consider(tri[2]);
            }
        else
            for (std::int32_t i : leaf.pointIndices)
                consider(i);
    };
    // The leaf holding q usually holds the answer: its vertices bound the search first.
    if (const OctreeNode* home = findLeaf(q))
        scan(*home);
    while (!heap.empty())
    {
        std::pop_heap(heap.begin(), heap.end(), later);
        const Entry entry = heap.back();
        heap.pop_back();
        // The heap yields the smallest box distance left, so once that is beyond the limit the
        // remaining boxes are too.
        if (entry.boxSquare > limit)
            break;
        const OctreeNode& node = *entry.node;
        if (node.isLeaf)
        {
            scan(node);
            continue;
        }
        for (const auto& child : node.children)
            if (child)
            {
                const double square = squaredDistanceToBox(q, child->box);
                if (square <= limit)
                {
                    heap.push_back({square, child.get()});
                    std::push_heap(heap.begin(), heap.end(), later);
                }
            }
    }
    onlyIndex = tied ? -1 : bestIndex;
    return best;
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
        // scanLeaf accepts only distances strictly below best, so the ordered pass needs a bound
        // one representable step above the distance already known.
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
    // Locals take the result so that the caller's variables change only on success. A vertex at
    // exactly maxDistance does not count.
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
    // The vector runs from p to the vertex found. An angle of exactly 90 degrees is not opposite.
    const Vector3 v(p, closest);
    opposite = direction.angle(v) > 90.0;
    return threshold > distance;
}

// Keeps the hit nearest to o among the leaf's triangles. Whole triangles are tested, so a hit may
// lie outside the leaf's box; marchRay allows for that.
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
        // The plane is n . x + offset = 0. For the plane z = 5 with n = (0, 0, 1), o at the origin
        // and dir = (0, 0, 1), offset and side are -5, e is 1 and s is 5.
        const double offset = -dot3(n, p0);
        const double side = dot3(n, o) + offset;
        // An origin lying on a triangle is itself the hit, at distance 0, so the other triangles
        // need no test. The length check is there because a zero normal makes side 0 for any
        // origin.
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
        // A negative s puts the plane behind the origin; intersectRay covers that side with a
        // second march in the reversed direction.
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

// Gives null when p is outside a box on the way down or the child is absent. A root that is itself
// a leaf is returned without a box test, so its contents are searched even for points outside it.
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
            // The test starts from o, not from cur, so distances from different leaves compare
            // directly and rounding in cur does not reach the hit.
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

// Marches forward and, if asked, backward, then picks one hit. maxDistance is read only in the
// farthest search, where it bounds each further hit; the first hit of a march counts at any
// distance.
bool Octree::intersectRay(const Point3& origin, const Vector3& direction, Point3& hit, double& distance,
                          int& triangle, bool bothDirections, bool& behind, bool farthest, double maxDistance) const
{
    behind = false;
    if (!m_root || !m_triangles)
        return false;
    double o[3];
    toOctreeFrame(origin, o);
    // A unit direction makes s in intersectLeaf a length and gives rayStep the same size whatever
    // the length of the caller's vector.
    Vector3 dv = m_identityTransform ? direction : m_inverseTransform.rotate(direction);
    dv.normalize();
    const double d[3] = {dv.x, dv.y, dv.z};
    const double back[3] = {-d[0], -d[1], -d[2]};

    double forward[3];
    int forwardTriangle = -1;
    bool hasForward = marchRay(o, d, forward, forwardTriangle);
    if (hasForward && farthest)
    {
        // Each round restarts rayStep beyond the last hit so that the same triangle is not met
        // again, while the distance limit is still measured from the original origin.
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
        // The loop stores its hits without the step, so it is added once here, and the reported
        // point lies rayStep past the last triangle.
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
            // This march starts on the hit itself and may report the same triangle again; the step
            // added inside the loop then carries the walk past it.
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
        // On equal distances both comparisons are false and the backward hit is taken, for
        // instance when the origin lies on a triangle and both nearest hits are at 0.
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
