/*
 * Holds a tooth's four corner points in the order given and averages them coordinate by
 * coordinate; a default-built object has four origin points, so its centroid is the origin.
 */
#include "design/arch/ToothCorners.h"

namespace KTV
{

ToothCorners::ToothCorners(const Point3& corner0, const Point3& corner1, const Point3& corner2,
                           const Point3& corner3)
    : m_corners{corner0, corner1, corner2, corner3}
{
}

Point3 ToothCorners::getCentroid() const
{
    return Point3((m_corners[0].x + m_corners[1].x + m_corners[2].x + m_corners[3].x) / 4.0,
                  (m_corners[0].y + m_corners[1].y + m_corners[2].y + m_corners[3].y) / 4.0,
                  (m_corners[0].z + m_corners[1].z + m_corners[2].z + m_corners[3].z) / 4.0);
}

} // namespace KTV
