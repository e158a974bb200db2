#include "editor/case/CombinedArchComponent.h"

#include "editor/TypeIds.h"
#include "geometry/vocabulary/Point3.h"
#include "services/Pending.h"

#include <boost/thread/mutex.hpp>

namespace brandel
{

CombinedArchComponent::CombinedArchComponent(Component* parent, const CaseId& caseId, int mode)
    : ZPRComponent{"Arch", caseId, 0, parent}, m_ready{mode == 0}, m_lock{std::make_unique<boost::mutex>()}
{
    KTV_PENDING();
}

CombinedArchComponent::~CombinedArchComponent()
{
    KTV_PENDING();
}

int CombinedArchComponent::getId() const
{
    return KTV_PENDING();
}

void CombinedArchComponent::handleEvent(KTV::Command&)
{
    KTV_PENDING();
}

void CombinedArchComponent::handleUndoEvent(KTV::Command&)
{
    KTV_PENDING();
}

vtkSmartPointer<vtkPolyData> CombinedArchComponent::getOutput()
{
    return KTV_PENDING();
}

void CombinedArchComponent::dbinsert()
{
    KTV_PENDING();
}

void CombinedArchComponent::dbupdate()
{
    KTV_PENDING();
}

void CombinedArchComponent::revalidate()
{
    KTV_PENDING();
}

bool CombinedArchComponent::isA(int typeId) const
{
    return typeId == KTV::TypeIds::CombinedArchComponent;
}

int CombinedArchComponent::getTypeId() const
{
    return KTV::TypeIds::CombinedArchComponent;
}

void CombinedArchComponent::dbselect()
{
    KTV_PENDING();
}

void CombinedArchComponent::notifySolver()
{
    KTV_PENDING();
}

KTV::XForm CombinedArchComponent::getUpperArchTransform()
{
    return KTV_PENDING();
}

KTV::XForm CombinedArchComponent::getLowerArchTransform()
{
    return KTV_PENDING();
}

ACMComponent* CombinedArchComponent::getCrownComponent(int)
{
    return KTV_PENDING();
}

void CombinedArchComponent::getCrownPoint(KTV::Point3&, int, int)
{
    KTV_PENDING();
}

void CombinedArchComponent::setArchTransforms(const KTV::XForm&, const KTV::XForm&)
{
    KTV_PENDING();
}

void CombinedArchComponent::updateArches()
{
    KTV_PENDING();
}

void CombinedArchComponent::setCrownOptionA(char)
{
    KTV_PENDING();
}

void CombinedArchComponent::setCrownOptionB(int)
{
    KTV_PENDING();
}

void CombinedArchComponent::recomputeFrame()
{
    KTV_PENDING();
}

void CombinedArchComponent::syncArchXForms()
{
    KTV_PENDING();
}

void CombinedArchComponent::updateCrowns()
{
    KTV_PENDING();
}

void CombinedArchComponent::applyArchCommand(const KTV::UpdateExpressionArchCmd&)
{
    KTV_PENDING();
}

} // namespace brandel
