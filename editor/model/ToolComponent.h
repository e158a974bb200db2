#pragma once
// Base of the auxiliary geometry components; their surface is rebuilt when asked for.

#include "editor/model/ZPRComponent.h"

namespace brandel
{

// Belongs to an owner component (not owned, may be null), e.g. the abutment a cap sits on.
class ToolComponent : public ZPRComponent
{
public:
    // Starts with an empty surface.
    ToolComponent(const std::string& name, const CaseId& caseId, int toothNumber, Component* parent,
                  Component* owner);
    ~ToolComponent() override;

    // buildGeometry, then the surface.
    vtkSmartPointer<vtkPolyData> getOutput() override;
    virtual void buildGeometry() {}
    virtual Component* getOwnerComponent() const { return m_owner; }

private:
    Component* m_owner;
};

} // namespace brandel
