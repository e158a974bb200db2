/*
 * Tests a VTK poly data filter through small hand-made inputs and one real pipeline. A helper
 * builds poly data from id lists, another runs the filter in a given mode and keeps its output,
 * and the cell lists and x coordinates are then compared with expected ones. Mode 1 turns
 * polylines into polygons, mode 2 picks the longest polyline, and the other modes tried give
 * nothing. Further tests cover defaults, run-time type, printing and modification times, and the
 * last one closes a plane cut of a sphere and checks its area.
 */
#include "geometry/vtk/vtkDataProcess.h"

#include "MeshFixtures.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/vtk/VtkConversions.h"

#include <gtest/gtest.h>

#include <vtkCellArray.h>
#include <vtkCellArrayIterator.h>
#include <vtkCutter.h>
#include <vtkNew.h>
#include <vtkPlane.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>
#include <vtkStripper.h>
#include <vtkTriangle.h>
#include <vtkTriangleFilter.h>

#include <cmath>
#include <sstream>

namespace
{
// Poly data whose points are (i, 0, 0) and whose line cells are the given id lists.
vtkSmartPointer<vtkPolyData> linesData(int pointCount, const std::vector<std::vector<vtkIdType>>& lines)
{
    auto data = vtkSmartPointer<vtkPolyData>::New();
    vtkNew<vtkPoints> points;
    // The x coordinate equals the point's id, so a test can tell from x which input point an
    // output point came from. With y = i * i the points lie on a parabola, and no three of them
    // are in one straight line.
    for (int i = 0; i < pointCount; ++i)
        points->InsertNextPoint(i, i * i, 0);
    data->SetPoints(points);
    vtkNew<vtkCellArray> cells;
    for (const auto& line : lines)
        cells->InsertNextCell(static_cast<vtkIdType>(line.size()), line.data());
    data->SetLines(cells);
    return data;
}

// Runs a fresh filter on input and returns a separate poly data holding the result. The shallow
// copy shares the arrays by reference count, so they outlive the filter, which is destroyed on
// return.
vtkSmartPointer<vtkPolyData> run(vtkPolyData* input, int mode)
{
    vtkNew<vtkDataProcess> filter;
    filter->SetMode(mode);
    filter->SetInputData(input);
    filter->Update();
    auto output = vtkSmartPointer<vtkPolyData>::New();
    output->ShallowCopy(filter->GetOutput());
    return output;
}

// Copies each cell's point ids into plain vectors, so that whole cells compare with ==. A null
// cell array gives an empty list.
std::vector<std::vector<vtkIdType>> cellsOf(vtkCellArray* cells)
{
    std::vector<std::vector<vtkIdType>> out;
    if (!cells)
        return out;
    // NewIterator hands over a reference the caller owns; TakeSmartPointer adopts it without
    // adding another, so the iterator is freed at the end of the scope.
    auto it = vtk::TakeSmartPointer(cells->NewIterator());
    for (it->GoToFirstCell(); !it->IsDoneWithTraversal(); it->GoToNextCell())
    {
        vtkIdType size = 0;
        const vtkIdType* ids = nullptr;
        it->GetCurrentCell(size, ids);
        out.emplace_back(ids, ids + size);
    }
    return out;
}

// Gives the id of the input point that an output point was copied from, since linesData sets x to
// the id.
double pointX(vtkPolyData* data, vtkIdType id)
{
    return data->GetPoint(id)[0];
}
} // namespace

TEST(vtkDataProcess, LinesBecomePolygonsWithTheirOwnPoints)
{
    // A two-segment loop (3 ids) is skipped; a closed triangle (4 ids) and an open line of 5
    // sharing point 2 with it become polygons.
    auto input = linesData(9, {{0, 1, 0}, {2, 3, 4, 2}, {2, 5, 6, 7, 8}});
    auto output = run(input, 1);
    const auto polygons = cellsOf(output->GetPolys());
    ASSERT_EQ(polygons.size(), 2u);
    // The ids are numbered anew, in the order the points are copied. Point 2 is used three times
    // by the two kept lines, so it appears as output points 0, 3 and 4.
    EXPECT_EQ(polygons[0], (std::vector<vtkIdType>{0, 1, 2, 3}));
    EXPECT_EQ(polygons[1], (std::vector<vtkIdType>{4, 5, 6, 7, 8}));
    ASSERT_EQ(output->GetNumberOfPoints(), 9);
    const double expectedX[9] = {2, 3, 4, 2, 2, 5, 6, 7, 8};
    for (vtkIdType i = 0; i < 9; ++i)
        EXPECT_EQ(pointX(output, i), expectedX[i]) << i;
    EXPECT_EQ(output->GetNumberOfLines(), 0);
}

