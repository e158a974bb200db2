#pragma once
// Display geometry of an inspection: per item a segment, points, a closed outline or a measured
// grid, in the abutment's unit frame, and the ten display colours.

#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/PointMatrix.h"

#include <cstdint>
#include <map>
#include <vector>

namespace KTV
{

class InspectionToolComp;

class InspectionTool
{
public:
    // Owner null, all maps empty, the ten colours.
    InspectionTool();
    virtual ~InspectionTool();
    // Copies the four maps and the owner.
    virtual void assign(const InspectionTool& other);
    // A new tool assigned from this one; the caller owns it.
    virtual InspectionTool* clone() const;
    // 9247.
    virtual int typeId() const;

    // The four maps become empty.
    void clear();
    // The item's segment becomes exactly these two points.
    void setSegment(int item, const Point3& first, const Point3& second);
    void setPoints(int item, const std::vector<Point3>& points);
    void setPolygon(int item, const std::vector<Point3>& points);
    void setGrid(int item, const PointMatrix& grid);

    InspectionToolComp* getOwner() const { return m_owner; }
    void setOwner(InspectionToolComp* owner) { m_owner = owner; }
    const std::map<std::int32_t, std::vector<Point3>>& getSegments() const { return m_segments; }
    const std::map<std::int32_t, std::vector<Point3>>& getPoints() const { return m_points; }
    const std::map<std::int32_t, std::vector<Point3>>& getPolygons() const { return m_polygons; }
    const std::map<std::int32_t, PointMatrix>& getGrids() const { return m_grids; }
    // Colour n (0 to 9) as red, green, blue on a 0 to 255 scale.
    const float* getColor(int n) const { return m_colors[n]; }

private:
    InspectionToolComp* m_owner = nullptr; // not owned
    std::map<std::int32_t, std::vector<Point3>> m_segments;
    std::map<std::int32_t, std::vector<Point3>> m_points;
    std::map<std::int32_t, std::vector<Point3>> m_polygons;
    std::map<std::int32_t, PointMatrix> m_grids;
    float m_colors[10][3] = {{243, 54, 43},   {54, 243, 43},   {54, 243, 243},  {243, 243, 54},
                             {148, 172, 148}, {172, 148, 148}, {148, 172, 172}, {172, 172, 148},
                             {243, 194, 183}, {194, 243, 183}};
};

} // namespace KTV
