#pragma once
// Spatial index over a triangle mesh (or a point set) for nearest-vertex and ray queries.

#include "geometry/octree/OctreeNode.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class vtkPolyData;

namespace KTV
{

class MeshView;
class PointMatrix;

// Keeps flat copies of the points (x, y, z doubles), the triangles (three int32 indices) and
// one unit normal per triangle, and a tree of boxes whose leaves list the triangles touching
// them. `transform` maps the octree frame into the caller's frame: queries take and return
// caller coordinates, distances are measured in the octree frame.
// A build writes everything; built octrees may be queried from several threads at once.
class Octree
{
public:
    // Bound of the empty box: the largest single-precision value.
    static constexpr double emptyBound = 3.4028234663852886e38;

    Octree();
    // Copies geometry and tree; the copy gets identity transforms.
    Octree(const Octree& other);
    // setMesh(mesh).
    explicit Octree(const MeshView& mesh);
    // setGrid(grid), also for an empty grid (which leaves the octree empty).
    explicit Octree(const PointMatrix& grid);
    virtual ~Octree();

    // Copies geometry and tree; this octree keeps its own transforms.
    Octree& operator=(const Octree& other);

    // Frees arrays and tree; bounds and transforms stay.
    void clear();
    // Takes the mesh's vertices and faces (normals computed) and builds with (100, 7).
    void setMesh(const MeshView& mesh);
    // Row-major grid points, two triangles per cell, build with (10, 6). An empty grid does nothing.
    void setGrid(const PointMatrix& grid);
    // Appends the triangles of the poly data (polygons of 3 or 4 points). Does not rebuild.
    void appendPolyData(vtkPolyData* polyData);
    // Appends point (3 per point), triangle (3 per triangle) and normal (3 per triangle)
    // arrays and takes ownership of them. New triangle indices are shifted by the old point
    // count. Does not rebuild.
    void appendArrays(std::unique_ptr<double[]> points, std::int32_t pointCount,
                      std::unique_ptr<std::int32_t[]> triangles, std::unique_ptr<double[]> normals,
                      std::int32_t triangleCount);
    // Bounds padded by a tenth per axis, then the tree: a node with more than maxLeafSize
    // entries below maxDepth is split. Large nodes share their work among oneTBB's workers
    // (inline when multithreading is switched off); the tree is the same. Resets the transforms.
    void build(unsigned maxLeafSize, unsigned maxDepth);
    // Maps points, normals, bounds and boxes through xform. Callers rebuild afterwards.
    void applyTransform(const XForm& xform);
    // Places the octree in the caller's frame; the inverse is kept for the queries.
    void setTransform(const XForm& xform);
    const XForm& getTransform() const { return m_transform; }
    const XForm& getInverseTransform() const { return m_inverseTransform; }

    // A root exists and all bounds lie within +-1.7014117331926443e38.
    bool isValid() const;
    // Point i, in the octree frame.
    Point3 getPoint(int i) const;
    // Unit normal of triangle i (zero for a degenerate triangle).
    Vector3 getNormal(int i) const;
    void getTriangle(int i, int& a, int& b, int& c) const;
    std::int32_t getPointCount() const { return m_pointCount; }
    std::int32_t getTriangleCount() const { return m_triangleCount; }
    bool hasTriangles() const { return m_triangles != nullptr; }
    const OctreeNode* getRoot() const { return m_root.get(); }
    // xmin, xmax, ymin, ymax, zmin, zmax.
    const double* getBounds() const { return m_bounds; }

    // The stored vertex nearest to p: returns its distance, writes it (caller frame) and its
    // point index. emptyBound when nothing was found (closest and index then undefined).
    double getClosestPoint(const Point3& p, Point3& closest, int& index) const;
    // As getClosestPoint, but only vertices strictly closer than maxDistance; false if none.
    bool getClosestPointWithin(const Point3& p, Point3& closest, int& index, double maxDistance) const;
    // getClosestPoint into closest, distance and index; opposite = the angle between direction
    // and (closest - p) exceeds 90 degrees. Returns threshold > distance.
    bool getClosestPointSide(const Point3& p, const Vector3& direction, Point3& closest, double& distance,
                             int& index, bool& opposite, double threshold) const;
    // Nearest hit of the line through origin along direction (also backwards with
    // bothDirections; behind tells which won). With farthest, hits are chained outwards while
    // they stay within maxDistance. False when nothing is hit (hit, distance, triangle untouched).
    bool intersectRay(const Point3& origin, const Vector3& direction, Point3& hit, double& distance,
                      int& triangle, bool bothDirections, bool& behind, bool farthest,
                      double maxDistance) const;

