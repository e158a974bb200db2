#include "editor/case/CastComponent.h"

#include "services/Pending.h"

namespace brandel
{

CastComponent::CastComponent(Component* parent, const std::string& name, const CaseId& caseId,
                             const std::string& fileName, int inInches)
    : Component{parent, name, caseId, 0}, m_fileName{fileName}, m_inInches{inInches}
{
    KTV_PENDING();
}

CastComponent::~CastComponent()
{
    KTV_PENDING();
}

vtkSmartPointer<vtkPolyData> CastComponent::getOutput()
{
    return KTV_PENDING();
}

MirroredCastComponent* CastComponent::getMirroredCast(Component*)
{
    return KTV_PENDING();
}

CastComponent* createCastComponent(Component*, int, int, const std::string&)
{
    return KTV_PENDING();
}

} // namespace brandel
