#include "editor/tools/CrownBlankComponent.h"

#include "editor/bus/TypeIds.h"
#include "services/Pending.h"

namespace brandel
{

CrownBlankComponent::CrownBlankComponent(const std::string& name, const CaseId& caseId, int toothNumber,
                                         Component* parent, Component* owner)
    : ToolComponent{name, caseId, toothNumber, parent, owner}, m_position{0.0, 0.0, 0.0}
{
    KTV_PENDING();
}

CrownBlankComponent::~CrownBlankComponent()
{
    KTV_PENDING();
}

int CrownBlankComponent::getId() const
{
    return KTV_PENDING();
}

bool CrownBlankComponent::isA(int typeId) const
{
    return typeId == KTV::TypeIds::CrownBlankComponent;
}

vtkSmartPointer<vtkPolyData> CrownBlankComponent::getOutput()
{
    return KTV_PENDING();
}

void CrownBlankComponent::buildGeometry()
{
    KTV_PENDING();
}

int CrownBlankComponent::getTypeId() const
{
    return KTV::TypeIds::CrownBlankComponent;
}

void CrownBlankComponent::setPosition(const KTV::Point3&)
{
    KTV_PENDING();
}

} // namespace brandel
