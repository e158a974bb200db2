#pragma once
// Read and build access to an indexed triangle object (vertices plus index triples).

#include "geometry/vocabulary/IndexTriple.h"
#include "geometry/vocabulary/Point3.h"

#include <vector>

namespace KTV
{

// What the octree and the VTK bridge need of a drawable triangle object: its vertex list in
// index order and its faces. Implemented by the mesh classes of the design code.
class MeshView
{
public:
    virtual ~MeshView() = default;
    virtual const std::vector<Point3>& getVertexList() const = 0;
    virtual const std::vector<IndexTriple>& getFaceList() const = 0;
};

// A triangle object that can be filled vertex by vertex and face by face.
class MeshBuilder
{
public:
    virtual ~MeshBuilder() = default;
    virtual void addPoint(const Point3& p) = 0;
    virtual void addFace(const IndexTriple& face) = 0;
};

} // namespace KTV
