#pragma once
// The points of a closed margin line sorted into one-degree bins of their direction around the
// line's centre, for nearest-point queries in the same direction.

#include "geometry/vocabulary/Point3.h"

#include <array>
#include <vector>

namespace KTV
{

// Angles are measured in the x-z plane around the centroid of the points (its y set to 0): 0
// degrees along +x, 90 along +z; bin k holds the directions that round to k degrees. Empty bins
// get one point interpolated on the loop where a 100-unit ray from the centre crosses it
// (crossings farther away are not found). Built once by the statistical crown model; read only.
class MarginPointAngleBins
{
public:
    // points: the margin line as a closed loop, in loop order (any count, also none).
    explicit MarginPointAngleBins(const std::vector<Point3>& points);
    virtual ~MarginPointAngleBins();

    // 0 to 359; angles from 359.5 degrees up belong to bin 0.
    unsigned int getBinIndex(const Point3& point) const;
    // The point of the point's bin nearest to it in 3D (the first of equally near ones); (0, 0, 0)
    // for an empty bin.
    Point3 getClosestPoint(const Point3& point) const;

    const std::vector<Point3>& getBin(unsigned int index) const { return m_bins.at(index); }
    const Point3& getCentre() const { return m_centre; }

private:
    std::array<std::vector<Point3>, 360> m_bins;
    Point3 m_centre;
};

} // namespace KTV
