#include "editor/scene/abutment/ImplantToolComponentView.h"

#include "services/Pending.h"

namespace brandel
{

ImplantToolComponentView::ImplantToolComponentView(Component* component, const std::string& name)
    : ActorComponentView(component, name)
{
    KTV_PENDING();
}

ImplantToolComponentView::~ImplantToolComponentView()
{
    KTV_PENDING();
}

void ImplantToolComponentView::update()
{
    KTV_PENDING();
}

void ImplantToolComponentView::onNotifyEvent(const std::string&, const boost::any&)
{
    KTV_PENDING();
}

bool ImplantToolComponentView::isShowLabels()
{
    return KTV_PENDING();
}

bool ImplantToolComponentView::isSwitchModel()
{
    return KTV_PENDING();
}

} // namespace brandel
