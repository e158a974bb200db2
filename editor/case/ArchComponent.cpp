#include "editor/case/ArchComponent.h"

#include "editor/TypeIds.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"
#include "services/Logger.h"
#include "services/Pending.h"

namespace brandel
{

ArchComponent::ArchComponent(Component* parent, int archId, const CaseId& caseId, int)
    : ZPRComponent{archId == 108 ? "LowerArch" : "UpperArch", caseId, 0, parent},
      m_logger{std::make_shared<KTV::Logger>("morvane.zpr.components.archcomponent")}
{
    KTV_PENDING();
}

ArchComponent::~ArchComponent()
{
    KTV_PENDING();
}

int ArchComponent::getId() const
{
    return KTV_PENDING();
}

void ArchComponent::handleEvent(KTV::Command&)
{
    KTV_PENDING();
}

vtkSmartPointer<vtkPolyData> ArchComponent::getOutput()
{
    return KTV_PENDING();
}

void ArchComponent::dbinsert()
{
    KTV_PENDING();
}

void ArchComponent::dbupdate()
{
    KTV_PENDING();
}

bool ArchComponent::isA(int typeId) const
{
    return typeId == KTV::TypeIds::ArchComponent;
}

int ArchComponent::getTypeId() const
{
    return KTV::TypeIds::ArchComponent;
}

void ArchComponent::dbselect()
{
    KTV_PENDING();
}

void ArchComponent::notifySolver()
{
    KTV_PENDING();
}

ACMComponent* ArchComponent::getCrownComponent(int)
{
    return KTV_PENDING();
}

std::vector<ACMComponent*> ArchComponent::getCrownComponents()
{
    return KTV_PENDING();
}

CrownConnectorComponent* ArchComponent::getConnectorComponent(const KTV::CrownConnector*)
{
    return KTV_PENDING();
}

void ArchComponent::updateChildren()
{
    KTV_PENDING();
}

KTV::Point3 ArchComponent::getCentralPoint()
{
    return KTV_PENDING();
}

void ArchComponent::computeArchFrame(KTV::Vector3&, KTV::Vector3&, KTV::Vector3&, KTV::Point3&, bool)
{
    KTV_PENDING();
}

} // namespace brandel
