#pragma once
// The emergence-profile wireframe of a crown on a prefabricated base.

#include "editor/scene/views/ActorComponentView.h"

class vtkPolyDataMapper;

namespace brandel
{

class DovrenEPSWireframeComponent;

class DovrenEPSWireframeComponentView : public ActorComponentView
{
public:
    DovrenEPSWireframeComponentView(Component* component, const std::string& name);
    ~DovrenEPSWireframeComponentView() override;

    // The component's output becomes the mapper's input.
    void updateGeometry() override;

private:
    DovrenEPSWireframeComponent* m_component = nullptr;
    vtkPolyDataMapper* m_mapper = nullptr;
};

} // namespace brandel
