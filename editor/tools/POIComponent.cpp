#include "editor/tools/POIComponent.h"

#include <vtkPolyData.h>

namespace brandel
{

POIComponent::POIComponent(const std::string& name, const CaseId& caseId, int toothNumber, Component* parent)
    : ToolComponent{name, caseId, toothNumber, parent, nullptr}
{
    // The path-of-insertion view draws its own geometry.
    setOutput(nullptr);
}

POIComponent::~POIComponent() = default;

int POIComponent::getId() const
{
    return -1;
}

} // namespace brandel
