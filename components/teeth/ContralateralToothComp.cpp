#include "components/teeth/ContralateralToothComp.h"

#include "editor/TypeIds.h"
#include "geometry/octree/Octree.h"
#include "geometry/vtk/VtkConversions.h"

#include <vtkPolyData.h>

#include <vector>

namespace KTV
{

ContralateralToothComp::ContralateralToothComp(const std::string& name, const brandel::CaseId& caseId,
                                               int tooth, const PointMatrix& grid)
    : brandel::ZPRComponent(name, caseId, tooth, nullptr), m_point(0.0, 0.0, 0.0), m_vector(0.0, 0.0, 0.0),
      m_octree(std::make_unique<Octree>(grid)), m_grid(grid)
{
}

ContralateralToothComp::~ContralateralToothComp() = default;

int ContralateralToothComp::getTypeId() const
{
    return TypeIds::ContralateralToothComp;
}

bool ContralateralToothComp::isA(int typeId) const
{
    return typeId == TypeIds::ContralateralToothComp;
}

int ContralateralToothComp::getId() const
{
    return getToothNumber();
}

vtkSmartPointer<vtkPolyData> ContralateralToothComp::getOutput()
{
    if (vtkSmartPointer<vtkPolyData> output = brandel::ZPRComponent::getOutput())
        return output;
    auto output = vtkSmartPointer<vtkPolyData>::New();
    if ((m_grid.rows() == 1 || m_grid.cols() == 1) && m_grid.rows() * m_grid.cols() > 0)
    {
        std::vector<Point3> points;
        for (unsigned r = 0; r < m_grid.rows(); ++r)
            for (unsigned c = 0; c < m_grid.cols(); ++c)
                points.push_back(m_grid.getPoint(r, c));
        appendPolylineToPolyData(points, output);
    }
    else if (m_grid.rows() > 1 && m_grid.cols() > 1)
    {
        pointMatricesToPolyData({m_grid}, {}, false, output);
    }
    setOutput(output);
    return output;
}

} // namespace KTV
