#include "editor/tools/CrownGhostMorphPointComponent.h"

#include "services/Pending.h"

namespace brandel
{

CrownGhostMorphPointComponent::CrownGhostMorphPointComponent(const std::string& name, const CaseId& caseId,
                                                             int toothNumber, Component* parent)
    : ToolComponent(name, caseId, toothNumber, parent, nullptr)
{
}

CrownGhostMorphPointComponent::~CrownGhostMorphPointComponent() = default;

int CrownGhostMorphPointComponent::getId() const
{
    return KTV_PENDING();
}

} // namespace brandel
