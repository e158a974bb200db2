#include "editor/3DWidgets/CrownHandleWidget.h"

#include "services/Pending.h"

namespace brandel
{

CrownHandleWidget::CrownHandleWidget(Component* component, const std::string& viewName)
    : HandleWidget(component, viewName)
{
    KTV_PENDING();
}

CrownHandleWidget::~CrownHandleWidget() = default;

void CrownHandleWidget::update()
{
    KTV_PENDING();
}

void CrownHandleWidget::setVisible(bool)
{
    KTV_PENDING();
}

void CrownHandleWidget::applyValue(double)
{
    KTV_PENDING();
}

void CrownHandleWidget::getHandlePosition(double*)
{
    KTV_PENDING();
}

void CrownHandleWidget::computeValues(const double*, int, int, int&, std::vector<int>&, std::vector<double>&)
{
    KTV_PENDING();
}

void CrownHandleWidget::getLineEnds(double*, double*)
{
    KTV_PENDING();
}

void CrownHandleWidget::getLocalHandlePosition(double*)
{
    KTV_PENDING();
}

void CrownHandleWidget::buildSpecialHandle()
{
    KTV_PENDING();
}

void CrownHandleWidget::defineHandles()
{
    KTV_PENDING();
}

void CrownHandleWidget::computeAnatomicalValues(const double*, int, int, int&, std::vector<int>&,
                                                std::vector<double>&)
{
    KTV_PENDING();
}

void CrownHandleWidget::computeParametricValues(const double*, int, int, int&, std::vector<int>&,
                                                std::vector<double>&)
{
    KTV_PENDING();
}

} // namespace brandel
