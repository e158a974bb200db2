#include "editor/scene/abutment/DovrenEPSWireframeComponentView.h"

#include "services/Pending.h"

namespace brandel
{

DovrenEPSWireframeComponentView::DovrenEPSWireframeComponentView(Component* component,
                                                                 const std::string& name)
    : ActorComponentView(component, name)
{
    KTV_PENDING();
}

DovrenEPSWireframeComponentView::~DovrenEPSWireframeComponentView() = default;

void DovrenEPSWireframeComponentView::updateGeometry()
{
    KTV_PENDING();
}

} // namespace brandel
