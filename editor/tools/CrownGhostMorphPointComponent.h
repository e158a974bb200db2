#pragma once
// The ghost morph point marker of a crown.

#include "editor/model/ToolComponent.h"

#include <string>

namespace brandel
{

// No owner and no fields of its own; the empty surface of the tool component.
class CrownGhostMorphPointComponent : public ToolComponent
{
public:
    CrownGhostMorphPointComponent(const std::string& name, const CaseId& caseId, int toothNumber,
                                  Component* parent);
    ~CrownGhostMorphPointComponent() override;

    // The tooth number.
    int getId() const override;
};

} // namespace brandel
