#include "editor/scene/views/ArrowComponentView.h"

#include "services/Pending.h"

namespace brandel
{

ArrowComponentView::ArrowComponentView(Component* component, const std::string& name,
                                       const std::string& viewDirectionName)
    : ActorComponentView(component, name), m_viewDirectionName(viewDirectionName)
{
    KTV_PENDING();
}

ArrowComponentView::~ArrowComponentView() = default;

void ArrowComponentView::update()
{
    KTV_PENDING();
}

} // namespace brandel
