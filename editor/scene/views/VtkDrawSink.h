#pragma once
// The scene's back end of the immediate-mode drawing of triangle objects and cast features: one
// poly data per drawn object, each cell carrying its selection name and colour.

#include "design/features/DrawSink.h"

#include <vtkSmartPointer.h>

#include <array>
#include <vector>

class vtkCellArray;
class vtkDoubleArray;
class vtkIntArray;
class vtkPoints;
class vtkPolyData;
class vtkUnsignedCharArray;

namespace brandel
{

// Collects the calls of one object's draw into poly data: triangles and quads (split in two) as
// polygons, lines, strips and loops as lines, points as vertices. Each cell takes the name on top
// of the name stack (-1 on an empty stack) in the int cell array "SelectionName" and the current
// colour in the RGBA cell array "Colors". Normals given before a vertex become point normals.
// Lighting, culling, depth tests and point sizes are not kept. Used on one thread.
class VtkDrawSink : public KTV::DrawSink
{
public:
    VtkDrawSink();
    ~VtkDrawSink() override;

    void initNames() override;
    void pushName(int name) override;
    void popName() override;
    void loadName(int name) override;
    void color(double r, double g, double b, double a) override;
    void pointSize(double size) override;
    void savePointSize() override;
    void restorePointSize() override;
    void enable(Capability capability) override;
    void disable(Capability capability) override;
    void begin(Primitive primitive) override;
    void end() override;
    void normal(double x, double y, double z) override;
    void vertex(double x, double y, double z) override;

    // The object drawn since the last take; the sink starts empty again.
    vtkSmartPointer<vtkPolyData> takePolyData();
    // The selection name of the cell, -1 without one.
    static int selectionNameOf(vtkPolyData* data, long long cellId);

private:
    void reset();
    void addCell(vtkCellArray* cells, const std::vector<long long>& ids);

    vtkSmartPointer<vtkPoints> m_points;
    vtkSmartPointer<vtkDoubleArray> m_normals;
    vtkSmartPointer<vtkCellArray> m_verts;
    vtkSmartPointer<vtkCellArray> m_lines;
    vtkSmartPointer<vtkCellArray> m_polys;
    // Cell data in the order of the cell arrays, joined when taken.
    std::vector<int> m_vertNames, m_lineNames, m_polyNames;
    std::vector<std::array<unsigned char, 4>> m_vertColors, m_lineColors, m_polyColors;
    std::vector<int> m_names;
    std::array<unsigned char, 4> m_color{{255, 255, 255, 255}};
    std::array<double, 3> m_normal{{0, 0, 1}};
    bool m_hasNormal = false;
    bool m_inPrimitive = false;
    Primitive m_primitive = Primitive::Points;
    std::vector<long long> m_pending;
    double m_pointSize = 1.0;
    std::vector<double> m_savedPointSizes;
};

} // namespace brandel
