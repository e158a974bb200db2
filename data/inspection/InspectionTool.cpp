/*
 * Stores the shapes to draw for each inspection item in four separate maps. A setter replaces the
 * item's earlier shape of that kind only, so one item can have several kinds until clear is
 * called.
 */
#include "data/inspection/InspectionTool.h"

namespace KTV
{

InspectionTool::InspectionTool() = default;

InspectionTool::~InspectionTool() = default;

// The copy points at the same owner; the colours are left out, as no method here changes them.
void InspectionTool::assign(const InspectionTool& other)
{
    if (this == &other)
        return;
    m_owner = other.m_owner;
    m_segments = other.m_segments;
    m_points = other.m_points;
    m_polygons = other.m_polygons;
    m_grids = other.m_grids;
}

InspectionTool* InspectionTool::clone() const
{
    auto* copy = new InspectionTool();
    copy->assign(*this);
    return copy;
}

int InspectionTool::typeId() const
{
    return 9247;
}

// Owner and colours stay.
void InspectionTool::clear()
{
    m_segments.clear();
    m_points.clear();
    m_polygons.clear();
    m_grids.clear();
}

void InspectionTool::setSegment(int item, const Point3& first, const Point3& second)
{
    m_segments[item] = {first, second};
}

void InspectionTool::setPoints(int item, const std::vector<Point3>& points)
{
    m_points[item] = points;
}

void InspectionTool::setPolygon(int item, const std::vector<Point3>& points)
{
    m_polygons[item] = points;
}

void InspectionTool::setGrid(int item, const PointMatrix& grid)
{
    m_grids[item] = grid;
}

} // namespace KTV
