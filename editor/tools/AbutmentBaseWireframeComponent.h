#pragma once
// The wireframe of an abutment's base.

#include "data/records/AbutmentParameters.h"
#include "editor/model/ToolComponent.h"

#include <string>

namespace brandel
{

class AbutmentBaseWireframeComponent : public ToolComponent
{
public:
    AbutmentBaseWireframeComponent(const std::string& name, const CaseId& caseId, int toothNumber,
                                   Component* parent, Component* owner);
    ~AbutmentBaseWireframeComponent() override;

    // -1.
    int getId() const override;
    void updateTransform() override;
    void buildGeometry() override;

private:
    // Not read by the drawing.
    KTV::AbutmentParameters m_parameters;
};

} // namespace brandel
