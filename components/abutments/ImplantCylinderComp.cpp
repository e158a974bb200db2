#include "components/abutments/ImplantCylinderComp.h"

#include "editor/TypeIds.h"
#include "services/Pending.h"

namespace KTV
{

// The cylinder source; set up at construction.
struct ImplantCylinderComp::Impl
{
};

ImplantCylinderComp::ImplantCylinderComp(const std::string& name, const brandel::CaseId& caseId, int tooth,
                                         brandel::Component* unit)
    : brandel::ZPRComponent(name, caseId, tooth, nullptr)
{
    KTV_PENDING();
}

ImplantCylinderComp::~ImplantCylinderComp() = default;

int ImplantCylinderComp::getId() const
{
    return getToothNumber() + 600;
}

vtkSmartPointer<vtkPolyData> ImplantCylinderComp::getOutput()
{
    return KTV_PENDING();
}

void ImplantCylinderComp::dbselect(Command&)
{
    KTV_PENDING();
}

bool ImplantCylinderComp::isA(int typeId) const
{
    return typeId == TypeIds::ImplantCylinderComp;
}

ImplantCylinderComp* ImplantCylinderComp::clone() const
{
    return KTV_PENDING();
}

int ImplantCylinderComp::getTypeId() const
{
    return TypeIds::ImplantCylinderComp;
}

} // namespace KTV
