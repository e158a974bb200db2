#include "editor/scene/views/ClipComponentView.h"

#include "services/Pending.h"

namespace brandel
{

ClipComponentView::ClipComponentView(Component* component, const std::string& name)
    : ActorComponentView(component, name)
{
    KTV_PENDING();
}

ClipComponentView::~ClipComponentView()
{
    KTV_PENDING();
}

void ClipComponentView::setClipSource(vtkMapper*)
{
    KTV_PENDING();
}

void ClipComponentView::setClipping(bool, const KTV::Point3&, const KTV::Vector3&)
{
    KTV_PENDING();
}

void ClipComponentView::restoreSource()
{
    KTV_PENDING();
}

} // namespace brandel
