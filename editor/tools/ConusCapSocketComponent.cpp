#include "editor/tools/ConusCapSocketComponent.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <vtkPolyData.h>
#include <vtkPolyDataNormals.h>
#include <vtkTransform.h>
#include <vtkTransformPolyDataFilter.h>

namespace brandel
{

std::map<std::string, vtkSmartPointer<vtkPolyData>> ConusCapSocketComponent::s_templates;

ConusCapSocketComponent::ConusCapSocketComponent(const std::string& name, const CaseId& caseId,
                                                 int toothNumber, Component* parent, Component* owner)
    : ToolComponent{name, caseId, toothNumber, parent, owner},
      m_logger{std::make_shared<KTV::Logger>("morvane.zpr.components.ConusCapSocketComponent")}
{
    KTV_PENDING();
}

ConusCapSocketComponent::~ConusCapSocketComponent() = default;

int ConusCapSocketComponent::getId() const
{
    return KTV_PENDING();
}

bool ConusCapSocketComponent::isA(int) const
{
    return KTV_PENDING();
}

void ConusCapSocketComponent::buildGeometry()
{
    KTV_PENDING();
}

void ConusCapSocketComponent::exportConusStructureFiles()
{
    KTV_PENDING();
}

void ConusCapSocketComponent::loadConusStructureTemplates()
{
    KTV_PENDING();
}

void ConusCapSocketComponent::combineConusStructureFiles(int, std::vector<int>)
{
    KTV_PENDING();
}

} // namespace brandel
