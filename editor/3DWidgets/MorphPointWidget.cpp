#include "editor/3DWidgets/MorphPointWidget.h"

#include "services/Pending.h"

namespace brandel
{

MorphPointWidget::MorphPointWidget(Component* component, const std::string& viewName)
    : CrownHandleWidget(component, viewName)
{
    KTV_PENDING();
}

MorphPointWidget::~MorphPointWidget() = default;

void MorphPointWidget::setVisible(bool)
{
    KTV_PENDING();
}

void MorphPointWidget::applyValue(double)
{
    KTV_PENDING();
}

void MorphPointWidget::getHandlePosition(double*)
{
    KTV_PENDING();
}

void MorphPointWidget::getLineEnds(double*, double*)
{
    KTV_PENDING();
}

void MorphPointWidget::getLocalHandlePosition(double*)
{
    KTV_PENDING();
}

vtkHandleWidget1* MorphPointWidget::createVtkWidget()
{
    return KTV_PENDING();
}

void MorphPointWidget::setEnabled(bool)
{
    KTV_PENDING();
}

} // namespace brandel
