#pragma once
// The four corner points of a tooth taken from the arch shape.

#include "geometry/vocabulary/Point3.h"

namespace KTV
{

class ToothCorners
{
public:
    ToothCorners() = default;
    ToothCorners(const Point3& corner0, const Point3& corner1, const Point3& corner2, const Point3& corner3);

    Point3 getCorner0() const { return m_corners[0]; }
    Point3 getCorner1() const { return m_corners[1]; }
    Point3 getCorner2() const { return m_corners[2]; }
    Point3 getCorner3() const { return m_corners[3]; }
    // The mean of the four corners.
    Point3 getCentroid() const;

private:
    Point3 m_corners[4] = {{0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}};
};

} // namespace KTV
