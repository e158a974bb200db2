#include "editor/scene/abutment/ImplantCylinderView.h"

#include "services/Pending.h"

namespace brandel
{

ImplantCylinderView::ImplantCylinderView(Component* component, const std::string& name)
    : ActorComponentView(component, name)
{
    KTV_PENDING();
}

ImplantCylinderView::~ImplantCylinderView()
{
    KTV_PENDING();
}

void ImplantCylinderView::update()
{
    KTV_PENDING();
}

void ImplantCylinderView::onNotifyEvent(const std::string&, const boost::any&)
{
    KTV_PENDING();
}

bool ImplantCylinderView::isShowLabels()
{
    return KTV_PENDING();
}

bool ImplantCylinderView::isSwitchModel()
{
    return KTV_PENDING();
}

} // namespace brandel
