#include "editor/scene/case/MirroredCastComponentView.h"

#include "services/Pending.h"

namespace brandel
{

MirroredCastComponentView::MirroredCastComponentView(Component* component, const std::string& name)
    : CastComponentView(component, name)
{
    KTV_PENDING();
}

MirroredCastComponentView::~MirroredCastComponentView() = default;

void MirroredCastComponentView::update()
{
    KTV_PENDING();
}

void MirroredCastComponentView::createMirrorPlaneWidget()
{
    KTV_PENDING();
}

} // namespace brandel
