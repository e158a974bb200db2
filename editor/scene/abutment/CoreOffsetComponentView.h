#pragma once
// The lines of the abutment core's offset.

#include "editor/scene/views/ActorComponentView.h"

class vtkPolyDataMapper;

namespace brandel
{

class CoreOffsetComponent;

class CoreOffsetComponentView : public ActorComponentView
{
public:
    CoreOffsetComponentView(Component* component, const std::string& name);
    ~CoreOffsetComponentView() override;

    // The component's output becomes the mapper's input.
    void updateGeometry() override;

private:
    CoreOffsetComponent* m_component = nullptr;
    vtkPolyDataMapper* m_mapper = nullptr;
};

} // namespace brandel
