#pragma once
// The margin-height tool's lines and its four sphere markers.

#include "editor/scene/views/ActorComponentView.h"
#include "services/Color.h"

#include <string>

class vtkPolyDataMapper;

namespace brandel
{

class MarginHeightComponent;

// Lines in "*MarginHeight*Color" and "*MarginHeight*LineWidth"; the highlighted marker in
// "*MarginHeightMarker*Color". The marker views are its children.
class MarginHeightComponentView : public ActorComponentView
{
public:
    MarginHeightComponentView(Component* component, const std::string& name);
    // Deletes the mapper.
    ~MarginHeightComponentView() override;

    // The component's output becomes the mapper's input, then updateMarkers.
    void updateGeometry() override;
    // Hiding also hides every marker view.
    void setVisible(bool visible) override;
    // Shows the marker views while the view is visible and the component's markers are; the
    // highlighted one takes the marker colour.
    void updateMarkers();

private:
    MarginHeightComponent* m_component = nullptr;
    vtkPolyDataMapper* m_mapper = nullptr;
    Color m_markerColor{0, 0, 0, 0, "Color"};
};

} // namespace brandel
