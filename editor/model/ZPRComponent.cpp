/*
 * Gives domain components their default behaviour: a stored surface and transform, and an event
 * handler that turns select and save commands into calls of virtual record hooks. The hooks do
 * nothing here, so a subclass overrides just those it needs. On a select the record is loaded
 * before the geometry is updated, so updateGeometry can rely on the loaded values.
 */
#include "editor/model/ZPRComponent.h"

#include "editor/bus/Command.h"
#include "editor/bus/TypeIds.h"
#include "geometry/vtk/VtkConversions.h"

#include <vtkPolyData.h>

namespace brandel
{

ZPRComponent::ZPRComponent(const std::string& name, const CaseId& caseId, int toothNumber, Component* parent)
    : Component(parent, name, caseId, toothNumber)
{
}

ZPRComponent::~ZPRComponent() = default;

std::size_t ZPRComponent::outputByteSize(std::unordered_set<const void*>& counted) const
{
    return KTV::polyDataByteSize(m_output, counted);
}

void ZPRComponent::handleEvent(KTV::Command& command)
{
    if (command.isA(KTV::TypeIds::SelectRecCmd))
    {
        dbselect(command);
        updateGeometry();
    }
    else if (command.isA(KTV::TypeIds::SaveRecCmd))
    {
        // A save is passed on as an update; dbinsert is not called from this handler.
        dbupdate();
    }
}

vtkSmartPointer<vtkPolyData> ZPRComponent::getOutput()
{
    return m_output;
}

void ZPRComponent::dbselect(KTV::Command&) {}

ZPRComponent* ZPRComponent::findByNumber(int)
{
    return nullptr;
}

bool ZPRComponent::isA(int typeId) const
{
    return typeId == KTV::TypeIds::ZPRComponent;
}

void ZPRComponent::deleteChild(Component* child)
{
    delete child;
}

void ZPRComponent::addChild(Component* child)
{
    if (child)
        Component::addChild(child);
}

void ZPRComponent::setXForm(KTV::XForm xform)
{
    m_xform = xform;
}

void ZPRComponent::setOutput(vtkSmartPointer<vtkPolyData> output)
{
    m_output = output;
}

} // namespace brandel
