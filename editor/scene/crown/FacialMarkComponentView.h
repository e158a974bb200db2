#pragma once
// The facial mark of a tooth.

#include "editor/scene/views/ActorComponentView.h"

class vtkPolyDataMapper;

namespace brandel
{

class FacialMarkComponent;

class FacialMarkComponentView : public ActorComponentView
{
public:
    FacialMarkComponentView(Component* component, const std::string& name);
    ~FacialMarkComponentView() override;

    // The component's output becomes the mapper's input.
    void updateGeometry() override;

private:
    FacialMarkComponent* m_component = nullptr;
    vtkPolyDataMapper* m_mapper = nullptr;
};

} // namespace brandel
