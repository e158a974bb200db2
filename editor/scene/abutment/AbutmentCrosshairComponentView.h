#pragma once
// The abutment's crosshair lines.

#include "editor/scene/views/ActorComponentView.h"

class vtkPolyDataMapper;

namespace brandel
{

class AbutmentCrosshairComponent;

class AbutmentCrosshairComponentView : public ActorComponentView
{
public:
    AbutmentCrosshairComponentView(Component* component, const std::string& name);
    ~AbutmentCrosshairComponentView() override;

    // The component's output becomes the mapper's input.
    void updateGeometry() override;

private:
    AbutmentCrosshairComponent* m_component = nullptr;
    vtkPolyDataMapper* m_mapper = nullptr;
};

} // namespace brandel