// Mode 2 keeps one line and renumbers its points: {3, 4, 5, 6} comes out as the cell {0, 1, 2, 3}
// over points with x of 3, 4, 5 and 6. On a tie the earlier line wins.
TEST(vtkDataProcess, LongestLineSelection)
{
    struct Case
    {
        const char* name;
        std::vector<std::vector<vtkIdType>> lines;
        std::vector<double> expectedX; // points of the single output line; empty: copy of the input
        bool copyOfInput;
    };
    const Case cases[] = {
        {"the longest of three", {{0, 1, 2}, {3, 4, 5, 6}, {7, 8}}, {3, 4, 5, 6}, false},
        {"equal lengths: the first", {{5, 6, 7}, {0, 1, 2}}, {5, 6, 7}, false},
        {"a single line is the longest", {{4, 2, 1}}, {4, 2, 1}, false},
        {"only two-point lines: the input", {{0, 1}, {2, 3}}, {}, true},
    };
    for (const Case& c : cases)
    {
        auto input = linesData(9, c.lines);
        auto output = run(input, 2);
        const auto lines = cellsOf(output->GetLines());
        // Lines of two points are not candidates. With nothing to choose, the output has the
        // input's cells under their old ids, and all nine points, the unused ones included.
        if (c.copyOfInput)
        {
            EXPECT_EQ(lines, c.lines) << c.name;
            EXPECT_EQ(output->GetNumberOfPoints(), 9) << c.name;
            continue;
        }
        // These two checks end the test on failure, because the loop below indexes the line and
        // the points.
        ASSERT_EQ(lines.size(), 1u) << c.name;
        ASSERT_EQ(output->GetNumberOfPoints(), static_cast<vtkIdType>(c.expectedX.size())) << c.name;
        for (std::size_t i = 0; i < c.expectedX.size(); ++i)
        {
            EXPECT_EQ(lines[0][i], static_cast<vtkIdType>(i)) << c.name;
            EXPECT_EQ(pointX(output, static_cast<vtkIdType>(i)), c.expectedX[i]) << c.name;
        }
    }
}

// Input without lines gives an empty result in both working modes. The five-point line would be
// accepted by mode 1 or 2, so an empty output for 0, 3 and -1 comes from the mode alone.
TEST(vtkDataProcess, NothingWithoutLinesOrForOtherModes)
{
    auto noLines = linesData(4, {});
    EXPECT_EQ(run(noLines, 2)->GetNumberOfPoints(), 0);
    EXPECT_EQ(run(noLines, 1)->GetNumberOfPolys(), 0);
    auto input = linesData(5, {{0, 1, 2, 3, 4}});
    for (int mode : {0, 3, -1})
    {
        auto output = run(input, mode);
        EXPECT_EQ(output->GetNumberOfPoints(), 0) << mode;
        EXPECT_EQ(output->GetNumberOfCells(), 0) << mode;
    }
}

