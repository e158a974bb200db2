#pragma once
// The wire curves of an abutment's emergence profile shape.

#include "editor/model/ToolComponent.h"

#include <string>

namespace brandel
{

// No fields of its own.
class DovrenEPSWireframeComponent : public ToolComponent
{
public:
    DovrenEPSWireframeComponent(const std::string& name, const CaseId& caseId, int toothNumber,
                                Component* parent, Component* owner);
    ~DovrenEPSWireframeComponent() override;

    // -1.
    int getId() const override;
    void buildGeometry() override;
};

} // namespace brandel
