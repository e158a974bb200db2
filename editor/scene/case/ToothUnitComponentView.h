#pragma once
// The view of a tooth unit: a grouping node that draws nothing.

#include "editor/scene/views/ActorComponentView.h"

namespace KTV
{
class ToothUnitComp;
} // namespace KTV

namespace brandel
{

class ToothUnitComponentView : public ActorComponentView
{
public:
    ToothUnitComponentView(Component* component, const std::string& name);
    ~ToothUnitComponentView() override;

    using ActorComponentView::setColor;
    void update() override;
    void setVisible(bool visible) override;
    // Always false.
    bool isVisible() override;
    // Null: never picked.
    vtkProp* getProp() override;
    void setColor(double red, double green, double blue, double alpha) override;
    // Black, opacity 0, named "Color".
    Color getColor() override;
    void setOpacity(double opacity) override;
    // Always 1.
    double getOpacity() override;

private:
    KTV::ToothUnitComp* m_unit = nullptr;
};

} // namespace brandel
