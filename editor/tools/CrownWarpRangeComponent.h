#pragma once
// The warp range marker of a crown.

#include "editor/model/ToolComponent.h"

#include <string>

namespace brandel
{

// No owner and no fields of its own; the empty surface of the tool component.
class CrownWarpRangeComponent : public ToolComponent
{
public:
    CrownWarpRangeComponent(const std::string& name, const CaseId& caseId, int toothNumber,
                            Component* parent);
    ~CrownWarpRangeComponent() override;

    // The tooth number.
    int getId() const override;
};

} // namespace brandel
