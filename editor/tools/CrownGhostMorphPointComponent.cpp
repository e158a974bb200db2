/*
 * Places an ownerless marker under a tooth, passing null to the base as owner, and identifies it
 * by the tooth number instead of a fixed -1.
 */
#include "editor/tools/CrownGhostMorphPointComponent.h"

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
    return getToothNumber();
}

} // namespace brandel
