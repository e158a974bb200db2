#include "editor/case/VAEnvelopeComponent.h"

#include "services/Pending.h"

#include <vtkPolyData.h>

namespace brandel
{

VAEnvelopeComponent::VAEnvelopeComponent(const std::string& name, const CaseId& caseId, Component* parent)
    : ZPRComponent(name, caseId, 0, parent), m_output(vtkSmartPointer<vtkPolyData>::New())
{
}

VAEnvelopeComponent::~VAEnvelopeComponent() = default;

int VAEnvelopeComponent::getId() const
{
    return -1;
}

void VAEnvelopeComponent::handleEvent(KTV::Command&)
{
    KTV_PENDING();
}

vtkSmartPointer<vtkPolyData> VAEnvelopeComponent::getOutput()
{
    return KTV_PENDING();
}

void VAEnvelopeComponent::buildGeometry()
{
    KTV_PENDING();
}

void VAEnvelopeComponent::updateEnvelope()
{
    KTV_PENDING();
}

} // namespace brandel
