#include "editor/case/VAFrameComponent.h"

#include "services/Pending.h"

#include <vtkAppendPolyData.h>
#include <vtkPolyData.h>

namespace brandel
{

VAFrameComponent::VAFrameComponent(const std::string& name, const CaseId& caseId, int toothNumber,
                                   void* articulatorContext, Component* parent,
                                   KTV::QuorvaneCaseComp* caseComponent, Component* upperCast,
                                   Component* lowerCast)
    : ZPRComponent(name, caseId, toothNumber, parent), m_upperCast(upperCast), m_lowerCast(lowerCast),
      m_caseComponent(caseComponent), m_articulatorContext(articulatorContext)
{
}

VAFrameComponent::~VAFrameComponent() = default;

int VAFrameComponent::getId() const
{
    return -1;
}

void VAFrameComponent::handleEvent(KTV::Command&)
{
    KTV_PENDING();
}

vtkSmartPointer<vtkPolyData> VAFrameComponent::getOutput()
{
    return KTV_PENDING();
}

void VAFrameComponent::buildGeometry()
{
    KTV_PENDING();
}

void VAFrameComponent::moveCast(int, bool)
{
    KTV_PENDING();
}

void VAFrameComponent::moveCasts(int, int)
{
    KTV_PENDING();
}

void VAFrameComponent::moveUL(int)
{
    KTV_PENDING();
}

void VAFrameComponent::moveULs(int, int)
{
    KTV_PENDING();
}

void VAFrameComponent::moveCondyle(double, double)
{
    KTV_PENDING();
}

int VAFrameComponent::getCurrentStep() const
{
    return KTV_PENDING();
}

} // namespace brandel
