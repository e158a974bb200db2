#include "editor/3DWidgets/ArchHandleWidget.h"

#include "editor/scene/case/CombinedArchComponentView.h"
#include "services/Pending.h"

namespace brandel
{

ArchHandleWidget::ArchHandleWidget(CombinedArchComponentView* archView, const std::string& viewName)
    : HandleWidget(archView ? archView->getComponent() : nullptr, viewName)
{
    KTV_PENDING();
}

ArchHandleWidget::~ArchHandleWidget() = default;

void ArchHandleWidget::update()
{
    KTV_PENDING();
}

void ArchHandleWidget::getWorldMatrix(vtkMatrix4x4*)
{
    KTV_PENDING();
}

void ArchHandleWidget::setVisible(bool)
{
    KTV_PENDING();
}

void ArchHandleWidget::applyValue(double)
{
    KTV_PENDING();
}

void ArchHandleWidget::getHandlePosition(double*)
{
    KTV_PENDING();
}

void ArchHandleWidget::computeValues(const double*, int, int, int&, std::vector<int>&, std::vector<double>&)
{
    KTV_PENDING();
}

void ArchHandleWidget::getLineEnds(double*, double*)
{
    KTV_PENDING();
}

void ArchHandleWidget::getLocalHandlePosition(double*)
{
    KTV_PENDING();
}

void ArchHandleWidget::defineHandles()
{
    KTV_PENDING();
}

} // namespace brandel
