#pragma once
// Conversions between the kernel's geometry and VTK's polygonal data and 4 x 4 matrices.
// VTK types are only declared here; include the VTK headers where the objects are used.

#include "geometry/vocabulary/IndexTriple.h"
#include "geometry/vocabulary/Point3.h"

#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <vector>

class vtkMatrix4x4;
class vtkPolyData;

namespace KTV
{

class MeshBuilder;
class MeshView;
class PointMatrix;
class Polyline;
class TriangleMesh;
class XForm;
struct Transformer;

// Bytes of the poly data (vtkPolyData::GetActualMemorySize) less those of its points, cell and
// data arrays already in counted; its arrays are added to counted. Meshes sharing arrays count
// them once. 0 for null or a poly data counted before.
std::size_t polyDataByteSize(vtkPolyData* polyData, std::unordered_set<const void*>& counted);

// Into poly data supplied by the caller: its points are replaced (double coordinates unless
// said), triangles become polygon cells, point-data values pass through single precision.

// Vertices, one polygon per triangle, one unnamed one-component array per data component
// (the first as active scalars).
void triangleMeshToPolyData(const TriangleMesh& mesh, vtkPolyData* polyData);
// The same with float points and float arrays (for file writers).
void triangleMeshToPolyDataFloat(const TriangleMesh& mesh, vtkPolyData* polyData);
// Vertices and one polygon per face of a drawable triangle object; no point data.
void cobj3dToPolyData(const MeshView& mesh, vtkPolyData* polyData);
// Points and one polygon per index triple (indices.size() / 3 of them).
void pointsAndTrianglesToPolyData(const std::vector<Point3>& points, const std::vector<std::int32_t>& indices,
                                  vtkPolyData* polyData);
// Grid after grid, row-major; one quad per cell (P(i,j), P(i+1,j), P(i+1,j+1), P(i,j+1)).
// With close, the last cell row of each grid joins its first point row. values become the
// scalars when there is exactly one per point.
void pointMatricesToPolyData(const std::vector<PointMatrix>& grids, const std::vector<double>& values,
                             bool close, vtkPolyData* polyData);
// Float points and ONE cell over all of them: a line cell with lines set, else a polygon.
// A non-empty polyline also gets scalars of zeros.
void polylineToPolyData(const Polyline& polyline, bool lines, vtkPolyData* polyData);
// Appends the points after the existing ones and one polyline cell over them to the line cells.
void appendPolylineToPolyData(const std::vector<Point3>& points, vtkPolyData* polyData);

// Back from poly data (nothing happens without points or polygons). Polygons of three ids
// give one triangle, of four ids two ((i0, i1, i2), (i0, i2, i3)); other cells are ignored.
// The points are appended to the mesh and the ids shifted by its previous vertex count; every
// one-component point-data array becomes a data component.
void polyDataToTriangleMesh(vtkPolyData* polyData, TriangleMesh& mesh);
// The same points and triangles into a drawable triangle object; no data.
void polyDataToCObj3D(vtkPolyData* polyData, MeshBuilder& mesh);
// Point (x, y, z) becomes the point whose coordinate axes[0] is x, axes[1] is y, axes[2] is z.
void permutePolyDataAxes(vtkPolyData* polyData, const IndexTriple& axes);

// Elements are written, and the matrix marked modified, only where they differ.
void xformToVtkMatrix(const XForm& xform, vtkMatrix4x4* matrix);
void transformerToVtkMatrix(const Transformer& transformer, vtkMatrix4x4* matrix);
void vtkMatrixToXForm(vtkMatrix4x4* matrix, XForm& xform);
void vtkMatrixToTransformer(vtkMatrix4x4* matrix, Transformer& transformer);
void xformToTransformer(const XForm& xform, Transformer& transformer);

} // namespace KTV
