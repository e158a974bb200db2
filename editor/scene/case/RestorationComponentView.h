#pragma once
// The view of a restoration: groups its tooth units; draws nothing pickable. Only a suprastructure
// bridge case gives it geometry (the restoration's connector); a failed connector build is logged
// once and shows nothing.

#include "editor/scene/views/ActorComponentView.h"

class vtkPolyDataMapper;

namespace brandel
{

class RestorationComponentView : public ActorComponentView
{
public:
    RestorationComponentView(Component* component, const std::string& name);
    ~RestorationComponentView() override;

    using ActorComponentView::setColor;
    void update() override;
    void setVisible(bool visible) override;
    void updateGeometry() override;
    // Null: never picked.
    vtkProp* getProp() override;
    void setColor(double red, double green, double blue, double alpha) override;
    // Black.
    Color getColor() override;
    void setOpacity(double opacity) override;
    // Always 1.
    double getOpacity() override;

private:
    vtkPolyDataMapper* m_mapper = nullptr;
    bool m_suprastructureBridge = false;
    bool m_buildFailureLogged = false;
};

} // namespace brandel
