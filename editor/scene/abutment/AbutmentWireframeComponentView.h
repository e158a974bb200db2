#pragma once
// The abutment's wireframe lines.

#include "editor/scene/views/ActorComponentView.h"

class vtkPolyDataMapper;

namespace brandel
{

class AbutmentWireframeComponent;

class AbutmentWireframeComponentView : public ActorComponentView
{
public:
    AbutmentWireframeComponentView(Component* component, const std::string& name);
    ~AbutmentWireframeComponentView() override;

    // The component's output becomes the mapper's input.
    void updateGeometry() override;

private:
    AbutmentWireframeComponent* m_component = nullptr;
    vtkPolyDataMapper* m_mapper = nullptr;
};

} // namespace brandel
