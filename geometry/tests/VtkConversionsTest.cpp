/*
 * Checks the conversions between the geometry types and VTK's poly data and matrices, and the byte
 * count of poly data. The helpers build inputs small enough for point ids to be worked out by
 * hand, and read cells back as plain id lists. The tests compare counts, ids, array types and
 * values, and several convert there and back and expect the original again. Within a test the
 * order of steps often matters, because appended ids, modification times and the set of counted
 * arrays carry over from one call to the next.
 */
#include "geometry/vtk/VtkConversions.h"

#include "MeshFixtures.h"
#include "geometry/curves/Polyline.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/octree/Octree.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/PointMatrix.h"

#include <gtest/gtest.h>
#include <unordered_set>
#include <vtkCellArray.h>
#include <vtkDataArray.h>
#include <vtkDoubleArray.h>
#include <vtkFloatArray.h>
#include <vtkIdList.h>
#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <cstring>

using KTV::Point3;
using KTV::TriangleMesh;

namespace
{

// Copies the cell's ids into a vector of its own, so a test can compare a whole cell, order
// included, with one expected list.
std::vector<vtkIdType> cellIds(vtkCellArray* cells, vtkIdType c)
{
    vtkNew<vtkIdList> ids;
    cells->GetCellAtId(c, ids);
    std::vector<vtkIdType> out;
    for (vtkIdType k = 0; k < ids->GetNumberOfIds(); ++k)
        out.push_back(ids->GetId(k));
    return out;
}

// A unit square cut along the edge between vertices 1 and 2. The two triangles run along that edge
// in opposite directions, so both face the same way.
TriangleMesh twoTriangles()
{
    TriangleMesh mesh;
    mesh.addVertex(Point3(0, 0, 0));
    mesh.addVertex(Point3(1, 0, 0));
    mesh.addVertex(Point3(0, 1, 0));
    mesh.addVertex(Point3(1, 1, 0.5));
    mesh.addTriangle(0, 1, 2);
    mesh.addTriangle(1, 3, 2);
    return mesh;
}

// The same four points and ids are stored either as one polygon or as one polyline, so the two
// results differ only in the kind of cell. The poly data keeps its own references to the points
// and cells, which therefore outlive the local handles.
vtkNew<vtkPolyData> quadPolyData(bool asLines)
{
    vtkNew<vtkPolyData> poly;
    vtkNew<vtkPoints> points;
    points->InsertNextPoint(0, 0, 0);
    points->InsertNextPoint(1, 0, 0);
    points->InsertNextPoint(1, 1, 0);
    points->InsertNextPoint(0, 1, 0);
    poly->SetPoints(points);
    vtkNew<vtkCellArray> cells;
    const vtkIdType quad[4] = {0, 1, 2, 3};
    cells->InsertNextCell(4, quad);
    if (asLines)
        poly->SetLines(cells);
    else
        poly->SetPolys(cells);
    return poly;
}

// Takes a conversion's output through the MeshBuilder callbacks and stores it, in the order
// received, in the vectors of FixtureMesh, ready to be compared with the mesh that went in.
struct BuiltMesh : KTV::test::FixtureMesh, KTV::MeshBuilder
{
    void addPoint(const Point3& p) override { vertices.push_back(p); }
    void addFace(const KTV::IndexTriple& f) override { faces.push_back(f); }
};

} // namespace

TEST(VtkConversions, MeshDataComponentsBecomeScalarsThenPlainArrays)
{
    TriangleMesh mesh = twoTriangles();
    vtkNew<vtkPolyData> bare;
    KTV::triangleMeshToPolyData(mesh, bare);
    EXPECT_EQ(bare->GetNumberOfPoints(), 4);
    EXPECT_EQ(bare->GetNumberOfPolys(), 2);
    EXPECT_EQ(bare->GetPointData()->GetNumberOfArrays(), 0);
    EXPECT_EQ(bare->GetPoints()->GetDataType(), VTK_DOUBLE);

    // Each call adds one component with a value per vertex. The first becomes the active scalars,
    // the second the plain array with index 1.
    mesh.addVertexData({0.1, 0.2, 0.3, 0.4});
    mesh.addVertexData({1, 2, 3, 4});
    vtkNew<vtkPolyData> poly;
    KTV::triangleMeshToPolyData(mesh, poly);
    ASSERT_EQ(poly->GetPointData()->GetNumberOfArrays(), 2);
    vtkDataArray* scalars = poly->GetPointData()->GetScalars();
    ASSERT_NE(scalars, nullptr);
    EXPECT_TRUE(vtkDoubleArray::SafeDownCast(scalars));
    // 0.1f widened to double is about 0.1000000015, so exact equality holds only if the value was
    // held as a float before it was stored as a double.
    EXPECT_EQ(scalars->GetComponent(0, 0), double(0.1f)) << "through single precision";
    EXPECT_EQ(poly->GetPointData()->GetArray(1)->GetComponent(3, 0), 4.0);
    EXPECT_EQ(cellIds(poly->GetPolys(), 1), (std::vector<vtkIdType>{1, 3, 2}));

    vtkNew<vtkPolyData> floats;
    KTV::triangleMeshToPolyDataFloat(mesh, floats);
    EXPECT_EQ(floats->GetPoints()->GetDataType(), VTK_FLOAT);
    EXPECT_TRUE(vtkFloatArray::SafeDownCast(floats->GetPointData()->GetScalars()));

    TriangleMesh back;
    KTV::polyDataToTriangleMesh(poly, back);
    EXPECT_EQ(back.getNumberOfVertices(), 4);
    EXPECT_EQ(back.indexList(), mesh.indexList());
    EXPECT_EQ(back.getNumberOfVertexData(), 2);
    // Component first, then vertex: component 1 is {1, 2, 3, 4}, and its value at vertex 2 is 3.
    EXPECT_EQ(back.getVertexDataValue(1, 2), 3.0);
}

