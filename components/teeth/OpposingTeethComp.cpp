/*
 * Shows a grid of opposing teeth as coloured glyphs and derives two measures from the colours: a
 * plane through the strongly blue points and a signed colour distance at a point. Grid and colours
 * are matched by row and column. The plane is fitted once in the constructor, while the glyphs are
 * built on the first request for output.
 */
#include "components/teeth/OpposingTeethComp.h"

#include "editor/bus/TypeIds.h"
#include "geometry/vocabulary/PointVector.h"

#include <vtkPolyData.h>

#include <cmath>

namespace KTV
{

OpposingTeethComp::OpposingTeethComp(const std::string& name, const brandel::CaseId& caseId, int tooth,
                                     const PointMatrix& grid, const PointMatrix& colors)
    : MeshSurfaceComp(name, caseId, tooth, grid), m_point(0.0, 0.0, 0.0), m_vector(0.0, 0.0, 0.0),
      m_fittedPlane(0.0, 0.0, 0.0, 0.0), m_colors(colors)
{
    fitMarkedPlane();
}

OpposingTeethComp::~OpposingTeethComp() = default;

int OpposingTeethComp::getTypeId() const
{
    return TypeIds::OpposingTeethComp;
}

bool OpposingTeethComp::isA(int typeId) const
{
    return typeId == TypeIds::OpposingTeethComp;
}

vtkSmartPointer<vtkPolyData> OpposingTeethComp::getOutput()
{
    // An output already held is returned as it is; the glyphs are built and stored only when there
    // is none.
    if (vtkSmartPointer<vtkPolyData> output = brandel::ZPRComponent::getOutput())
        return output;
    vtkSmartPointer<vtkPolyData> output = colouredGlyphs(MeshSurfaceComp::getOutput(), m_colors, 0.2);
    setOutput(output);
    return output;
}

void OpposingTeethComp::fitMarkedPlane()
{
    const PointMatrix& grid = getGrid();
    PointVector marked;
    // Bounded by both matrices, so a colour grid of another size marks only the overlap.
    for (unsigned r = 0; r < grid.rows() && r < m_colors.rows(); ++r)
        for (unsigned c = 0; c < grid.cols() && c < m_colors.cols(); ++c)
            if (m_colors.getPoint(r, c).z > 0.7)
                marked.append(grid.getPoint(r, c));
    // Fewer than three points fit no plane: the zero plane marks it missing.
    m_fittedPlane = marked.size() >= 3 ? Plane4(marked) : Plane4(0.0, 0.0, 0.0, 0.0);
}

double OpposingTeethComp::colorValueAt(const Point3& point, int cell)
{
    const PointMatrix& grid = getGrid();
    const int rows = int(grid.rows());
    const int cols = int(grid.cols());
    const int cells = (rows - 1) * (cols - 1);
    if (cells <= 0 || m_colors.rows() != grid.rows() || m_colors.cols() != grid.cols())
        return 0.0;
    // Wraps any index into range, negative ones included: with 6 cells, -1 becomes 5.
    cell %= cells;
    if (cell < 0)
        cell += cells;
    // A row has one point more than it has cells, so each full row adds one. With 4 columns, cell
    // 4 starts at point 5 and has corners 5, 6, 10, 9.
    const int v = cell + cell / (cols - 1);
    const int corners[4] = {v, v + 1, v + cols + 1, v + cols};
    double weights[4];
    double sum = 0.0;
    int exact = -1;
    for (int k = 0; k < 4; ++k)
    {
        const Point3& p = grid.getPoint(unsigned(corners[k] / cols), unsigned(corners[k] % cols));
        const double d = std::sqrt((p.x - point.x) * (p.x - point.x) + (p.y - point.y) * (p.y - point.y) +
                                   (p.z - point.z) * (p.z - point.z));
        // A point on a corner takes that corner's colour alone, which avoids dividing by zero.
        if (d == 0.0)
        {
            exact = k;
            break;
        }
        weights[k] = 1.0 / d;
        sum += weights[k];
    }
    Point3 w(0.0, 0.0, 0.0);
    for (int k = 0; k < 4; ++k)
    {
        const double weight = exact >= 0 ? (k == exact ? 1.0 : 0.0) : weights[k] / sum;
        const Point3& color = m_colors.getPoint(unsigned(corners[k] / cols), unsigned(corners[k] % cols));
        w.x += weight * color.x;
        w.y += weight * color.y;
        w.z += weight * color.z;
    }
    // Pure blue gives 0, pure red about 1.41 and pure green about -1.41.
    const double distance = std::sqrt(w.x * w.x + w.y * w.y + (w.z - 1.0) * (w.z - 1.0));
    return w.y > w.x ? -distance : distance;
}

} // namespace KTV
