#include "editor/scene/views/AxisComponentView.h"

#include "services/Pending.h"

namespace brandel
{

AxisComponentView::AxisComponentView(Component* component, const std::string& name)
    : ActorComponentView(component, name)
{
    KTV_PENDING();
}

AxisComponentView::~AxisComponentView() = default;

void AxisComponentView::update()
{
    KTV_PENDING();
}

void AxisComponentView::setColor(double, double, double, double)
{
    KTV_PENDING();
}

Color AxisComponentView::getColor()
{
    return KTV_PENDING();
}

} // namespace brandel
