#pragma once
// A wireframe sphere of a tooth (margin-height markers).

#include "editor/scene/views/ActorComponentView.h"

class vtkPolyDataMapper;

namespace KTV
{
class SphereComp;
} // namespace KTV

namespace brandel
{

class SphereComponentView : public ActorComponentView
{
public:
    SphereComponentView(Component* component, const std::string& name);
    ~SphereComponentView() override;

    // The component's output becomes the mapper's input.
    void updateGeometry() override;

private:
    KTV::SphereComp* m_component = nullptr;
    vtkPolyDataMapper* m_mapper = nullptr;
};

} // namespace brandel
