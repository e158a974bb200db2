#include "editor/3DWidgets/measure/MeasureTool.h"

#include "services/Pending.h"

namespace brandel
{

MeasureTool::MeasureTool(QWidget* view, vtkRenderer* renderer) : m_view(view), m_renderer(renderer)
{
    KTV_PENDING();
}

MeasureTool::~MeasureTool() = default;

void MeasureTool::endMeasurement()
{
    KTV_PENDING();
}

void MeasureTool::resetPoints()
{
    KTV_PENDING();
}

void MeasureTool::cancelMeasurement()
{
    KTV_PENDING();
}

void MeasureTool::readSettings()
{
    KTV_PENDING();
}

void MeasureTool::postDistance(double)
{
    KTV_PENDING();
}

int MeasureTool::pickPoint(const QPoint&)
{
    return KTV_PENDING();
}

void MeasureTool::setMeasureMode(int)
{
    KTV_PENDING();
}

void MeasureTool::fineTune()
{
    KTV_PENDING();
}

int MeasureTool::createLineEntity()
{
    return KTV_PENDING();
}

int MeasureTool::createLine2Entity()
{
    return KTV_PENDING();
}

int MeasureTool::createDistanceEntity()
{
    return KTV_PENDING();
}

void MeasureTool::pickWorldPoint(const QPoint&, KTV::Point3&, QPoint&)
{
    KTV_PENDING();
}

double MeasureTool::distance() const
{
    return KTV_PENDING();
}

} // namespace brandel
