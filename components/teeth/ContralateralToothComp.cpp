#include "components/teeth/ContralateralToothComp.h"

#include "editor/TypeIds.h"
#include "geometry/octree/Octree.h"
#include "services/Pending.h"

namespace KTV
{

ContralateralToothComp::ContralateralToothComp(const std::string& name, const brandel::CaseId& caseId,
                                               int tooth, const PointMatrix& grid)
    : brandel::ZPRComponent(name, caseId, tooth, nullptr)
{
    KTV_PENDING();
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
    return KTV_PENDING();
}

} // namespace KTV
