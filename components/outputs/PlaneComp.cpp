#include "components/outputs/PlaneComp.h"

#include "editor/TypeIds.h"
#include "services/Pending.h"

namespace KTV
{

// The VTK source of the shape.
struct PlaneComp::Impl
{
};

PlaneComp::PlaneComp(const std::string& name, const brandel::CaseId& caseId, int tooth)
    : brandel::ZPRComponent(name, caseId, tooth, nullptr)
{
    KTV_PENDING();
}

PlaneComp::~PlaneComp() = default;

int PlaneComp::getTypeId() const
{
    return TypeIds::PlaneComp;
}

bool PlaneComp::isA(int typeId) const
{
    return typeId == TypeIds::PlaneComp;
}

int PlaneComp::getId() const
{
    return KTV_PENDING();
}

vtkSmartPointer<vtkPolyData> PlaneComp::getOutput()
{
    return KTV_PENDING();
}

void PlaneComp::handleEvent(Command&)
{
    KTV_PENDING();
}

} // namespace KTV
