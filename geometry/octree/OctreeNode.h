#pragma once
// One box of an octree: eight children or a leaf list of triangle (or point) indices.

#include <cstdint>
#include <memory>
#include <vector>

namespace KTV
{

class Octree;

// Node of KTV::Octree. The octree owns the root; a node owns its children. Boxes are
// xmin, xmax, ymin, ymax, zmin, zmax. Child bit 0 selects the upper x half, bit 1 the LOWER
// y half and bit 2 the LOWER z half. Nodes read the geometry through their owner.
class OctreeNode
{
public:
    OctreeNode(Octree* owner, unsigned depth);
    virtual ~OctreeNode();
    OctreeNode(const OctreeNode&) = delete;
    OctreeNode& operator=(const OctreeNode&) = delete;

    // Sets the box, then either distributes list over eight children (more than the build's
    // leaf size and depth below its maximum) or becomes a leaf holding list. A triangle goes
    // to every child it overlaps (touching counts). Large nodes split on oneTBB's workers.
    void split(const std::vector<std::int32_t>& list, const double* box);
    // The same for a point set: a point goes to every child whose closed box contains it.
    void splitPoints(const std::vector<std::int32_t>& list, const double* box);

    // Leaves of this subtree (1 for a leaf).
    std::size_t countLeaves() const;
    // Closed-box test.
    bool contains(const double* p) const { return boxContains(box, p); }
    // The child whose half-box holds p; a coordinate equal to the midpoint counts as upper.
    int childIndexOf(const double* p) const { return childIndexIn(box, p); }

    // Box of child c of box.
    static void childBox(const double* box, int c, double* out)
    {
        const double mx = (box[0] + box[1]) / 2, my = (box[2] + box[3]) / 2, mz = (box[4] + box[5]) / 2;
        out[0] = (c & 1) ? mx : box[0];
        out[1] = (c & 1) ? box[1] : mx;
        out[2] = (c & 2) ? box[2] : my;
        out[3] = (c & 2) ? my : box[3];
        out[4] = (c & 4) ? box[4] : mz;
        out[5] = (c & 4) ? mz : box[5];
    }
    // Closed-box test of p against box (x, X, y, Y, z, Z).
    static bool boxContains(const double* box, const double* p)
    {
        return p[0] >= box[0] && p[0] <= box[1] && p[1] >= box[2] && p[1] <= box[3] && p[2] >= box[4] &&
               p[2] <= box[5];
    }
    // The child of box whose half-box holds p, as childIndexOf.
    static int childIndexIn(const double* box, const double* p)
    {
        const double mx = (box[0] + box[1]) / 2, my = (box[2] + box[3]) / 2, mz = (box[4] + box[5]) / 2;
        int c = 0;
        if (p[0] >= mx)
            c |= 1;
        if (p[1] < my)
            c |= 2;
        if (p[2] < mz)
            c |= 4;
        return c;
    }

    // Fills cornerIndices of every triangle leaf of this subtree from its triangles.
    void collectCorners();

    std::unique_ptr<OctreeNode> children[8];
    bool isLeaf;
    std::vector<std::int32_t> pointIndices;
    std::vector<std::int32_t> triangleIndices;
    // Distinct corner vertices of a leaf's triangles, ascending: the nearest-vertex search
    // measures each once. Derived from triangleIndices; not part of the cache file.
    std::vector<std::int32_t> cornerIndices;
    double box[6];
    unsigned depth;
    Octree* owner;
};

} // namespace KTV
