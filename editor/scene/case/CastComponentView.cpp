#include "editor/scene/case/CastComponentView.h"

#include "services/Pending.h"

namespace brandel
{

CastComponentView::CastComponentView(Component* component, const std::string& name)
    : ClipComponentView(component, name)
{
    KTV_PENDING();
}

CastComponentView::~CastComponentView()
{
    KTV_PENDING();
}

void CastComponentView::updateColorMap()
{
    KTV_PENDING();
}

void CastComponentView::applyOcclusalColorTable()
{
    KTV_PENDING();
}

void CastComponentView::applyArticulatorColorTable(bool)
{
    KTV_PENDING();
}

void CastComponentView::updateOcclusalMap()
{
    KTV_PENDING();
}

void CastComponentView::updateArticulatorMap()
{
    KTV_PENDING();
}

} // namespace brandel
