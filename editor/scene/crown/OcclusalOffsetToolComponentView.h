#pragma once
// An occlusal offset line; colour and width by the component's kind.

#include "editor/scene/views/ActorComponentView.h"

class vtkPolyDataMapper;

namespace brandel
{

class OcclusalOffsetToolComponent;

class OcclusalOffsetToolComponentView : public ActorComponentView
{
public:
    OcclusalOffsetToolComponentView(Component* component, const std::string& name);
    ~OcclusalOffsetToolComponentView() override;

    // The component's output becomes the mapper's input.
    void updateGeometry() override;

private:
    OcclusalOffsetToolComponent* m_component = nullptr;
    vtkPolyDataMapper* m_mapper = nullptr;
};

} // namespace brandel
