#pragma once
// Root of a component tree.

#include "editor/model/Component.h"

namespace brandel
{

class RootComponent : public Component
{
public:
    RootComponent(Component* parent, const std::string& name, const CaseId& caseId, int toothNumber);

    // The tooth number (0).
    int getId() const override;
    // A new, empty surface.
    vtkSmartPointer<vtkPolyData> getOutput() override;
};

} // namespace brandel