TEST(vtkDataProcess, DefaultsTypeAndPrint)
{
    vtkNew<vtkDataProcess> filter;
    EXPECT_EQ(filter->GetMode(), 1);
    EXPECT_EQ(filter->GetPassVerts(), 1);
    EXPECT_EQ(filter->GetPassLines(), 1);
    EXPECT_STREQ(filter->GetClassName(), "vtkDataProcess");
    EXPECT_TRUE(filter->IsA("vtkDataProcess"));
    EXPECT_TRUE(filter->IsA("vtkPolyDataAlgorithm"));
    EXPECT_TRUE(filter->IsA("vtkAlgorithm"));
    EXPECT_FALSE(filter->IsA("vtkPolyData"));
    auto other = vtk::TakeSmartPointer(filter->NewInstance());
    EXPECT_STREQ(other->GetClassName(), "vtkDataProcess");

    std::ostringstream printed;
    filter->PrintSelf(printed, vtkIndent(2));
    const std::string text = printed.str();
    // Just the end of the text is compared, since the superclass prints its own state first and
    // that text can differ between VTK versions. The two leading spaces come from the indent of 2.
    const std::string tail = "  Pass Verts: On\n  Pass Lines: On\n";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);

    filter->PassVertsOff();
    filter->PassLinesOff();
    std::ostringstream off;
    filter->PrintSelf(off, vtkIndent());
    EXPECT_NE(off.str().find("Pass Verts: Off\n"), std::string::npos);
    EXPECT_NE(off.str().find("Pass Lines: Off\n"), std::string::npos);
}

// Setting a value that is already in place must leave the modification time alone, otherwise the
// pipeline would run the filter again for nothing. The first three calls repeat the defaults, and
// the change to mode 2 must raise the time.
TEST(vtkDataProcess, SettersMarkModifiedOnlyOnChange)
{
    vtkNew<vtkDataProcess> filter;
    const vtkMTimeType start = filter->GetMTime();
    filter->SetMode(1);
    filter->SetPassVerts(1);
    filter->PassLinesOn();
    EXPECT_EQ(filter->GetMTime(), start);
    filter->SetMode(2);
    EXPECT_GT(filter->GetMTime(), start);
}

TEST(vtkDataProcess, CrossSectionPipelineCapsTheCut)
{
    // Sphere of radius 5 cut by the plane z = 3: a disc of radius 4.
    KTV::TriangleMesh sphere;
    const auto fixture = KTV::test::icosphere(4, 5.0);
    for (const auto& p : fixture.vertices)
        sphere.addVertex(p);
    // Vertices were added in fixture order, so the face indices can be used unchanged.
    for (const auto& f : fixture.faces)
        sphere.addTriangle(f[0], f[1], f[2]);
    vtkNew<vtkPolyData> input;
    KTV::triangleMeshToPolyData(sphere, input);

    vtkNew<vtkPlane> plane;
    plane->SetOrigin(0, 0, 3);
    plane->SetNormal(0, 0, 1);
    // The cutter yields loose segments, the stripper joins them into polylines, the filter in its
    // default mode 1 makes polygons of these, and the triangle filter splits the polygons into
    // triangles.
    vtkNew<vtkCutter> cutter;
    cutter->SetInputData(input);
    cutter->SetCutFunction(plane);
    vtkNew<vtkStripper> stripper;
    stripper->SetInputConnection(cutter->GetOutputPort(0));
    vtkNew<vtkDataProcess> process;
    process->SetInputConnection(stripper->GetOutputPort(0));
    vtkNew<vtkTriangleFilter> triangles;
    triangles->SetInputConnection(process->GetOutputPort(0));
    // Updating the last filter pulls the data through the whole chain, so the earlier ones need no
    // call of their own.
    triangles->Update();

    vtkPolyData* cap = triangles->GetOutput();
    ASSERT_GT(cap->GetNumberOfPolys(), 0);
    double area = 0;
    auto it = vtk::TakeSmartPointer(cap->GetPolys()->NewIterator());
    for (it->GoToFirstCell(); !it->IsDoneWithTraversal(); it->GoToNextCell())
    {
        vtkIdType size = 0;
        const vtkIdType* ids = nullptr;
        it->GetCurrentCell(size, ids);
        ASSERT_EQ(size, 3);
        double a[3], b[3], c[3];
        cap->GetPoint(ids[0], a);
        cap->GetPoint(ids[1], b);
        cap->GetPoint(ids[2], c);
        EXPECT_NEAR(a[2], 3, 1e-5);
        area += vtkTriangle::TriangleArea(a, b, c);
    }
    // The disc's radius is sqrt(25 - 9) = 4 and its area about 50.27. The margin of 3 percent,
    // about 1.5, allows for the flat facets of the mesh.
    EXPECT_NEAR(area, M_PI * 16, 0.03 * M_PI * 16);
}
