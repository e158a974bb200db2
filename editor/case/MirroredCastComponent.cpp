#include "editor/case/MirroredCastComponent.h"

#include "editor/case/CastComponent.h"
#include "geometry/vocabulary/Line.h"
#include "services/Pending.h"

#include <vtkPolyData.h>

namespace brandel
{

MirroredCastComponent::MirroredCastComponent(Component* parent, CastComponent* cast)
    : Component(parent, cast->getName() + "_mirror", parent ? parent->getCaseId() : cast->getCaseId(), 0),
      m_cast(cast), m_workingPlane(0, 0, 0, 0), m_appliedPlane(0, 0, 0, 0)
{
}

MirroredCastComponent::~MirroredCastComponent() = default;

int MirroredCastComponent::getId() const
{
    return KTV_PENDING();
}

void MirroredCastComponent::updateTransform()
{
    KTV_PENDING();
}

vtkSmartPointer<vtkPolyData> MirroredCastComponent::getOutput()
{
    return KTV_PENDING();
}

bool MirroredCastComponent::isUpper() const
{
    return KTV_PENDING();
}

void MirroredCastComponent::updateMirrorPlane(bool)
{
    KTV_PENDING();
}

void MirroredCastComponent::setEnabled(bool)
{
    KTV_PENDING();
}

void MirroredCastComponent::setMirrorPlane(const KTV::Plane4&, const KTV::Point3&)
{
    KTV_PENDING();
}

KTV::Line MirroredCastComponent::getMirrorAxis()
{
    return KTV_PENDING();
}

} // namespace brandel
