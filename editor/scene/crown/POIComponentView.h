#pragma once
// The path-of-insertion view: shows and hides the tooth's path-of-insertion handle.

#include "editor/scene/views/CompositeActorComponentView.h"

namespace brandel
{

class POIComponent;

class POIComponentView : public CompositeActorComponentView
{
public:
    POIComponentView(Component* component, const std::string& name);
    ~POIComponentView() override;

    // The one member name "Abutment.POI".
    void createPipeline() override;

private:
    POIComponent* m_component = nullptr;
};

} // namespace brandel
