#pragma once
// The crown's crosshair lines.

#include "editor/scene/views/ActorComponentView.h"

class vtkPolyDataMapper;

namespace brandel
{

class CrownCrosshairComponent;

class CrownCrosshairComponentView : public ActorComponentView
{
public:
    CrownCrosshairComponentView(Component* component, const std::string& name);
    ~CrownCrosshairComponentView() override;

    // The component's output becomes the mapper's input.
    void updateGeometry() override;

private:
    CrownCrosshairComponent* m_component = nullptr;
    vtkPolyDataMapper* m_mapper = nullptr;
};

} // namespace brandel
