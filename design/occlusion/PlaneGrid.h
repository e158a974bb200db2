#pragma once
// A square grid of cells over a plane: point histograms for the arch direction and the lowest
// points per cell for the tip sampling. A frame's x axis is the depth axis, its y and z axes
// index the cells.

#include "geometry/vocabulary/CoordinateFrame.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <vector>

namespace KTV
{

class CObj3D;
class ToothSite;

class PlaneGrid
{
public:
    PlaneGrid();
    ~PlaneGrid();

    // Stores them, allocates the cells, then clear.
    void init(const Point3& centre, double size, unsigned cellCount);
    // init with 10 cells; origin = centre; builds the in-plane axes u and v.
    void initFromNormal(const Point3& centre, const Vector3& normal, double size);
    // Every count 0, every cell point (0, 0, 0).
    void clear();
    // False outside the grid's circle.
    bool cellOf(const Point3& point, const CoordinateFrame& frame, int& i, int& j) const;
    double countVariance(double totalCount) const;
    double histogramVariance(const CoordinateFrame& frame, const std::vector<Point3>& points);
    // Every cell point becomes frame origin + 2540000 times the frame's x axis.
    void fillSentinel(const CoordinateFrame& frame);
    void keepLowest(const Point3& point, const CoordinateFrame& frame);
    std::vector<Point3> sampleLowest(const std::vector<Point3>& points, const CoordinateFrame& frame);

    const Point3& getOrigin() const { return m_origin; }
    const Vector3& getNormal() const { return m_normal; }
    const Vector3& getU() const { return m_u; }
    const Vector3& getV() const { return m_v; }

private:
    Point3 m_centre;
    unsigned m_cellCount = 0;
    double m_size = 0.0;
    std::vector<std::vector<double>> m_counts;
    std::vector<std::vector<Point3>> m_cellPoints;
    Point3 m_origin;
    double m_originSize = 0.0;
    Vector3 m_normal;
    Vector3 m_u;
    Vector3 m_v;
};

// Origin = grid origin; x = cos(angle) u + sin(angle) v; y = cos(angle) v - sin(angle) u; z = normal.
CoordinateFrame rotatedGridFrame(const PlaneGrid& grid, double angle);
CoordinateFrame findArchDirection(const Point3& centre, const Vector3& direction, double radius,
                                  const std::vector<Point3>& points);
CoordinateFrame getArchAxisFrame(const CObj3D& cast, const ToothSite& site, double scaleX);
void getTipGridPoints(const CObj3D& cast, const Vector3& direction, const Vector3& archAxis,
                      const Point3& origin, std::vector<Point3>& out);

} // namespace KTV
