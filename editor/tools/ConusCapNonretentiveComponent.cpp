#include "editor/tools/ConusCapNonretentiveComponent.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <vtkPolyDataNormals.h>
#include <vtkTransform.h>
#include <vtkTransformPolyDataFilter.h>

namespace brandel
{

ConusCapNonretentiveComponent::ConusCapNonretentiveComponent(const std::string& name, const CaseId& caseId,
                                                             int toothNumber, Component* parent,
                                                             Component* owner)
    : ToolComponent{name, caseId, toothNumber, parent, owner},
      m_logger{std::make_shared<KTV::Logger>("morvane.zpr.components.ConusCapNonretentiveComponent")}
{
    KTV_PENDING();
}

ConusCapNonretentiveComponent::~ConusCapNonretentiveComponent() = default;

int ConusCapNonretentiveComponent::getId() const
{
    return KTV_PENDING();
}

void ConusCapNonretentiveComponent::buildGeometry()
{
    KTV_PENDING();
}

} // namespace brandel
