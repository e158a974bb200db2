#include "editor/scene/abutment/ImplantConnectorCompView.h"

#include "services/Pending.h"

namespace brandel
{

ImplantConnectorCompView::ImplantConnectorCompView(Component* component, const std::string& name)
    : ActorComponentView(component, name)
{
    KTV_PENDING();
}

ImplantConnectorCompView::~ImplantConnectorCompView()
{
    KTV_PENDING();
}

void ImplantConnectorCompView::update()
{
    KTV_PENDING();
}

void ImplantConnectorCompView::onNotifyEvent(const std::string&, const boost::any&)
{
    KTV_PENDING();
}

bool ImplantConnectorCompView::isShowLabels()
{
    return KTV_PENDING();
}

bool ImplantConnectorCompView::isSwitchModel()
{
    return KTV_PENDING();
}

} // namespace brandel
