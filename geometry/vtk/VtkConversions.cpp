/*
 * Converts between the program's point, mesh, polyline and matrix types and their VTK
 * counterparts, and measures the memory of a vtkPolyData. On the way to VTK, makePoints and
 * makeCells build whole arrays that are then set on the polydata; appendPolylineToPolyData instead
 * adds to what is there. On the way back, forEachTriangle breaks polygons into triangles, which
 * are collected before the target mesh is touched, so an empty source leaves it unchanged.
 * Matrices pass to and from VTK element by element in row order.
 */
#include "geometry/vtk/VtkConversions.h"

#include "geometry/curves/Polyline.h"
#include "geometry/mesh/MeshView.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/PointMatrix.h"

#include <vtkCellArray.h>
#include <vtkCellData.h>
#include <vtkDoubleArray.h>
#include <vtkFloatArray.h>
#include <vtkIdList.h>
#include <vtkIdTypeArray.h>
#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

#include <algorithm>
#include <array>

namespace KTV
{

// The set carries over between calls, so polydata objects that share arrays can be summed without
// counting a shared one twice. A null or already counted object adds 0. Example: 100 KiB in total
// with a 40 KiB point array seen before gives 60 * 1024 = 61440 bytes.
std::size_t polyDataByteSize(vtkPolyData* polyData, std::unordered_set<const void*>& counted)
{
    if (!polyData || !counted.insert(polyData).second)
        return 0;
    // GetActualMemorySize counts kibibytes; an array already counted comes off the total.
    unsigned long kibibytes = polyData->GetActualMemorySize();
    const auto shared = [&](const void* array, unsigned long size)
    {
        // insert fails for an array seen before. The min keeps the unsigned total from wrapping
        // below zero.
        if (array && !counted.insert(array).second)
            kibibytes -= std::min(kibibytes, size);
    };
    // Keyed by the data array, not the vtkPoints around it, since two vtkPoints can hold the same
    // array.
    if (vtkPoints* points = polyData->GetPoints())
        shared(points->GetData(), points->GetActualMemorySize());
    for (vtkCellArray* cells :
         {polyData->GetVerts(), polyData->GetLines(), polyData->GetPolys(), polyData->GetStrips()})
        if (cells)
            shared(cells, cells->GetActualMemorySize());
    // The casts give the three lists one element type, which the braced loop needs.
    for (vtkFieldData* data : {static_cast<vtkFieldData*>(polyData->GetPointData()),
                               static_cast<vtkFieldData*>(polyData->GetCellData()), polyData->GetFieldData()})
        if (data)
            for (int i = 0; i < data->GetNumberOfArrays(); ++i)
                if (vtkAbstractArray* array = data->GetAbstractArray(i))
                    shared(array, array->GetActualMemorySize());
    return std::size_t(kibibytes) * 1024;
}

namespace
{
template <typename ArrayType> vtkSmartPointer<vtkPoints> makePoints(const std::vector<Point3>& points)
{
    vtkNew<ArrayType> coordinates;
    // The component count comes first: SetNumberOfTuples allocates tuples times components, and
    // the loop then writes straight into that buffer.
    coordinates->SetNumberOfComponents(3);
    coordinates->SetNumberOfTuples(static_cast<vtkIdType>(points.size()));
    auto* out = coordinates->GetPointer(0);
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        out[3 * i] = static_cast<typename ArrayType::ValueType>(points[i].x);
        out[3 * i + 1] = static_cast<typename ArrayType::ValueType>(points[i].y);
        out[3 * i + 2] = static_cast<typename ArrayType::ValueType>(points[i].z);
    }
    auto result = vtkSmartPointer<vtkPoints>::New();
    result->SetData(coordinates);
    return result;
}

// Cells of `size` ids each, taken in order from ids.
vtkSmartPointer<vtkCellArray> makeCells(const std::vector<vtkIdType>& ids, vtkIdType size)
{
    // Ids left over after the last full cell are ignored, and size 0 (an empty polyline) gives no
    // cells instead of a division by zero.
    const vtkIdType count = size > 0 ? static_cast<vtkIdType>(ids.size()) / size : 0;
    vtkNew<vtkIdTypeArray> offsets;
    offsets->SetNumberOfValues(count + 1);
    // One more offset than cells, the last marking the end: six ids in cells of three give 0, 3,
    // 6.
    for (vtkIdType c = 0; c <= count; ++c)
        offsets->SetValue(c, c * size);
    vtkNew<vtkIdTypeArray> connectivity;
    connectivity->SetNumberOfValues(count * size);
    for (vtkIdType k = 0; k < count * size; ++k)
        connectivity->SetValue(k, ids[static_cast<std::size_t>(k)]);
    auto cells = vtkSmartPointer<vtkCellArray>::New();
    cells->SetData(offsets, connectivity);
    return cells;
}

template <typename ArrayType>
void setScalars(vtkPolyData* polyData, const std::vector<double>& values, bool active)
{
    vtkNew<ArrayType> array;
    array->SetNumberOfComponents(1);
    array->SetNumberOfTuples(static_cast<vtkIdType>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i)
        array->SetValue(static_cast<vtkIdType>(i), static_cast<float>(values[i]));
    // Active scalars are what filters such as vtkClipPolyData read by default; the other
    // components ride along as extra arrays.
    if (active)
        polyData->GetPointData()->SetScalars(array);
    else
        polyData->GetPointData()->AddArray(array);
}

template <typename ArrayType> void meshToPolyData(const TriangleMesh& mesh, vtkPolyData* polyData)
{
    polyData->SetPoints(makePoints<ArrayType>(mesh.vertexList()));
    const std::vector<int>& indices = mesh.indexList();
    // Whole triangles only: eight indices give six ids.
    std::vector<vtkIdType> ids(indices.begin(), indices.begin() + 3 * (indices.size() / 3));
    polyData->SetPolys(makeCells(ids, 3));
    std::vector<double> values;
    for (int c = 0; c < mesh.getNumberOfVertexData(); ++c)
    {
        mesh.getVertexData(c, values);
        setScalars<ArrayType>(polyData, values, c == 0);
    }
}

void setElement(vtkMatrix4x4* matrix, int r, int c, double value)
{
    // An equal element is not written, so a matrix that stays the same keeps its modification
    // time.
    if (matrix->GetElement(r, c) != value)
        matrix->SetElement(r, c, value);
}

// Visits each polygon of three or four ids as triangles.
template <typename Visit> bool forEachTriangle(vtkPolyData* polyData, Visit visit)
{
    // False means there is nothing to visit. True says only that there were polygons: those with
    // other than three or four ids are passed over silently.
    if (!polyData || !polyData->GetPoints() || polyData->GetNumberOfPoints() == 0)
        return false;
    vtkCellArray* polys = polyData->GetPolys();
    if (!polys || polys->GetNumberOfCells() == 0)
        return false;
    vtkNew<vtkIdList> ids;
    for (vtkIdType c = 0; c < polys->GetNumberOfCells(); ++c)
    {
        polys->GetCellAtId(c, ids);
        if (ids->GetNumberOfIds() == 3)
            visit(ids->GetId(0), ids->GetId(1), ids->GetId(2));
        else if (ids->GetNumberOfIds() == 4)
        {
            // Split along the diagonal 0-2 with the winding kept: (4, 5, 6, 7) becomes (4, 5, 6)
            // and (4, 6, 7).
            visit(ids->GetId(0), ids->GetId(1), ids->GetId(2));
            visit(ids->GetId(0), ids->GetId(2), ids->GetId(3));
        }
    }
    return true;
}
} // namespace

