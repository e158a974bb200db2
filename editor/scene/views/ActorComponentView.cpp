#include "editor/scene/views/ActorComponentView.h"

#include "services/Pending.h"

namespace brandel
{

ActorComponentView::ActorComponentView(Component* component, const std::string& name)
    : ComponentView(component, name)
{
    KTV_PENDING();
}

ActorComponentView::~ActorComponentView()
{
    KTV_PENDING();
}

void ActorComponentView::update()
{
    KTV_PENDING();
}

void ActorComponentView::updateColor()
{
    KTV_PENDING();
}

void ActorComponentView::updateTransform()
{
    KTV_PENDING();
}

void ActorComponentView::updateGeometry()
{
    KTV_PENDING();
}

void ActorComponentView::updateColorMap()
{
    KTV_PENDING();
}

vtkProp* ActorComponentView::getProp()
{
    return KTV_PENDING();
}

void ActorComponentView::setColor(const Color&)
{
    KTV_PENDING();
}

void ActorComponentView::setColor(double, double, double, double)
{
    KTV_PENDING();
}

void ActorComponentView::setLineWidth(double)
{
    KTV_PENDING();
}

double ActorComponentView::getLineWidth()
{
    return KTV_PENDING();
}

Color ActorComponentView::getColor()
{
    return KTV_PENDING();
}

void ActorComponentView::setOpacity(double)
{
    KTV_PENDING();
}

double ActorComponentView::getOpacity()
{
    return KTV_PENDING();
}

void ActorComponentView::setHighlight(bool)
{
    KTV_PENDING();
}

bool ActorComponentView::isInSelection()
{
    return KTV_PENDING();
}

bool ActorComponentView::isInContextSelection()
{
    return KTV_PENDING();
}

bool ActorComponentView::isInFocus()
{
    return KTV_PENDING();
}

void ActorComponentView::setPickable(bool, bool)
{
    KTV_PENDING();
}

bool ActorComponentView::isPickable() const
{
    return KTV_PENDING();
}

Color ActorComponentView::getColorByKey(const std::string&) const
{
    return KTV_PENDING();
}

void ActorComponentView::setColorByKey(const std::string&, const Color&)
{
    KTV_PENDING();
}

void ActorComponentView::setColorMap(const ColorMap&)
{
    KTV_PENDING();
}

void ActorComponentView::setActorColor(double, double, double)
{
    KTV_PENDING();
}

} // namespace brandel
