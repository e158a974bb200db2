#include "editor/3DWidgets/measure/CMMTool.h"

#include "geometry/vocabulary/LineSegment.h"
#include "services/Pending.h"

namespace brandel
{

CMMTool::CMMTool(std::string receiverName, QWidget* view, vtkRenderer* renderer)
    : MeasureTool(view, renderer), m_receiverName(std::move(receiverName))
{
    KTV_PENDING();
}

CMMTool::~CMMTool()
{
    KTV_PENDING();
}

void CMMTool::endMeasurement()
{
    KTV_PENDING();
}

void CMMTool::cancelMeasurement()
{
    KTV_PENDING();
}

void CMMTool::postDistance(double)
{
    KTV_PENDING();
}

int CMMTool::pickPoint(const QPoint&)
{
    return KTV_PENDING();
}

void CMMTool::fineTune()
{
    KTV_PENDING();
}

int CMMTool::createDistanceEntity()
{
    return KTV_PENDING();
}

void CMMTool::setMeasureMode(int, int)
{
    KTV_PENDING();
}

void CMMTool::clearWidgets()
{
    KTV_PENDING();
}

std::string CMMTool::labelFormat() const
{
    return KTV_PENDING();
}

void CMMTool::postMessage(const std::string&)
{
    KTV_PENDING();
}

void CMMTool::setWidgetPoint(int, int, const KTV::Point3&)
{
    KTV_PENDING();
}

void CMMTool::addPointEntries()
{
    KTV_PENDING();
}

int CMMTool::placePlaneControl(CmmPlaneControl*, double)
{
    return KTV_PENDING();
}

void CMMTool::handleEvent(const std::string&, const boost::any&)
{
    KTV_PENDING();
}

void CMMTool::checkMouseEvent(QMouseEvent*)
{
    KTV_PENDING();
}

void CMMTool::checkKeyEvent(QKeyEvent*)
{
    KTV_PENDING();
}

void CMMTool::setDistance2D()
{
    KTV_PENDING();
}

void CMMTool::setDistance3D()
{
    KTV_PENDING();
}

void CMMTool::changeClipSide()
{
    KTV_PENDING();
}

void CMMTool::changePlaneBound()
{
    KTV_PENDING();
}

void CMMTool::hideClipPlane()
{
    KTV_PENDING();
}

void CMMTool::updateTextScaleUp()
{
    KTV_PENDING();
}

void CMMTool::updateTextScaleDown()
{
    KTV_PENDING();
}

void CMMTool::checkNodeChanged(KTV::LineSegment&, int)
{
    KTV_PENDING();
}

void CMMTool::finishTool()
{
    KTV_PENDING();
}

} // namespace brandel
