/*
 * Rebuilds auxiliary geometry on demand: getOutput runs the virtual buildGeometry before it reads
 * the stored surface, which the constructor sets to an empty one so that it starts out non-null.
 */
#include "editor/model/ToolComponent.h"

#include <vtkPolyData.h>

namespace brandel
{

ToolComponent::ToolComponent(const std::string& name, const CaseId& caseId, int toothNumber,
                             Component* parent, Component* owner)
    : ZPRComponent(name, caseId, toothNumber, parent), m_owner(owner)
{
    setOutput(vtkSmartPointer<vtkPolyData>::New());
}

ToolComponent::~ToolComponent() = default;

vtkSmartPointer<vtkPolyData> ToolComponent::getOutput()
{
    buildGeometry();
    return ZPRComponent::getOutput();
}

} // namespace brandel
