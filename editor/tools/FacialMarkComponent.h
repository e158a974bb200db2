#pragma once
// The facial mark of an abutment core.

#include "editor/model/ToolComponent.h"

#include <string>

namespace brandel
{

// No fields of its own; rebuilt on every getOutput.
class FacialMarkComponent : public ToolComponent
{
public:
    FacialMarkComponent(const std::string& name, const CaseId& caseId, int toothNumber, Component* parent,
                        Component* owner);
    ~FacialMarkComponent() override;

    // -1.
    int getId() const override;
    // The facial mark between the abutment's core curves.
    void buildGeometry() override;
};

} // namespace brandel