void triangleMeshToPolyData(const TriangleMesh& mesh, vtkPolyData* polyData)
{
    meshToPolyData<vtkDoubleArray>(mesh, polyData);
}

void triangleMeshToPolyDataFloat(const TriangleMesh& mesh, vtkPolyData* polyData)
{
    meshToPolyData<vtkFloatArray>(mesh, polyData);
}

void cobj3dToPolyData(const MeshView& mesh, vtkPolyData* polyData)
{
    polyData->SetPoints(makePoints<vtkDoubleArray>(mesh.getVertexList()));
    const std::vector<IndexTriple>& faces = mesh.getFaceList();
    std::vector<vtkIdType> ids;
    ids.reserve(3 * faces.size());
    for (const IndexTriple& f : faces)
    {
        ids.push_back(f[0]);
        ids.push_back(f[1]);
        ids.push_back(f[2]);
    }
    polyData->SetPolys(makeCells(ids, 3));
}

void pointsAndTrianglesToPolyData(const std::vector<Point3>& points, const std::vector<std::int32_t>& indices,
                                  vtkPolyData* polyData)
{
    polyData->SetPoints(makePoints<vtkDoubleArray>(points));
    std::vector<vtkIdType> ids(indices.begin(), indices.begin() + 3 * (indices.size() / 3));
    polyData->SetPolys(makeCells(ids, 3));
}

