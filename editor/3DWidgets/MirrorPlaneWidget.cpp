#include "editor/3DWidgets/MirrorPlaneWidget.h"

#include "editor/case/MirroredCastComponent.h"
#include "services/Pending.h"

namespace brandel
{

MirrorPlaneWidget::MirrorPlaneWidget(MirroredCastComponent* mirroredCast, const std::string& viewName)
    : HandleWidget(mirroredCast, viewName), m_mirroredCast(mirroredCast)
{
    KTV_PENDING();
}

MirrorPlaneWidget::~MirrorPlaneWidget()
{
    KTV_PENDING();
}

void MirrorPlaneWidget::update()
{
    KTV_PENDING();
}

void MirrorPlaneWidget::updateColor()
{
    KTV_PENDING();
}

void MirrorPlaneWidget::applyValue(double)
{
    KTV_PENDING();
}

void MirrorPlaneWidget::getHandlePosition(double*)
{
    KTV_PENDING();
}

void MirrorPlaneWidget::computeValues(const double*, int, int, int&, std::vector<int>&, std::vector<double>&)
{
    KTV_PENDING();
}

vtkPolyData* MirrorPlaneWidget::getCustomHandleData()
{
    return KTV_PENDING();
}

void MirrorPlaneWidget::getLineEnds(double*, double*) {}

void MirrorPlaneWidget::getLocalHandlePosition(double*) {}

bool MirrorPlaneWidget::solveDuringDrag()
{
    return false;
}

void MirrorPlaneWidget::defineHandles() {}

} // namespace brandel
