/*
 * Keeps a surface as a grid of points beside an octree built from the same grid, and turns it into
 * VTK geometry. setGrid replaces grid and octree together, so the two match. getOutput builds the
 * drawable surface through gridOutput when the base component holds none, and stores it there. The
 * patch queries work on row-major point indices, and a triangle query is reduced to a point query.
 * colouredGlyphs uses none of the component's state.
 */
#include "components/outputs/MeshSurfaceComp.h"

#include "editor/bus/TypeIds.h"
#include "geometry/octree/Octree.h"
#include "geometry/vtk/VtkConversions.h"

#include <vtkGlyph3D.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>
#include <vtkSphereSource.h>
#include <vtkUnsignedCharArray.h>

#include <algorithm>

namespace KTV
{

MeshSurfaceComp::MeshSurfaceComp(const std::string& name, const brandel::CaseId& caseId, int tooth,
                                 const PointMatrix& grid)
    : brandel::ZPRComponent(name, caseId, tooth, nullptr), m_octree(std::make_unique<Octree>(grid)),
      m_grid(grid)
{
}

MeshSurfaceComp::~MeshSurfaceComp() = default;

int MeshSurfaceComp::getTypeId() const
{
    return TypeIds::MeshSurfaceComp;
}

bool MeshSurfaceComp::isA(int typeId) const
{
    return typeId == TypeIds::MeshSurfaceComp;
}

int MeshSurfaceComp::getId() const
{
    return getToothNumber();
}

vtkSmartPointer<vtkPolyData> MeshSurfaceComp::getOutput()
{
    if (vtkSmartPointer<vtkPolyData> output = brandel::ZPRComponent::getOutput())
        return output;
    vtkSmartPointer<vtkPolyData> output = gridOutput(m_grid);
    setOutput(output);
    return output;
}

vtkSmartPointer<vtkPolyData> MeshSurfaceComp::gridOutput(const PointMatrix& grid)
{
    auto output = vtkSmartPointer<vtkPolyData>::New();
    // A single row or column has no quads, so its points are joined as a line; a 1 by 1 grid comes
    // here too, with one point. An empty grid takes neither branch and gives an empty data set,
    // not null.
    if ((grid.rows() == 1 || grid.cols() == 1) && grid.rows() * grid.cols() > 0)
    {
        std::vector<Point3> points;
        for (unsigned r = 0; r < grid.rows(); ++r)
            for (unsigned c = 0; c < grid.cols(); ++c)
                points.push_back(grid.getPoint(r, c));
        appendPolylineToPolyData(points, output);
    }
    else if (grid.rows() > 1 && grid.cols() > 1)
    {
        pointMatricesToPolyData({grid}, {}, false, output);
    }
    return output;
}

vtkSmartPointer<vtkPolyData> MeshSurfaceComp::colouredGlyphs(vtkPolyData* surface, const PointMatrix& colors,
                                                             double radius)
{
    vtkNew<vtkUnsignedCharArray> bytes;
    bytes->SetNumberOfComponents(3);
    for (unsigned r = 0; r < colors.rows(); ++r)
        for (unsigned c = 0; c < colors.cols(); ++c)
        {
            // Adding 0.5 before the cast rounds to the nearest byte: 0.5 gives 128 and 1.0 still
            // gives 255. Components must lie in 0..1, since larger values do not fit a byte.
            const Point3& color = colors.getPoint(r, c);
            const unsigned char tuple[3] = {static_cast<unsigned char>(255.0 * color.x + 0.5),
                                            static_cast<unsigned char>(255.0 * color.y + 0.5),
                                            static_cast<unsigned char>(255.0 * color.z + 0.5)};
            bytes->InsertNextTypedTuple(tuple);
        }
    // The colours are set on the caller's surface itself, and only when there is one for each
    // point; otherwise its scalars stay as they were.
    if (bytes->GetNumberOfTuples() == surface->GetNumberOfPoints())
        surface->GetPointData()->SetScalars(bytes);

    vtkNew<vtkSphereSource> sphere;
    sphere->SetRadius(radius);
    sphere->SetThetaResolution(5);
    sphere->SetPhiResolution(5);
    vtkNew<vtkGlyph3D> glyphs;
    glyphs->SetSourceConnection(sphere->GetOutputPort());
    glyphs->SetInputData(surface);
    glyphs->SetColorModeToColorByScalar();
    // Scaling is on by default in VTK and would size the spheres by the scalars, which here are
    // colours.
    glyphs->ScalingOff();
    glyphs->OrientOff();
    glyphs->Update();
    return glyphs->GetOutput();
}

void MeshSurfaceComp::setGrid(const PointMatrix& grid)
{
    m_grid = grid;
    m_octree = std::make_unique<Octree>(grid);
}

void MeshSurfaceComp::getPoints(std::vector<Point3>& points)
{
    points.clear();
    points.reserve(std::size_t(m_grid.rows()) * m_grid.cols());
    for (unsigned r = 0; r < m_grid.rows(); ++r)
        for (unsigned c = 0; c < m_grid.cols(); ++c)
            points.push_back(m_grid.getPoint(r, c));
}

PointMatrix MeshSurfaceComp::getPatchAround(int index) const
{
    const int rows = int(m_grid.rows());
    const int cols = int(m_grid.cols());
    PointMatrix patch;
    if (rows == 0 || cols == 0 || index < 0 || index >= rows * cols)
        return patch;
    // With 20 rows and 30 columns, index 65 is row 2, column 5. The window is cut to rows 0..7 and
    // columns 0..10, so the patch is 8 by 11 instead of 11 by 11 and the point is not at its
    // middle.
    const int r = index / cols;
    const int c = index % cols;
    const int r0 = std::max(r - 5, 0), r1 = std::min(r + 5, rows - 1);
    const int c0 = std::max(c - 5, 0), c1 = std::min(c + 5, cols - 1);
    patch.resize(unsigned(r1 - r0 + 1), unsigned(c1 - c0 + 1));
    for (int i = r0; i <= r1; ++i)
        for (int j = c0; j <= c1; ++j)
            patch.getPoint(unsigned(i - r0), unsigned(j - c0)) = m_grid.getPoint(unsigned(i), unsigned(j));
    return patch;
}

PointMatrix MeshSurfaceComp::getPatchOfTriangle(int triangle) const
{
    const int quadCols = int(m_grid.cols()) - 1;
    const int quads = (int(m_grid.rows()) - 1) * quadCols;
    // A grid with a single row or column has no quads, and the modulo and division below would
    // then divide by zero.
    if (quads <= 0 || triangle < 0)
        return PointMatrix();
    // Triangles t and t + quads belong to the same quad. With 4 rows and 5 columns there are 12
    // quads: triangle 17 is quad 5, and adding 5 / 4 = 1 for the extra point in each row gives
    // point 6, at row 1, column 1, the quad's lowest corner.
    const int q = triangle % quads;
    return getPatchAround(q + q / quadCols);
}

} // namespace KTV
