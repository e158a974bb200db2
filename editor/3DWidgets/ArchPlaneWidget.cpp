#include "editor/3DWidgets/ArchPlaneWidget.h"

#include "editor/case/ArchComponent.h"
#include "services/Pending.h"

namespace brandel
{

ArchPlaneWidget::ArchPlaneWidget(ArchComponent* arch, const std::string& viewName)
    : HandleWidget(arch, viewName), m_arch(arch)
{
    KTV_PENDING();
}

ArchPlaneWidget::~ArchPlaneWidget()
{
    KTV_PENDING();
}

void ArchPlaneWidget::update()
{
    KTV_PENDING();
}

void ArchPlaneWidget::updateInput()
{
    KTV_PENDING();
}

void ArchPlaneWidget::applyValue(double)
{
    KTV_PENDING();
}

void ArchPlaneWidget::getHandlePosition(double*)
{
    KTV_PENDING();
}

void ArchPlaneWidget::computeValues(const double*, int, int, int&, std::vector<int>&, std::vector<double>&)
{
    KTV_PENDING();
}

void ArchPlaneWidget::getLineEnds(double*, double*)
{
    KTV_PENDING();
}

void ArchPlaneWidget::getLocalHandlePosition(double*)
{
    KTV_PENDING();
}

vtkPolyData* ArchPlaneWidget::getCustomHandleData()
{
    return KTV_PENDING();
}

void ArchPlaneWidget::buildCustomHandle()
{
    KTV_PENDING();
}

void ArchPlaneWidget::defineHandles()
{
    KTV_PENDING();
}

} // namespace brandel
