#include "editor/3DWidgets/ArchCurveWidget.h"

#include "editor/case/ArchComponent.h"
#include "geometry/nurbs/ApproximatedCurve.h"
#include "services/Pending.h"

namespace brandel
{

ArchCurveWidget::ArchCurveWidget(ArchComponent* arch, const std::string& viewName, int, int)
    : HandleWidget(arch, viewName), m_arch(arch)
{
    KTV_PENDING();
}

ArchCurveWidget::~ArchCurveWidget()
{
    KTV_PENDING();
}

void ArchCurveWidget::update()
{
    KTV_PENDING();
}

bool ArchCurveWidget::isVisible()
{
    return KTV_PENDING();
}

void ArchCurveWidget::updateInput()
{
    KTV_PENDING();
}

void ArchCurveWidget::applyValue(double)
{
    KTV_PENDING();
}

void ArchCurveWidget::getHandlePosition(double*)
{
    KTV_PENDING();
}

void ArchCurveWidget::computeValues(const double*, int, int, int&, std::vector<int>&, std::vector<double>&)
{
    KTV_PENDING();
}

void ArchCurveWidget::getLineEnds(double*, double*)
{
    KTV_PENDING();
}

void ArchCurveWidget::getLocalHandlePosition(double*)
{
    KTV_PENDING();
}

vtkPolyData* ArchCurveWidget::getCustomHandleData()
{
    return KTV_PENDING();
}

void ArchCurveWidget::buildCustomHandle()
{
    KTV_PENDING();
}

void ArchCurveWidget::defineHandles()
{
    KTV_PENDING();
}

} // namespace brandel
