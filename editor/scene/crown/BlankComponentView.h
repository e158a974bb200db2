#pragma once
// The milling blank of a tooth.

#include "editor/scene/views/ActorComponentView.h"

class vtkPolyDataMapper;

namespace brandel
{

class BlankComponent;

class BlankComponentView : public ActorComponentView
{
public:
    BlankComponentView(Component* component, const std::string& name);
    ~BlankComponentView() override;

    // The component's output becomes the mapper's input.
    void updateGeometry() override;

private:
    BlankComponent* m_component = nullptr;
    vtkPolyDataMapper* m_mapper = nullptr;
};

} // namespace brandel
