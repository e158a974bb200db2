#include "editor/scene/crown/CrownConnectorComponentView.h"

#include "services/Pending.h"

namespace brandel
{

CrownConnectorComponentView::CrownConnectorComponentView(Component* component, const std::string& name,
                                                         CombinedArchComponentView* combinedArchView)
    : ActorComponentView(component, name), m_combinedArchView(combinedArchView)
{
    KTV_PENDING();
}

CrownConnectorComponentView::~CrownConnectorComponentView()
{
    KTV_PENDING();
}

void CrownConnectorComponentView::update()
{
    KTV_PENDING();
}

void CrownConnectorComponentView::updateGeometry()
{
    KTV_PENDING();
}

} // namespace brandel
