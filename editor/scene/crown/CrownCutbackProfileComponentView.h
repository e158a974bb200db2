#pragma once
// The crown's cut-back profile; the component builds its geometry before each refresh.

#include "editor/scene/views/ActorComponentView.h"

class vtkPolyDataMapper;

namespace brandel
{

class CrownCutbackProfileComponent;

class CrownCutbackProfileComponentView : public ActorComponentView
{
public:
    CrownCutbackProfileComponentView(Component* component, const std::string& name);
    ~CrownCutbackProfileComponentView() override;

    // The component's output becomes the mapper's input.
    void updateGeometry() override;

private:
    CrownCutbackProfileComponent* m_component = nullptr;
    vtkPolyDataMapper* m_mapper = nullptr;
};

} // namespace brandel