void pointMatricesToPolyData(const std::vector<PointMatrix>& grids, const std::vector<double>& values,
                             bool close, vtkPolyData* polyData)
{
    std::vector<Point3> points;
    std::vector<vtkIdType> ids;
    for (const PointMatrix& grid : grids)
    {
        // Offset of this grid's first point in the shared list, so the quads of later grids refer
        // to their own points.
        const vtkIdType base = static_cast<vtkIdType>(points.size());
        const vtkIdType nr = grid.rows(), nc = grid.cols();
        for (unsigned r = 0; r < grid.rows(); ++r)
            for (unsigned c = 0; c < grid.cols(); ++c)
                points.push_back(grid.getPoint(r, c));
        // Row by row, as the points were pushed: with nc = 5, row 2, column 3 is base + 13.
        auto at = [base, nc](vtkIdType i, vtkIdType j) { return base + i * nc + j; };
        for (vtkIdType i = 0; i + 1 < nr; ++i)
            for (vtkIdType j = 0; j + 1 < nc; ++j)
            {
                // With close, the last strip runs back to row 0 in place of the last row. For four
                // rows the strips are 0-1, 1-2 and 2-0; row 3 keeps its points, so values still
                // line up, but no quad uses them.
                const vtkIdType next = (close && i == nr - 2) ? 0 : i + 1;
                const vtkIdType quad[4] = {at(i, j), at(next, j), at(next, j + 1), at(i, j + 1)};
                ids.insert(ids.end(), quad, quad + 4);
            }
    }
    polyData->SetPoints(makePoints<vtkDoubleArray>(points));
    polyData->SetPolys(makeCells(ids, 4));
    // One value per point over all grids together, in the same order; with any other count no
    // scalars are set.
    if (!values.empty() && values.size() == points.size())
        setScalars<vtkDoubleArray>(polyData, values, true);
}

void polylineToPolyData(const Polyline& polyline, bool lines, vtkPolyData* polyData)
{
    const std::vector<Point3> points = polyline.getPoints();
    polyData->SetPoints(makePoints<vtkFloatArray>(points));
    // All points form a single cell, in order, whether it is stored as a line or a polygon.
    std::vector<vtkIdType> ids(points.size());
    for (std::size_t i = 0; i < ids.size(); ++i)
        ids[i] = static_cast<vtkIdType>(i);
    auto cells = makeCells(ids, static_cast<vtkIdType>(ids.size()));
    if (lines)
        polyData->SetLines(cells);
    else
        polyData->SetPolys(cells);
    if (!points.empty())
        setScalars<vtkFloatArray>(polyData, std::vector<double>(points.size(), 0.0), true);
}

