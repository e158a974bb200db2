#pragma once
// The screw head of a tooth.

#include "editor/scene/views/ActorComponentView.h"

class vtkPolyDataMapper;

namespace brandel
{

class ScrewHeadComponent;

class ScrewHeadComponentView : public ActorComponentView
{
public:
    ScrewHeadComponentView(Component* component, const std::string& name);
    ~ScrewHeadComponentView() override;

    // The component's output becomes the mapper's input.
    void updateGeometry() override;

private:
    ScrewHeadComponent* m_component = nullptr;
    vtkPolyDataMapper* m_mapper = nullptr;
};

} // namespace brandel
