#pragma once
// The abutment base's wireframe lines.

#include "editor/scene/views/ActorComponentView.h"

class vtkPolyDataMapper;

namespace brandel
{

class AbutmentBaseWireframeComponent;

class AbutmentBaseWireframeComponentView : public ActorComponentView
{
public:
    AbutmentBaseWireframeComponentView(Component* component, const std::string& name);
    ~AbutmentBaseWireframeComponentView() override;

    // The component's output becomes the mapper's input.
    void updateGeometry() override;

private:
    AbutmentBaseWireframeComponent* m_component = nullptr;
    vtkPolyDataMapper* m_mapper = nullptr;
};

} // namespace brandel
