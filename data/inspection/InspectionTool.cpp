#include "data/inspection/InspectionTool.h"

#include "services/Pending.h"

namespace KTV
{

InspectionTool::InspectionTool() = default;

InspectionTool::~InspectionTool() = default;

void InspectionTool::assign(const InspectionTool&)
{
    KTV_PENDING();
}

InspectionTool* InspectionTool::clone() const
{
    return KTV_PENDING();
}

int InspectionTool::typeId() const
{
    return KTV_PENDING();
}

void InspectionTool::clear()
{
    KTV_PENDING();
}

void InspectionTool::setSegment(int, const Point3&, const Point3&)
{
    KTV_PENDING();
}

void InspectionTool::setPoints(int, const std::vector<Point3>&)
{
    KTV_PENDING();
}

void InspectionTool::setPolygon(int, const std::vector<Point3>&)
{
    KTV_PENDING();
}

void InspectionTool::setGrid(int, const PointMatrix&)
{
    KTV_PENDING();
}

} // namespace KTV
