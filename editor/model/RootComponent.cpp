/*
 * Stands at the top of a component tree with no geometry of its own, so each output request gets a
 * fresh empty surface rather than null.
 */
#include "editor/model/RootComponent.h"

#include <vtkPolyData.h>

namespace brandel
{

RootComponent::RootComponent(Component* parent, const std::string& name, const CaseId& caseId,
                             int toothNumber)
    : Component(parent, name, caseId, toothNumber)
{
}

int RootComponent::getId() const
{
    return getToothNumber();
}

vtkSmartPointer<vtkPolyData> RootComponent::getOutput()
{
    return vtkSmartPointer<vtkPolyData>::New();
}

} // namespace brandel
