#include "editor/case/MeshComponent.h"

#include "services/Pending.h"

namespace brandel
{

MeshComponent::MeshComponent(Component* parent, const std::string& name, const CaseId& caseId,
                             int toothNumber, const std::string& fileName, int inInches)
    : Component{parent, name, caseId, toothNumber}, m_fileName{fileName}, m_inInches{inInches}
{
    KTV_PENDING();
}

MeshComponent::~MeshComponent()
{
    KTV_PENDING();
}

int MeshComponent::getId() const
{
    return KTV_PENDING();
}

vtkSmartPointer<vtkPolyData> MeshComponent::getOutput()
{
    return KTV_PENDING();
}

vtkAlgorithmOutput* MeshComponent::getOutputPort()
{
    return KTV_PENDING();
}

} // namespace brandel
