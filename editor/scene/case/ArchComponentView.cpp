#include "editor/scene/case/ArchComponentView.h"

#include "services/Pending.h"

namespace brandel
{

ArchComponentView::ArchComponentView(Component* component, const std::string& name)
    : ComponentView(component, name)
{
    KTV_PENDING();
}

ArchComponentView::~ArchComponentView() = default;

void ArchComponentView::update()
{
    KTV_PENDING();
}

void ArchComponentView::setVisible(bool)
{
    KTV_PENDING();
}

void ArchComponentView::addConnectorViews(const std::string&)
{
    KTV_PENDING();
}

void ArchComponentView::addCrownViews(const std::string&, const std::map<int, int>*, const bool*)
{
    KTV_PENDING();
}

void ArchComponentView::setOpacity(double)
{
    KTV_PENDING();
}

} // namespace brandel
