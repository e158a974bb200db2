// The drawing back end: primitives become cells that carry their selection names, found again by a
// pick in a rendered window.
#include "editor/scene/views/VtkDrawSink.h"

#include <gtest/gtest.h>

#include <vtkActor.h>
#include <vtkCamera.h>
#include <vtkCellData.h>
#include <vtkCellPicker.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkUnsignedCharArray.h>

namespace brandel
{
namespace
{

using Primitive = KTV::DrawSink::Primitive;

// Two named squares side by side (one as two triangles, one as a quad), a named line loop and
// unnamed points.
vtkSmartPointer<vtkPolyData> drawnScene()
{
    VtkDrawSink sink;
    // Names work as a stack whose top marks the cells drawn next. Here it holds 3, then 7 after
    // loadName replaces the top, then 7 and 9; two pops empty it, so the points at the end have no
    // name.
    sink.initNames();
    sink.pushName(3);
    sink.color(1, 0, 0, 1);
    sink.begin(Primitive::Triangles);
    // Two triangles that share the diagonal from (-3, -1) to (-1, 1).
    for (const auto& p : {std::array<double, 2>{-3, -1}, {-1, -1}, {-1, 1}, {-3, -1}, {-1, 1}, {-3, 1}})
        sink.vertex(p[0], p[1], 0);
    sink.end();
    sink.loadName(7);
    sink.color(0, 0, 1, 1);
    sink.begin(Primitive::Quads);
    for (const auto& p : {std::array<double, 2>{1, -1}, {3, -1}, {3, 1}, {1, 1}})
        sink.vertex(p[0], p[1], 0);
    sink.end();
    sink.pushName(9);
    sink.begin(Primitive::LineLoop);
    sink.vertex(0, 3, 0);
    sink.vertex(1, 3, 0);
    sink.vertex(1, 4, 0);
    sink.end();
    sink.popName();
    sink.popName();
    sink.begin(Primitive::Points);
    sink.vertex(0, -3, 0);
    sink.vertex(0, -4, 0);
    sink.end();
    return sink.takePolyData();
}

TEST(VtkDrawSink, PrimitivesBecomeCellsWithTheirNamesAndColours)
{
    vtkSmartPointer<vtkPolyData> data = drawnScene();
    // Four polygons come from two triangles plus one quad, which the sink therefore stores as two.
    // The cell numbers are then 0 and 1 for the points, 2 for the loop, 3 and 4 for the triangles,
    // and 5 and 6 for the quad.
    EXPECT_EQ(data->GetNumberOfPolys(), 4);
    EXPECT_EQ(data->GetNumberOfLines(), 1);
    EXPECT_EQ(data->GetNumberOfVerts(), 2);
    // Cells run verts, lines, polys.
    EXPECT_EQ(VtkDrawSink::selectionNameOf(data, 0), -1);
    EXPECT_EQ(VtkDrawSink::selectionNameOf(data, 2), 9);
    EXPECT_EQ(VtkDrawSink::selectionNameOf(data, 3), 3);
    EXPECT_EQ(VtkDrawSink::selectionNameOf(data, 6), 7);
    // An index past the last cell gives -1, the same answer as a cell without a name.
    EXPECT_EQ(VtkDrawSink::selectionNameOf(data, 99), -1);
    auto* colors = vtkUnsignedCharArray::SafeDownCast(data->GetCellData()->GetScalars());
    ASSERT_NE(colors, nullptr);
    EXPECT_EQ(colors->GetTypedComponent(3, 0), 255);
    EXPECT_EQ(colors->GetTypedComponent(6, 2), 255);
    EXPECT_EQ(colors->GetTypedComponent(6, 0), 0);
    // The loop closes on its first point.
    vtkNew<vtkIdList> loop;
    data->GetCellPoints(2, loop);
    // Three vertices give four ids. Equal first and last ids show that the loop reuses its first
    // point and does not add a copy at the same place.
    EXPECT_EQ(loop->GetNumberOfIds(), 4);
    EXPECT_EQ(loop->GetId(0), loop->GetId(3));
    // Taking empties the sink.
    VtkDrawSink sink;
    sink.begin(Primitive::Points);
    sink.vertex(0, 0, 0);
    sink.end();
    sink.takePolyData();
    EXPECT_EQ(sink.takePolyData()->GetNumberOfCells(), 0);
}

TEST(VtkDrawSink, APickFindsTheNameOfTheObjectUnderThePointer)
{
    vtkNew<vtkRenderWindow> window;
    window->OffScreenRenderingOn();
    // With a parallel scale of 5 the 300 pixels of height show 10 units, about 30 pixels per unit,
    // so both squares fit in the window.
    window->SetSize(400, 300);
    vtkNew<vtkRenderer> renderer;
    window->AddRenderer(renderer);
    vtkNew<vtkPolyDataMapper> mapper;
    mapper->SetInputData(drawnScene());
    vtkNew<vtkActor> actor;
    actor->SetMapper(mapper);
    renderer->AddActor(actor);
    vtkCamera* camera = renderer->GetActiveCamera();
    camera->ParallelProjectionOn();
    camera->SetPosition(0, 0, 50);
    camera->SetFocalPoint(0, 0, 0);
    camera->SetParallelScale(5);
    renderer->ResetCameraClippingRange();
    window->Render();
    auto nameAt = [&](double x, double y)
    {
        // Turns a world point into the pixel the picker expects: (2, 0.5) lands near pixel (260,
        // 165), as the origin is at the window's centre.
        renderer->SetWorldPoint(x, y, 0, 1);
        renderer->WorldToDisplay();
        const double* d = renderer->GetDisplayPoint();
        vtkNew<vtkCellPicker> picker;
        // The tolerance is a fraction of the window's diagonal, here 500 pixels, so a pick reaches
        // about a quarter of a pixel.
        picker->SetTolerance(0.0005);
        // A miss gives -2, to tell it apart from the -1 of a cell that was hit but has no name.
        if (!picker->Pick(d[0], d[1], 0, renderer))
            return -2;
        return VtkDrawSink::selectionNameOf(vtkPolyData::SafeDownCast(picker->GetDataSet()),
                                            picker->GetCellId());
    };
    // This point lies on the diagonal shared by the two triangles. Both carry the name 3, so
    // either hit gives the same answer.
    EXPECT_EQ(nameAt(-2, 0), 3);
    EXPECT_EQ(nameAt(2, 0.5), 7);
    EXPECT_EQ(nameAt(0, 0), -2) << "between the squares";
}

} // namespace
} // namespace brandel
