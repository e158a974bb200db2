#pragma once
// Drawable indexed triangle surface (or bare point set) with an octree for nearest-point and
// ray queries.

#include "design/features/CGLObj.h"

#include "geometry/mesh/MeshView.h"
#include "geometry/octree/Octree.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/IndexTriple.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

namespace KTV
{

class DrawSink;
class PointMatrix;
class Stl;

// A plain value: copies carry every member, the octree included. Every edit of the vertices
// or triangles clears octreeValid; callers run ensureOctree before a batch of octree queries
// (the queries never build it). Not locked: queries may run on several threads once the
// octree is current and nobody edits. Lengths are in the unit of unitType (0 mm).
class CObj3D : public CGLObj, public MeshView, public MeshBuilder
{
public:
    CObj3D();
    // Vertices of the rows x cols grid row by row and two triangles per cell, (k, k+1, k+W)
    // and (k+1, k+W+1, k+W), or their reversed winding with flip. With wrapRows the last
    // strip joins row rows-2 to row 0 and the last row stays unused. id stays empty.
    CObj3D(const PointMatrix& grid, bool flip, bool wrapRows);
    CObj3D(const CObj3D& other) = default;
    CObj3D& operator=(const CObj3D& other) = default;
    ~CObj3D() override;

    // Emits the drawing sequence: per triangle its index as picking name, its colour
    // (selectionColor when selected), its normal and corners; a point object draws points.
    virtual void draw(DrawSink& sink) const;
    // Every vertex becomes the first three rows of m * (x, y, z, 1); no division by w.
    virtual void transform(const XForm& m);
    // 1, 2 or 3 are kept, anything else is stored as 0.
    virtual void setUnitType(int code);
    // Divides every vertex by 25.4 (unit 1), 2.54 (unit 2), 0.254 (unit 3) or 1.
    virtual void convertUnits();
    // Multiplies every vertex by s; returns the vertex count.
    virtual int scale(double s);

    // MeshView / MeshBuilder.
    const std::vector<Point3>& getVertexList() const override { return points; }
    const std::vector<IndexTriple>& getFaceList() const override { return faces; }
    void addPoint(const Point3& p) override;
    void addFace(const IndexTriple& face) override;

    void addNamedPoint(const Point3& p, const std::string& pointName);
    // Empties vertices, triangles, adjacency, landmarks and selection.
    void clear();
    // Swaps the first and second index of every triangle.
    void flipFaces();
    // Swaps the second and third index of every triangle.
    void reverseFaces();
    // Appends other's vertices and triangles; other's vertices within 1e-6 (per coordinate)
    // of a vertex of this object are used through this object's vertex (they stay in the
    // list, unreferenced).
    void append(const CObj3D& other);

    // STL input: mode 0 text (first line skipped), 1 binary. Throws what the reader throws
    // (truncated file, zero extent); the object then keeps its previous geometry. From a path, the
    // reader's message follows the path.
    void readStl(std::istream& in, int mode);
    void readStl(const std::string& path, int mode);
    // Takes the reader's welded mesh. Triangles whose corners all lie on the line x = y = z
    // are dropped (one console warning per call), and so are the vertices only they used.
    void setFromStl(const Stl& stl);

    void buildVertexFaceLists();
    void buildFaceNeighbours();
    // Corners of every triangle with fewer than three edge neighbours; returns the triangle count.
    int getBoundaryFacePoints(std::vector<Point3>& out);

    Point3 getPoint(int i) const { return points[static_cast<std::size_t>(i)]; }
    // Starts at +-3.4028234663852886e38, so an empty object leaves those values.
    void getBounds(Triplet& min, Triplet& max) const;
    void getBoundingBoxCorners(std::vector<Point3>& out) const;
    // Extents and products in single precision.
    double getBoundingBoxVolume() const;
    void getCentroid(Triplet& out) const;
    Vector3 getFaceNormal(int t) const;
    // Needs buildVertexFaceLists.
    Vector3 getVertexNormal(int v) const;
    void computeVertexNormals(std::vector<Vector3>& out) const;
    void getSelectedFaceMask(std::vector<bool>& mask) const;

    void ensureOctree();
    // Octree queries (ensureOctree first): nearest vertex, returns its distance.
    double closestPoint(const Point3& p, Triplet& foot, int& triangle) const;
    bool closestPointWithin(const Point3& p, Triplet& foot, int& triangle, double maxDistance) const;
    bool intersectRay(const Point3& origin, const Vector3& direction, Point3& hit, double& distance,
                      int& triangle, bool bothDirections, bool farthest, double maxDistance) const;

    // STL output, mode 0 text, 1 binary (84 + 50 n bytes); other modes and failed streams
    // write nothing. A zero-area triangle gets the zero normal.
    void writeStl(std::ostream& out, int mode) const;
    // Returns false when the file cannot be opened or written.
    bool writeStl(const std::string& path, int mode) const;

    // Marker warp (see CObj3DWarpThread.h). Rethrows the first worker failure after all ended.
    void warp(const std::vector<Point3>& coefficients, const std::vector<Point3>& markers,
              const std::vector<double>& vertexWeights, const std::vector<double>& widths, double falloff,
              bool affine, bool squared);
    // Moves rings of f = targets.size() consecutive vertices onto the targets with a linear
    // fade over ringCount rings. False (nothing moved) for mismatched lists or NaN coordinates.
    bool snapRingsToPoints(const std::vector<int>& indices, const std::vector<Point3>& targets,
                           unsigned ringCount);

    std::vector<Point3> points;
    std::vector<IndexTriple> faces;
    std::vector<XYZ> extraVectors;
    std::vector<int> landmarkIndices;
    std::vector<int> selectedFaces;
    double extraValue;
    double selectionColor[4];
    double secondaryColor[4];
    std::vector<std::vector<int>> faceNeighbours;
    std::vector<std::vector<int>> vertexFaces;
    std::vector<std::vector<int>> vertexNeighbours;
    std::vector<XYZ> extraRecords;
    std::vector<Point3> extraPoints;
    std::vector<int> boundaryIndices;
    Octree octree;
    int unitType;
    bool extraFlag;
    std::vector<std::pair<Point3, std::string>> namedPoints;
    double pointSize;
    int polygonMode;
    bool octreeValid;
    bool vertexListsValid;

protected:
    // 25.4 (unit 1), 2.54 (unit 2), 0.254 (unit 3), else 1.
    double unitDivisor() const;
    void invalidate()
    {
        octreeValid = false;
        vertexListsValid = false;
    }
};

// True when x, y and z are exactly equal (a corner of a collapsed triangle).
inline bool isOnDiagonal(const Triplet& p)
{
    return p.x == p.y && p.y == p.z;
}

} // namespace KTV
