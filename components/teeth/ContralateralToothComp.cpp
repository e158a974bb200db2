/*
 * Keeps a copy of a tooth's grid together with an octree built from it, and makes display geometry
 * from the grid on the first request.
 */
#include "components/teeth/ContralateralToothComp.h"

#include "components/outputs/MeshSurfaceComp.h"
#include "editor/bus/TypeIds.h"
#include "geometry/octree/Octree.h"

#include <vtkPolyData.h>

namespace KTV
{

// m_octree is declared before m_grid and so initialised first. It has to be built from the
// argument, because m_grid is not yet constructed at that point.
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
    // Stored in the base class, so the next call returns it from the check above.
    vtkSmartPointer<vtkPolyData> output = MeshSurfaceComp::gridOutput(m_grid);
    setOutput(output);
    return output;
}

} // namespace KTV
