#include "editor/scene/crown/OcclusalOffsetToolComponentView.h"

#include "services/Pending.h"

namespace brandel
{

OcclusalOffsetToolComponentView::OcclusalOffsetToolComponentView(Component* component,
                                                                 const std::string& name)
    : ActorComponentView(component, name)
{
    KTV_PENDING();
}

OcclusalOffsetToolComponentView::~OcclusalOffsetToolComponentView() = default;

void OcclusalOffsetToolComponentView::updateGeometry()
{
    KTV_PENDING();
}

} // namespace brandel