    // Makes the ray queries' index now, which the first ray query makes otherwise.
    void prepareRayQueries() const;

    // Bytes this octree holds: itself, its arrays, its tree and the query indexes made so far
    // (capacities, not sizes). Call while no query runs.
    std::size_t byteSize() const;

    // Reads a file written by Save. Every count and index is checked against the file size
    // and the tree; on any mismatch the octree is cleared and false returned. Transforms stay.
    bool Load(const std::string& path);
    // Writes the tree and arrays (little-endian) through a temporary file renamed into place.
    // False when there is no tree or any write, the close or the rename fails.
    bool Save(const std::string& path) const;
    // Writes the bytes Save puts in its file to out. False when there is no tree or out fails.
    bool write(std::ostream& out) const;

private:
    friend class OctreeNode;

    void computeBounds();
    void computeNormals();
    bool marchRay(const double* origin, const double* dir, double* hit, int& triangle) const;
    // The nearest hit through the ray index's tree over the listed triangles: 1 hit, 0 miss,
    // -1 when the octree walk must decide (the origin lies on a triangle, or another hit is as
    // near within the walk's tolerance).
    int castThroughTree(const double* origin, const double* dir, double* hit, int& triangle) const;
    void scanLeaf(const OctreeNode& leaf, const double* q, double& best, double& bestSquareLimit,
                  int& bestIndex) const;
    // Nearest distance below start; onlyIndex and point tell the vertex when no other one
    // lies at that distance (onlyIndex -1 otherwise).
    double closestDistanceKd(const double* q, double start, int& onlyIndex, const double*& point) const;
    void closestInNode(const OctreeNode& node, const double* q, double& best, double& bestSquareLimit,
                       int& bestIndex) const;
    double closestSearch(const Point3& p, double start, Point3& closest, int& index) const;
    // Lays the tree out again as m_searchNodes and m_searchBoxes and drops the query indexes;
    // called whenever the tree, the points or the triangles change.
    void buildSearchIndex();
    // buildSearchIndex's layout on oneTBB's workers into source (the root in it, room reserved);
    // false, with nothing changed, when the tree needs more room than reserved.
    bool layOutThreaded(std::vector<const OctreeNode*>& source);
    // Whether the child boxes of the search nodes [first, last) are the half-boxes of theirs.
    bool boxesDerived(std::size_t first, std::size_t last) const;
    void toOctreeFrame(const Point3& p, double* out) const;

    std::unique_ptr<OctreeNode> m_root;
    double m_bounds[6];
    std::unique_ptr<double[]> m_points;
    std::int32_t m_pointCount;
    std::unique_ptr<std::int32_t[]> m_triangles;
    std::unique_ptr<double[]> m_normals;
    std::int32_t m_triangleCount;
    XForm m_transform;
    XForm m_inverseTransform;
    bool m_identityTransform;
    // Limits of the running build, and whether it shares its work among oneTBB's workers.
    unsigned m_maxLeafSize;
    unsigned m_maxDepth;
    bool m_threadedBuild = false;
    // Leaves of the current tree.
    std::size_t m_leafCount;

    // The tree again in one array, the children of a node side by side in child order.
    // Inner node: `data` is the index of its first child and bit c of `childMask` tells
    // whether child c is present. Leaf: `data` is the first of its groups of triangle records
    // in the ray index, `count` the number of its triangles (of its points in a point set).
    struct SearchNode
    {
        std::uint64_t data;
        std::uint32_t count;
        std::uint8_t childMask;
        bool isLeaf;
    };
    std::vector<SearchNode> m_searchNodes;
    // The box of each search node (6 doubles each). When every child box is the half-box of
    // its parent that the build makes, a ray walk derives them and reads only the root's.
    std::vector<double> m_searchBoxes;
    bool m_searchBoxesDerived = false;
    // The tree node of each search node; the number of record groups of the ray index.
    std::vector<const OctreeNode*> m_searchSource;
    std::uint64_t m_searchGroupCount = 0;

    // Indexes the queries make on first use: the leaves' triangle boxes for rays and a k-d
    // tree over the leaves' distinct vertices. Replaced whenever the search arrays change.
    struct QueryIndexes;
    std::shared_ptr<QueryIndexes> m_indexes;
    const QueryIndexes& rayIndex() const;
    void fillRayIndex(QueryIndexes& index) const;
    const QueryIndexes& vertexIndex() const;
};

// Point P against the corners of a triangle: inside when within 1e-6 of a corner or when
// the three edge cross products agree in sign (edges count as inside).
bool pointInTriangle(const double* p, const double* p0, const double* p1, const double* p2);

} // namespace KTV
