#pragma once
// The crown blank; the component builds its geometry before each refresh.

#include "editor/scene/views/ActorComponentView.h"

class vtkPolyDataMapper;

namespace brandel
{

class CrownBlankComponent;

class CrownBlankComponentView : public ActorComponentView
{
public:
    CrownBlankComponentView(Component* component, const std::string& name);
    ~CrownBlankComponentView() override;

    // The component's output becomes the mapper's input.
    void updateGeometry() override;

private:
    CrownBlankComponent* m_component = nullptr;
    vtkPolyDataMapper* m_mapper = nullptr;
};

} // namespace brandel