TEST(VtkConversions, QuadBecomesTwoTrianglesAndLinesGiveNothing)
{
    auto quad = quadPolyData(false);
    TriangleMesh mesh;
    KTV::polyDataToTriangleMesh(quad, mesh);
    // The quad is split as a fan from its first corner: (0, 1, 2) and (0, 2, 3).
    EXPECT_EQ(mesh.indexList(), (std::vector<int>{0, 1, 2, 0, 2, 3}));

    auto lines = quadPolyData(true);
    TriangleMesh none;
    KTV::polyDataToTriangleMesh(lines, none);
    // Without polygons the points are not taken over either, so the mesh stays empty.
    EXPECT_EQ(none.getNumberOfVertices(), 0);
    EXPECT_EQ(none.getNumberOfTriangles(), 0);
}

TEST(VtkConversions, TrianglesAppendedToAFilledMeshKeepPointingAtTheirOwnVertices)
{
    TriangleMesh mesh = twoTriangles();
    auto quad = quadPolyData(false);
    KTV::polyDataToTriangleMesh(quad, mesh);
    EXPECT_EQ(mesh.getNumberOfVertices(), 8);
    int a, b, c;
    // The mesh already had four vertices and two triangles, so triangle 2 is the quad's first, and
    // its ids 0, 1, 2 are shifted by 4.
    mesh.getTriangle(2, a, b, c);
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 5);
    EXPECT_EQ(c, 6);
}

TEST(VtkConversions, GridsBecomeQuadsWithScalarsOnlyForOneValuePerPoint)
{
    // With two columns, the id of a point is row * 2 + column, plus 6 for the second grid. The
    // first quad goes down column 0 and back up column 1: 0, 2, 3, 1. Each grid has two quads, so
    // cell 2 is the first of the second grid, with the same ids plus 6.
    KTV::PointMatrix grid(3, 2);
    for (unsigned r = 0; r < 3; ++r)
        for (unsigned c = 0; c < 2; ++c)
            grid.getPoint(r, c) = Point3(c, r, 0);
    vtkNew<vtkPolyData> poly;
    KTV::pointMatricesToPolyData({grid, grid}, std::vector<double>(12, 1.0), false, poly);
    EXPECT_EQ(poly->GetNumberOfPoints(), 12);
    ASSERT_EQ(poly->GetNumberOfPolys(), 4);
    EXPECT_EQ(cellIds(poly->GetPolys(), 0), (std::vector<vtkIdType>{0, 2, 3, 1}));
    EXPECT_EQ(cellIds(poly->GetPolys(), 2), (std::vector<vtkIdType>{6, 8, 9, 7}));
    EXPECT_NE(poly->GetPointData()->GetScalars(), nullptr);

    vtkNew<vtkPolyData> closed;
    // Three values for six points do not match, so no array is attached.
    KTV::pointMatricesToPolyData({grid}, std::vector<double>(3, 1.0), true, closed);
    EXPECT_EQ(closed->GetPointData()->GetNumberOfArrays(), 0);
    // In a closed grid the last quad goes from row 1 (ids 2 and 3) back to row 0 (ids 0 and 1),
    // and the ids of row 2, 4 and 5, do not appear in it.
    EXPECT_EQ(cellIds(closed->GetPolys(), 1), (std::vector<vtkIdType>{2, 0, 1, 3}));
}

