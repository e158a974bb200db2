#pragma once
// The axes of the case root; the top of the main scene's view tree.

#include "editor/scene/views/ActorComponentView.h"

class vtkAxes;
class vtkPolyDataMapper;

namespace brandel
{

class AxisComponentView : public ActorComponentView
{
public:
    AxisComponentView(Component* component, const std::string& name);
    ~AxisComponentView() override;

    using ActorComponentView::setColor;
    void update() override;
    void setColor(double red, double green, double blue, double alpha) override;
    // Black.
    Color getColor() override;

private:
    vtkPolyDataMapper* m_mapper = nullptr;
    vtkAxes* m_axes = nullptr;
};

} // namespace brandel
