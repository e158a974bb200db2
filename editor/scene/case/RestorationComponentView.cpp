#include "editor/scene/case/RestorationComponentView.h"

#include "services/Pending.h"

namespace brandel
{

RestorationComponentView::RestorationComponentView(Component* component, const std::string& name)
    : ActorComponentView(component, name)
{
    KTV_PENDING();
}

RestorationComponentView::~RestorationComponentView() = default;

void RestorationComponentView::update()
{
    KTV_PENDING();
}

void RestorationComponentView::setVisible(bool)
{
    KTV_PENDING();
}

void RestorationComponentView::updateGeometry()
{
    KTV_PENDING();
}

vtkProp* RestorationComponentView::getProp()
{
    return KTV_PENDING();
}

void RestorationComponentView::setColor(double, double, double, double)
{
    KTV_PENDING();
}

Color RestorationComponentView::getColor()
{
    return KTV_PENDING();
}

void RestorationComponentView::setOpacity(double)
{
    KTV_PENDING();
}

double RestorationComponentView::getOpacity()
{
    return KTV_PENDING();
}

} // namespace brandel
