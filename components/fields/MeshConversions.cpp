/*
 * Copies triangle meshes between the float SimplexMesh and VTK's vtkPolyData, one function for
 * each direction. Both keep the order of the vertices, which is why point ids and vertex indices
 * can be exchanged without a lookup table. Only points and polygon cells take part; normals,
 * scalars and other attributes are neither read nor written.
 */
#include "components/fields/MeshConversions.h"

#include <vtkCellArray.h>
#include <vtkDoubleArray.h>
#include <vtkIdList.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

namespace kvt
{

void SimplexMeshToPolyData(const std::shared_ptr<const SimplexMesh<2, 3, float>>& i_mesh,
                           vtkPolyData* io_poly_data)
{
    // For a null mesh both counts are 0, so neither loop dereferences i_mesh.
    const vtkIdType vertex_count = i_mesh ? static_cast<vtkIdType>(i_mesh->GetNumberOfVertices()) : 0;
    const vtkIdType triangle_count = i_mesh ? static_cast<vtkIdType>(i_mesh->GetNumberOfTriangles()) : 0;

    vtkNew<vtkDoubleArray> coordinates;
    coordinates->SetNumberOfComponents(3);
    coordinates->SetNumberOfTuples(vertex_count);
    for (vtkIdType v = 0; v < vertex_count; ++v)
    {
        const auto& vertex = i_mesh->GetVertices()[static_cast<std::size_t>(v)];
        coordinates->SetTypedTuple(v, vertex.template cast<double>().eval().data());
    }
    vtkNew<vtkPoints> points;
    // Replaces the float array that vtkPoints creates by default, so the coordinates are stored as
    // doubles.
    points->SetData(coordinates);
    io_poly_data->SetPoints(points);

    vtkNew<vtkCellArray> polys;
    // Reserves for three ids per triangle: 10 triangles take 10 cells and 30 ids, so the inserts
    // below need no reallocation.
    polys->AllocateExact(triangle_count, 3 * triangle_count);
    for (vtkIdType t = 0; t < triangle_count; ++t)
    {
        const auto& triangle = i_mesh->GetTriangles()[static_cast<std::size_t>(t)];
        const vtkIdType ids[3] = {triangle[0], triangle[1], triangle[2]};
        polys->InsertNextCell(3, ids);
    }
    io_poly_data->SetPolys(polys);
}

SimplexMesh<2, 3, float> PolyDataToSimplexMesh(vtkPolyData* i_poly_data)
{
    SimplexMesh<2, 3, float> mesh;
    if (i_poly_data == nullptr || i_poly_data->GetPoints() == nullptr || i_poly_data->GetPolys() == nullptr ||
        i_poly_data->GetNumberOfPolys() == 0)
    {
        return mesh;
    }
    vtkPoints* points = i_poly_data->GetPoints();
    const vtkIdType point_count = points->GetNumberOfPoints();
    mesh.GetVertices().Reserve(static_cast<std::size_t>(point_count));
    for (vtkIdType p = 0; p < point_count; ++p)
    {
        double position[3];
        points->GetPoint(p, position);
        mesh.AddVertex(Eigen::Vector3d(position[0], position[1], position[2]).cast<float>());
    }
    vtkCellArray* polys = i_poly_data->GetPolys();
    vtkNew<vtkIdList> cell;
    for (vtkIdType c = 0; c < polys->GetNumberOfCells(); ++c)
    {
        polys->GetCellAtId(c, cell);
        const auto id = [&cell](vtkIdType i_index)
        { return static_cast<unsigned int>(cell->GetId(i_index)); };
        if (cell->GetNumberOfIds() == 3)
        {
            mesh.AddTriangle(id(0), id(1), id(2));
        }
        else if (cell->GetNumberOfIds() == 4)
        {
            // Cuts the quad along the diagonal from its first to its third point. Both halves keep
            // the quad's winding: ids (4, 5, 6, 7) give (4, 5, 6) and (4, 6, 7).
            mesh.AddTriangle(id(0), id(1), id(2));
            mesh.AddTriangle(id(0), id(2), id(3));
        }
    }
    return mesh;
}

} // namespace kvt