TEST(VtkConversions, PolylineBecomesOneCell)
{
    const KTV::Polyline line({Point3(0, 0, 0), Point3(1, 0, 0), Point3(1, 1, 0)}, false);
    vtkNew<vtkPolyData> polygon;
    // The flag chooses the kind of cell: false gives one polygon, true one line cell.
    KTV::polylineToPolyData(line, false, polygon);
    EXPECT_EQ(polygon->GetNumberOfPolys(), 1);
    EXPECT_EQ(polygon->GetNumberOfLines(), 0);
    EXPECT_EQ(cellIds(polygon->GetPolys(), 0), (std::vector<vtkIdType>{0, 1, 2}));
    EXPECT_EQ(polygon->GetPoints()->GetDataType(), VTK_FLOAT);
    EXPECT_EQ(polygon->GetPointData()->GetScalars()->GetComponent(2, 0), 0.0);

    vtkNew<vtkPolyData> lines;
    KTV::polylineToPolyData(line, true, lines);
    EXPECT_EQ(lines->GetNumberOfLines(), 1);
    EXPECT_EQ(lines->GetNumberOfPolys(), 0);
}

TEST(VtkConversions, AppendedPolylinesContinueThePointIds)
{
    vtkNew<vtkPolyData> poly;
    // The first call starts from a poly data with neither points nor lines. It uses ids 0 and 1,
    // so the second polyline begins at 2.
    KTV::appendPolylineToPolyData({Point3(0, 0, 0), Point3(1, 0, 0)}, poly);
    KTV::appendPolylineToPolyData({Point3(0, 1, 0), Point3(1, 1, 0), Point3(2, 1, 0)}, poly);
    EXPECT_EQ(poly->GetNumberOfPoints(), 5);
    ASSERT_EQ(poly->GetNumberOfLines(), 2);
    EXPECT_EQ(cellIds(poly->GetLines(), 1), (std::vector<vtkIdType>{2, 3, 4}));
}

TEST(VtkConversions, MatrixIsOnlyModifiedByARealChange)
{
    const KTV::XForm xform(0.1, 0.2, 0.3, KTV::Triplet(1, 2, 3), KTV::Triplet(1, 1, 1));
    vtkNew<vtkMatrix4x4> matrix;
    KTV::xformToVtkMatrix(xform, matrix);
    // VTK raises the modification time when an object changes, and filters that depend on it then
    // run again. Writing equal values must therefore leave the stamp alone.
    const vtkMTimeType stamp = matrix->GetMTime();
    KTV::xformToVtkMatrix(xform, matrix);
    EXPECT_EQ(matrix->GetMTime(), stamp);
    EXPECT_EQ(matrix->GetElement(1, 3), 2.0);

    KTV::Transformer record;
    KTV::vtkMatrixToTransformer(matrix, record);
    KTV::Transformer direct;
    KTV::xformToTransformer(xform, direct);
    // Going through the VTK matrix must give the same bytes as the direct conversion; the
    // unchanged stamp after the next write relies on the values surviving exactly.
    EXPECT_EQ(std::memcmp(record.m, direct.m, sizeof record.m), 0);
    KTV::transformerToVtkMatrix(record, matrix);
    EXPECT_EQ(matrix->GetMTime(), stamp);
    // Element 3 is row 0, column 3, the x translation, as the XForm read back below confirms.
    record.m[3] = 9.0;
    KTV::transformerToVtkMatrix(record, matrix);
    EXPECT_GT(matrix->GetMTime(), stamp);
    KTV::XForm back;
    KTV::vtkMatrixToXForm(matrix, back);
    EXPECT_EQ(back.getTranslation().x, 9.0);
}

TEST(VtkConversions, AxisPermutationMovesCoordinates)
{
    vtkNew<vtkPolyData> poly;
    KTV::appendPolylineToPolyData({Point3(1, 2, 3)}, poly);
    // Swapping x and y is its own inverse, so this step cannot tell whether an entry names the
    // source or the destination axis. The cycle below can: it turns (2, 1, 3) into (1, 3, 2),
    // where the opposite reading would give (3, 2, 1).
    KTV::permutePolyDataAxes(poly, KTV::IndexTriple(1, 0, 2));
    double p[3];
    poly->GetPoint(0, p);
    EXPECT_EQ(p[0], 2.0);
    EXPECT_EQ(p[1], 1.0);
    EXPECT_EQ(p[2], 3.0);
    KTV::permutePolyDataAxes(poly, KTV::IndexTriple(2, 0, 1)); // x -> z, y -> x, z -> y
    poly->GetPoint(0, p);
    EXPECT_EQ(p[0], 1.0);
    EXPECT_EQ(p[1], 3.0);
    EXPECT_EQ(p[2], 2.0);
}

