/*
 * Turns immediate-mode drawing calls into one vtkPolyData whose cells can be traced back to
 * selection names. vertex() stores points and remembers their ids, end() groups those ids into
 * cells, and addCell() records a name and a colour for each cell. takePolyData() joins these lists
 * in VTK's cell order, hands out the result and empties the sink, after which selectionNameOf()
 * can translate a cell id. The name stack, current colour, current normal and point sizes outlive
 * a take; only geometry and its cell data are cleared.
 */
#include "editor/scene/views/VtkDrawSink.h"

#include <vtkCellArray.h>
#include <vtkCellData.h>
#include <vtkDoubleArray.h>
#include <vtkIntArray.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkUnsignedCharArray.h>

#include <algorithm>

namespace brandel
{

namespace
{

unsigned char toByte(double value)
{
    // Clamps first, as a value outside the byte range must not reach the cast, then rounds to
    // nearest: 0.5 gives 128 and 1.2 gives 255.
    return static_cast<unsigned char>(std::clamp(value, 0.0, 1.0) * 255.0 + 0.5);
}

} // namespace

VtkDrawSink::VtkDrawSink()
{
    reset();
}

VtkDrawSink::~VtkDrawSink() = default;

void VtkDrawSink::reset()
{
    // New arrays are made instead of clearing the old ones, because poly data already handed out
    // still refers to those.
    m_points = vtkSmartPointer<vtkPoints>::New();
    m_normals = vtkSmartPointer<vtkDoubleArray>::New();
    m_normals->SetNumberOfComponents(3);
    m_normals->SetName("Normals");
    m_verts = vtkSmartPointer<vtkCellArray>::New();
    m_lines = vtkSmartPointer<vtkCellArray>::New();
    m_polys = vtkSmartPointer<vtkCellArray>::New();
    m_vertNames.clear();
    m_lineNames.clear();
    m_polyNames.clear();
    m_vertColors.clear();
    m_lineColors.clear();
    m_polyColors.clear();
    m_hasNormal = false;
    m_inPrimitive = false;
    m_pending.clear();
}

void VtkDrawSink::initNames()
{
    m_names.clear();
}

void VtkDrawSink::pushName(int name)
{
    m_names.push_back(name);
}

void VtkDrawSink::popName()
{
    if (!m_names.empty())
        m_names.pop_back();
}

void VtkDrawSink::loadName(int name)
{
    // With an empty stack the name is pushed, so loadName() works straight after initNames().
    if (m_names.empty())
        m_names.push_back(name);
    else
        m_names.back() = name;
}

void VtkDrawSink::color(double r, double g, double b, double a)
{
    m_color = {toByte(r), toByte(g), toByte(b), toByte(a)};
}

void VtkDrawSink::pointSize(double size)
{
    m_pointSize = size;
}

void VtkDrawSink::savePointSize()
{
    m_savedPointSizes.push_back(m_pointSize);
}

void VtkDrawSink::restorePointSize()
{
    if (m_savedPointSizes.empty())
        return;
    m_pointSize = m_savedPointSizes.back();
    m_savedPointSizes.pop_back();
}

void VtkDrawSink::enable(Capability) {}

void VtkDrawSink::disable(Capability) {}

void VtkDrawSink::begin(Primitive primitive)
{
    m_primitive = primitive;
    m_inPrimitive = true;
    // Ids left from a primitive that was never ended are dropped here; their points stay in
    // m_points but belong to no cell.
    m_pending.clear();
}

void VtkDrawSink::addCell(vtkCellArray* cells, const std::vector<long long>& ids)
{
    std::vector<vtkIdType> cell(ids.begin(), ids.end());
    cells->InsertNextCell(static_cast<vtkIdType>(cell.size()), cell.data());
    // Name and colour are read when end() builds the cells, so the values current at that moment
    // apply to the whole primitive, not those at each vertex.
    const int name = m_names.empty() ? -1 : m_names.back();
    // The array's identity picks the lists, which keeps each name and colour at the same index as
    // its cell; cells must not be inserted in any other way.
    if (cells == m_verts.Get())
    {
        m_vertNames.push_back(name);
        m_vertColors.push_back(m_color);
    }
    else if (cells == m_lines.Get())
    {
        m_lineNames.push_back(name);
        m_lineColors.push_back(m_color);
    }
    else
    {
        m_polyNames.push_back(name);
        m_polyColors.push_back(m_color);
    }
}

void VtkDrawSink::end()
{
    if (!m_inPrimitive)
        return;
    m_inPrimitive = false;
    const std::vector<long long>& p = m_pending;
    switch (m_primitive)
    {
    case Primitive::Points:
        for (long long id : p)
            addCell(m_verts, {id});
        break;
    case Primitive::Lines:
        // An incomplete last group is dropped: five vertices give two lines. Adding to i, not
        // subtracting from the unsigned size, keeps the test right for an empty list.
        for (std::size_t i = 0; i + 1 < p.size(); i += 2)
            addCell(m_lines, {p[i], p[i + 1]});
        break;
    case Primitive::LineStrip:
        if (p.size() >= 2)
            addCell(m_lines, p);
        break;
    case Primitive::LineLoop:
        if (p.size() >= 2)
        {
            std::vector<long long> loop = p;
            // Repeats the first id to close the loop, so ids 0, 1, 2 become the polyline 0, 1, 2,
            // 0.
            loop.push_back(p.front());
            addCell(m_lines, loop);
        }
        break;
    case Primitive::Triangles:
        for (std::size_t i = 0; i + 2 < p.size(); i += 3)
            addCell(m_polys, {p[i], p[i + 1], p[i + 2]});
        break;
    case Primitive::Quads:
        for (std::size_t i = 0; i + 3 < p.size(); i += 4)
        {
            // Splits along the diagonal from the first to the third corner: ids 0, 1, 2, 3 give
            // (0, 1, 2) and (0, 2, 3). Both triangles get the same name, so a hit on either
            // selects the same thing.
            addCell(m_polys, {p[i], p[i + 1], p[i + 2]});
            addCell(m_polys, {p[i], p[i + 2], p[i + 3]});
        }
        break;
    }
    m_pending.clear();
}

void VtkDrawSink::normal(double x, double y, double z)
{
    m_normal = {x, y, z};
    m_hasNormal = true;
}

void VtkDrawSink::vertex(double x, double y, double z)
{
    if (!m_inPrimitive)
        return;
    m_pending.push_back(m_points->InsertNextPoint(x, y, z));
    // A normal is stored for every vertex, given or not, to keep the normals as long as the
    // points; takePolyData() leaves them out if normal() was not called since the last reset.
    m_normals->InsertNextTuple(m_normal.data());
}

vtkSmartPointer<vtkPolyData> VtkDrawSink::takePolyData()
{
    auto data = vtkSmartPointer<vtkPolyData>::New();
    data->SetPoints(m_points);
    data->SetVerts(m_verts);
    data->SetLines(m_lines);
    data->SetPolys(m_polys);
    if (m_hasNormal)
        data->GetPointData()->SetNormals(m_normals);
    // vtkPolyData orders its cells verts, lines, polys, strips.
    auto names = vtkSmartPointer<vtkIntArray>::New();
    names->SetName("SelectionName");
    auto colors = vtkSmartPointer<vtkUnsignedCharArray>::New();
    colors->SetName("Colors");
    colors->SetNumberOfComponents(4);
    // The lists must follow that cell order or names would land on wrong cells. Two points, one
    // line and one quad give cells 0 and 1 for the points, 2 for the line, and 3 and 4 for the
    // triangles.
    for (const auto* list : {&m_vertNames, &m_lineNames, &m_polyNames})
        for (int name : *list)
            names->InsertNextValue(name);
    for (const auto* list : {&m_vertColors, &m_lineColors, &m_polyColors})
        for (const auto& rgba : *list)
            colors->InsertNextTypedTuple(rgba.data());
    data->GetCellData()->AddArray(names);
    data->GetCellData()->SetScalars(colors);
    // Also closes a primitive still open, so later vertices are ignored until the next begin().
    reset();
    return data;
}

int VtkDrawSink::selectionNameOf(vtkPolyData* data, long long cellId)
{
    auto* names = data ? vtkIntArray::SafeDownCast(data->GetCellData()->GetArray("SelectionName")) : nullptr;
    // Covers null data, data without the name array and ids out of range; -1 can also be the
    // stored name of a cell drawn with an empty name stack.
    if (!names || cellId < 0 || cellId >= names->GetNumberOfTuples())
        return -1;
    return names->GetValue(static_cast<vtkIdType>(cellId));
}

} // namespace brandel