void appendPolylineToPolyData(const std::vector<Point3>& points, vtkPolyData* polyData)
{
    vtkPoints* existing = polyData->GetPoints();
    if (!existing)
    {
        vtkNew<vtkPoints> fresh;
        fresh->SetDataTypeToDouble();
        // The polydata takes its own reference, so existing remains valid after fresh goes out of
        // scope.
        polyData->SetPoints(fresh);
        existing = fresh;
    }
    // Taken before the inserts: with 10 points present, the new cell starts at id 10.
    const vtkIdType base = existing->GetNumberOfPoints();
    vtkNew<vtkIdList> ids;
    ids->SetNumberOfIds(static_cast<vtkIdType>(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        existing->InsertNextPoint(points[i].x, points[i].y, points[i].z);
        ids->SetId(static_cast<vtkIdType>(i), base + static_cast<vtkIdType>(i));
    }
    // InsertNextPoint does not raise the modification time, so it is done by hand for pipelines to
    // notice the change.
    existing->Modified();
    vtkCellArray* lines = polyData->GetLines();
    if (lines && lines->GetNumberOfCells() > 0)
    {
        lines->InsertNextCell(ids);
        lines->Modified();
    }
    else
    {
        vtkNew<vtkCellArray> fresh;
        fresh->InsertNextCell(ids);
        polyData->SetLines(fresh);
    }
    polyData->Modified();
}

void polyDataToTriangleMesh(vtkPolyData* polyData, TriangleMesh& mesh)
{
    // Read before any vertex is added. A mesh that has 10 vertices receives triangle (0, 1, 2) as
    // (10, 11, 12).
    const int base = mesh.getNumberOfVertices();
    std::vector<std::array<vtkIdType, 3>> triangles;
    if (!forEachTriangle(polyData,
                         [&](vtkIdType a, vtkIdType b, vtkIdType c) {
                             triangles.push_back({a, b, c});
                         }))
        return;
    vtkPoints* points = polyData->GetPoints();
    double p[3];
    // Unused points come along too; skipping them would shift the ids that the triangles refer to.
    for (vtkIdType i = 0; i < points->GetNumberOfPoints(); ++i)
    {
        points->GetPoint(i, p);
        mesh.addVertex(Point3(p[0], p[1], p[2]));
    }
    for (const auto& t : triangles)
        mesh.addTriangle(base + static_cast<int>(t[0]), base + static_cast<int>(t[1]),
                         base + static_cast<int>(t[2]));
    vtkPointData* pointData = polyData->GetPointData();
    for (int a = 0; pointData && a < pointData->GetNumberOfArrays(); ++a)
    {
        vtkDataArray* array = pointData->GetArray(a);
        // GetArray returns null for an array that is not numeric; those with several components
        // are skipped as well.
        if (!array || array->GetNumberOfComponents() != 1)
            continue;
        std::vector<double> values(static_cast<std::size_t>(array->GetNumberOfTuples()));
        for (vtkIdType i = 0; i < array->GetNumberOfTuples(); ++i)
            values[static_cast<std::size_t>(i)] = array->GetComponent(i, 0);
        mesh.addVertexData(values);
    }
}

void polyDataToCObj3D(vtkPolyData* polyData, MeshBuilder& mesh)
{
    std::vector<IndexTriple> faces;
    if (!forEachTriangle(
            polyData, [&](vtkIdType a, vtkIdType b, vtkIdType c)
            { faces.emplace_back(static_cast<int>(a), static_cast<int>(b), static_cast<int>(c)); }))
        return;
    vtkPoints* points = polyData->GetPoints();
    double p[3];
    for (vtkIdType i = 0; i < points->GetNumberOfPoints(); ++i)
    {
        points->GetPoint(i, p);
        mesh.addPoint(Point3(p[0], p[1], p[2]));
    }
    // Faces keep the polydata's own point ids; no offset is added, unlike in
    // polyDataToTriangleMesh.
    for (const IndexTriple& f : faces)
        mesh.addFace(f);
}

void permutePolyDataAxes(vtkPolyData* polyData, const IndexTriple& axes)
{
    vtkPoints* points = polyData ? polyData->GetPoints() : nullptr;
    if (!points)
        return;
    double p[3], q[3];
    for (vtkIdType i = 0; i < points->GetNumberOfPoints(); ++i)
    {
        points->GetPoint(i, p);
        // Starting from a copy means that a coordinate no valid axis targets keeps its value.
        q[0] = p[0];
        q[1] = p[1];
        q[2] = p[2];
        for (int k = 0; k < 3; ++k)
        {
            // Where coordinate k goes: axes (1, 2, 0) turn (5, 6, 7) into (7, 5, 6).
            const int target = axes[k];
            if (target >= 0 && target < 3)
                q[target] = p[k];
        }
        points->SetPoint(i, q);
    }
    // SetPoint leaves the modification time alone, so it is raised once after the loop.
    points->Modified();
}

void xformToVtkMatrix(const XForm& xform, vtkMatrix4x4* matrix)
{
    const double* m = xform.data();
    // Element (r, c) is at 4 * r + c, so the entry in row 1, column 3 is m[7].
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            setElement(matrix, r, c, m[4 * r + c]);
}

void transformerToVtkMatrix(const Transformer& transformer, vtkMatrix4x4* matrix)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            setElement(matrix, r, c, transformer.m[4 * r + c]);
}

void vtkMatrixToXForm(vtkMatrix4x4* matrix, XForm& xform)
{
    // All sixteen elements are overwritten through this pointer, so nothing of the previous
    // transform remains.
    double* m = xform.data();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m[4 * r + c] = matrix->GetElement(r, c);
}

void vtkMatrixToTransformer(vtkMatrix4x4* matrix, Transformer& transformer)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            transformer.m[4 * r + c] = matrix->GetElement(r, c);
}

void xformToTransformer(const XForm& xform, Transformer& transformer)
{
    xform.getValues(transformer.m);
}

} // namespace KTV