TEST(VtkConversions, DrawableObjectsRoundTripAndFeedTheOctree)
{
    const KTV::test::FixtureMesh sphere = KTV::test::icosphere(2, 1.5);
    vtkNew<vtkPolyData> poly;
    KTV::cobj3dToPolyData(sphere, poly);
    EXPECT_EQ(poly->GetNumberOfPolys(), static_cast<vtkIdType>(sphere.faces.size()));
    BuiltMesh back;
    KTV::polyDataToCObj3D(poly, back);
    ASSERT_EQ(back.vertices.size(), sphere.vertices.size());
    EXPECT_EQ(back.faces, sphere.faces);

    // The array conversion takes the corners as one flat list, three indices to a triangle.
    std::vector<std::int32_t> flat;
    for (const auto& f : sphere.faces)
        flat.insert(flat.end(), {f[0], f[1], f[2]});
    vtkNew<vtkPolyData> fromArrays;
    KTV::pointsAndTrianglesToPolyData(sphere.vertices, flat, fromArrays);
    EXPECT_EQ(fromArrays->GetNumberOfPolys(), poly->GetNumberOfPolys());

    KTV::Octree direct(sphere);
    // This octree is filled in steps: the triangles are appended first, and build has to follow
    // before it is queried.
    KTV::Octree appended;
    appended.appendPolyData(poly);
    appended.build(100, 7);
    ASSERT_EQ(appended.getTriangleCount(), direct.getTriangleCount());
    // The squared length of the difference is below 1e-24, so the normals differ by less than
    // 1e-12.
    for (int t = 0; t < direct.getTriangleCount(); ++t)
        ASSERT_LT(
            (direct.getNormal(t) - appended.getNormal(t)).dot(direct.getNormal(t) - appended.getNormal(t)),
            1e-24);
    Point3 a, b;
    // The starting values differ, so the ids could not compare equal if both calls left them
    // untouched.
    int ia = -1, ib = -2;
    EXPECT_EQ(direct.getClosestPoint(Point3(0.3, 2, 0.1), a, ia),
              appended.getClosestPoint(Point3(0.3, 2, 0.1), b, ib));
    EXPECT_EQ(ia, ib);
}

namespace
{
// A poly data of count points in a row and count - 2 triangles over them.
vtkSmartPointer<vtkPolyData> triangleStripForBytes(int count)
{
    vtkNew<vtkPoints> points;
    // Double coordinates fix the size of a point at 3 * sizeof(double), which the byte count below
    // relies on.
    points->SetDataTypeToDouble();
    for (int i = 0; i < count; ++i)
        points->InsertNextPoint(i, i % 2, 0);
    vtkNew<vtkCellArray> triangles;
    // Writing the condition as i + 2 < count also gives no triangles when there are fewer than
    // three points.
    for (vtkIdType i = 0; i + 2 < count; ++i)
    {
        const vtkIdType corners[3] = {i, i + 1, i + 2};
        triangles->InsertNextCell(3, corners);
    }
    auto polyData = vtkSmartPointer<vtkPolyData>::New();
    polyData->SetPoints(points);
    polyData->SetPolys(triangles);
    return polyData;
}
} // namespace

TEST(PolyDataByteSize, CountsEachArrayOnceAcrossMeshesSharingThem)
{
    const int count = 20000;
    auto first = triangleStripForBytes(count);
    // The set remembers arrays by address, so an array must stay alive as long as the set is used;
    // a new one at a freed address would pass for counted.
    std::unordered_set<const void*> counted;
    // A lower bound made of coordinates and corner ids alone: 480,000 + 479,952 bytes when ids
    // take 8 bytes. The cell array's other storage and spare capacity come on top.
    const std::size_t rawBytes =
        std::size_t(count) * 3 * sizeof(double) + std::size_t(count - 2) * 3 * sizeof(vtkIdType);
    const std::size_t firstBytes = KTV::polyDataByteSize(first, counted);
    EXPECT_GE(firstBytes, rawBytes);
    // The same poly data again, and a second one sharing its points and triangles, add nothing
    // of those arrays.
    EXPECT_EQ(KTV::polyDataByteSize(first, counted), 0u);
    auto sharing = vtkSmartPointer<vtkPolyData>::New();
    sharing->ShallowCopy(first);
    // ShallowCopy makes a new object around the same arrays. The limit of a tenth leaves room for
    // small storage of its own, but not for the points or triangles to be counted again.
    EXPECT_LT(KTV::polyDataByteSize(sharing, counted), firstBytes / 10);
    // A deep copy has arrays of its own (allocated to size: the first's grew as it was filled).
    auto copy = vtkSmartPointer<vtkPolyData>::New();
    copy->DeepCopy(first);
    EXPECT_GE(KTV::polyDataByteSize(copy, counted), rawBytes);
    EXPECT_EQ(KTV::polyDataByteSize(nullptr, counted), 0u);
}
