/*
 * Places an ownerless marker under a tooth; its id is the tooth number, which a ghost morph point
 * marker of the same tooth also returns.
 */
#include "editor/tools/CrownWarpRangeComponent.h"

namespace brandel
{

CrownWarpRangeComponent::CrownWarpRangeComponent(const std::string& name, const CaseId& caseId,
                                                 int toothNumber, Component* parent)
    : ToolComponent(name, caseId, toothNumber, parent, nullptr)
{
}

CrownWarpRangeComponent::~CrownWarpRangeComponent() = default;

int CrownWarpRangeComponent::getId() const
{
    return getToothNumber();
}

} // namespace brandel
