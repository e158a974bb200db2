#include "editor/scene/crown/CrownWarpRangeComponentView.h"

#include "services/Pending.h"

namespace brandel
{

CrownWarpRangeComponentView::CrownWarpRangeComponentView(Component* component, const std::string& name)
    : ActorComponentView(component, name)
{
    KTV_PENDING();
}

CrownWarpRangeComponentView::~CrownWarpRangeComponentView()
{
    KTV_PENDING();
}

void CrownWarpRangeComponentView::update()
{
    KTV_PENDING();
}

void CrownWarpRangeComponentView::createPipeline()
{
    KTV_PENDING();
}

} // namespace brandel
