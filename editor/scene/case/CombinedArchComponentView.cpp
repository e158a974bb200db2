#include "editor/scene/case/CombinedArchComponentView.h"

#include "services/Pending.h"

namespace brandel
{

CombinedArchComponentView::CombinedArchComponentView(Component* component)
    : ComponentView(component, "ArchView")
{
}

CombinedArchComponentView::~CombinedArchComponentView() = default;

void CombinedArchComponentView::update()
{
    KTV_PENDING();
}

void CombinedArchComponentView::setVisible(bool)
{
    KTV_PENDING();
}

bool CombinedArchComponentView::isVisible()
{
    return KTV_PENDING();
}

void CombinedArchComponentView::addToScene(SceneManager*)
{
    KTV_PENDING();
}

void CombinedArchComponentView::createCrownViews()
{
    KTV_PENDING();
}

const CombinedArchComponentView::DisplayFlags& CombinedArchComponentView::getDisplayFlags() const
{
    return KTV_PENDING().ref<CombinedArchComponentView::DisplayFlags>();
}

double CombinedArchComponentView::getUpperOpacity() const
{
    return KTV_PENDING();
}

double CombinedArchComponentView::getLowerOpacity() const
{
    return KTV_PENDING();
}

void CombinedArchComponentView::setUpperOpacity(double)
{
    KTV_PENDING();
}

void CombinedArchComponentView::setLowerOpacity(double)
{
    KTV_PENDING();
}

void CombinedArchComponentView::setOpacity(double)
{
    KTV_PENDING();
}

} // namespace brandel
