#pragma once
// A point-of-interest marker of a tooth.

#include "editor/model/ToolComponent.h"

#include <string>

namespace brandel
{

// No fields of its own; the empty surface of the tool component.
class POIComponent : public ToolComponent
{
public:
    POIComponent(const std::string& name, const CaseId& caseId, int toothNumber, Component* parent);
    ~POIComponent() override;

    // -1.
    int getId() const override;
};

} // namespace brandel
