#include "components/fields/MeshConversions.h"

#include <vtkCellArray.h>
#include <vtkIdList.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <gtest/gtest.h>

namespace
{

using Mesh = kvt::SimplexMesh<2, 3, float>;

TEST(PolyDataToSimplexMesh, SplitsAQuadAlongItsFirstDiagonalAndSkipsOtherCells)
{
    vtkNew<vtkPolyData> poly_data;
    vtkNew<vtkPoints> points;
    for (const auto& p : {Eigen::Vector3d(0, 0, 0), Eigen::Vector3d(1, 0, 0), Eigen::Vector3d(1, 1, 0),
                          Eigen::Vector3d(0, 1, 0), Eigen::Vector3d(0.5, 0.5, 1)})
    {
        points->InsertNextPoint(p.data());
    }
    vtkNew<vtkCellArray> polys;
    const vtkIdType quad[4] = {0, 1, 2, 3};
    const vtkIdType pentagon[5] = {0, 1, 2, 3, 4};
    const vtkIdType triangle[3] = {4, 1, 0};
    polys->InsertNextCell(4, quad);
    polys->InsertNextCell(5, pentagon);
    polys->InsertNextCell(3, triangle);
    poly_data->SetPoints(points);
    poly_data->SetPolys(polys);

    const Mesh mesh = kvt::PolyDataToSimplexMesh(poly_data);
    ASSERT_EQ(mesh.GetNumberOfVertices(), 5u);
    EXPECT_EQ(mesh.GetVertices()[4], Eigen::Vector3f(0.5f, 0.5f, 1.0f));
    ASSERT_EQ(mesh.GetNumberOfTriangles(), 3u);
    EXPECT_EQ(mesh.GetTriangles()[0], Mesh::Triangle(0u, 1u, 2u));
    EXPECT_EQ(mesh.GetTriangles()[1], Mesh::Triangle(0u, 2u, 3u));
    EXPECT_EQ(mesh.GetTriangles()[2], Mesh::Triangle(4u, 1u, 0u));
}

TEST(PolyDataToSimplexMesh, GivesAnEmptyMeshWithoutPointsOrPolys)
{
    EXPECT_EQ(kvt::PolyDataToSimplexMesh(nullptr).GetNumberOfVertices(), 0u);
    vtkNew<vtkPolyData> bare;
    EXPECT_EQ(kvt::PolyDataToSimplexMesh(bare).GetNumberOfVertices(), 0u);

    // Points but no polys at all: the points are not taken either.
    vtkNew<vtkPolyData> cloud;
    vtkNew<vtkPoints> points;
    points->InsertNextPoint(1.0, 2.0, 3.0);
    cloud->SetPoints(points);
    EXPECT_EQ(kvt::PolyDataToSimplexMesh(cloud).GetNumberOfVertices(), 0u);
    vtkNew<vtkCellArray> none;
    cloud->SetPolys(none);
    EXPECT_EQ(kvt::PolyDataToSimplexMesh(cloud).GetNumberOfVertices(), 0u);
}

TEST(SimplexMeshToPolyData, RoundTripKeepsVertexAndTriangleOrder)
{
    auto mesh = std::make_shared<Mesh>();
    for (int v = 0; v < 6; ++v)
    {
        mesh->AddVertex(Eigen::Vector3f(0.1f * v, -0.7f * v, 3.25f + v));
    }
    mesh->AddTriangle(5, 0, 3);
    mesh->AddTriangle(1, 2, 4);
    mesh->AddTriangle(2, 1, 5);

    vtkNew<vtkPolyData> poly_data;
    kvt::SimplexMeshToPolyData(mesh, poly_data);
    ASSERT_EQ(poly_data->GetNumberOfPoints(), 6);
    ASSERT_EQ(poly_data->GetNumberOfPolys(), 3);
    EXPECT_EQ(poly_data->GetPoints()->GetDataType(), VTK_DOUBLE);
    double second[3];
    poly_data->GetPoint(1, second);
    EXPECT_EQ(second[0], static_cast<double>(0.1f));
    vtkNew<vtkIdList> cell;
    poly_data->GetPolys()->GetCellAtId(0, cell);
    ASSERT_EQ(cell->GetNumberOfIds(), 3);
    EXPECT_EQ(cell->GetId(0), 5);
    EXPECT_EQ(cell->GetId(2), 3);

    const Mesh back = kvt::PolyDataToSimplexMesh(poly_data);
    ASSERT_EQ(back.GetNumberOfVertices(), mesh->GetNumberOfVertices());
    ASSERT_EQ(back.GetNumberOfTriangles(), mesh->GetNumberOfTriangles());
    for (std::size_t v = 0; v < back.GetNumberOfVertices(); ++v)
    {
        EXPECT_EQ(back.GetVertices()[v], mesh->GetVertices()[v]);
    }
    for (std::size_t t = 0; t < back.GetNumberOfTriangles(); ++t)
    {
        EXPECT_EQ(back.GetTriangles()[t], mesh->GetTriangles()[t]);
    }

    // Filling again replaces what was there.
    kvt::SimplexMeshToPolyData(std::make_shared<Mesh>(), poly_data);
    EXPECT_EQ(poly_data->GetNumberOfPoints(), 0);
    EXPECT_EQ(poly_data->GetNumberOfPolys(), 0);
}

} // namespace
