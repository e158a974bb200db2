#include "editor/tools/ConusCapComponent.h"

#include "services/Pending.h"

namespace brandel
{

ConusCapComponent::ConusCapComponent(const std::string& name, const CaseId& caseId, int toothNumber,
                                     Component* parent, Component* owner, double offset)
    : ToolComponent(name, caseId, toothNumber, parent, owner), m_offset(offset)
{
}

ConusCapComponent::~ConusCapComponent() = default;

int ConusCapComponent::getId() const
{
    return KTV_PENDING();
}

void ConusCapComponent::buildGeometry()
{
    KTV_PENDING();
}

} // namespace brandel
