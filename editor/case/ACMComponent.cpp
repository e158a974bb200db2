#include "editor/case/ACMComponent.h"

#include "services/Logger.h"
#include "services/Pending.h"

namespace brandel
{

ACMComponent::ACMComponent(Component* parent, const std::string& name, KTV::LSMCrown* crownModel)
    : Component{parent, name, CaseId{}, 0},
      m_crownModel{crownModel}, m_logger{std::make_shared<KTV::Logger>("morvane.zpr.components.acmcomponent")}
{
    KTV_PENDING();
}

ACMComponent::~ACMComponent() = default;

int ACMComponent::getId() const
{
    return KTV_PENDING();
}

void ACMComponent::handleEvent(KTV::Command&)
{
    KTV_PENDING();
}

vtkSmartPointer<vtkPolyData> ACMComponent::getOutput()
{
    return KTV_PENDING();
}

void ACMComponent::dbselect()
{
    KTV_PENDING();
}

void ACMComponent::dbinsert()
{
    KTV_PENDING();
}

void ACMComponent::dbupdate()
{
    KTV_PENDING();
}

} // namespace brandel
