#include "editor/scene/crown/MarginHeightComponentView.h"

#include "services/Pending.h"

namespace brandel
{

MarginHeightComponentView::MarginHeightComponentView(Component* component, const std::string& name)
    : ActorComponentView(component, name)
{
    KTV_PENDING();
}

MarginHeightComponentView::~MarginHeightComponentView()
{
    KTV_PENDING();
}

void MarginHeightComponentView::updateGeometry()
{
    KTV_PENDING();
}

void MarginHeightComponentView::setVisible(bool)
{
    KTV_PENDING();
}

void MarginHeightComponentView::updateMarkers()
{
    KTV_PENDING();
}

} // namespace brandel
