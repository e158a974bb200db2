/*
 * Turns the part's tilt into a direction-dependent cone angle limit. The constructor reduces the
 * tilt angles and hex rotation to one axis vector, and angle() measures how far that axis leans
 * towards a horizontal direction, then caps the sum with the added allowance.
 */
#include "design/constraints/crown/margin/ConeAngleLimit.h"

#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/Transformer.h"

#include <algorithm>
#include <cmath>

namespace KTV
{

ConeAngleLimit::ConeAngleLimit(double angleFl, double angleMd, double hexRotation, double maximum,
                               double added)
    : m_maximum(maximum), m_added(added)
{
    Transformer poi;
    makePoiTransformRotated(0.0, 0.0, angleFl, angleMd, hexRotation, poi);
    // The rotation part applied to (0, -1, 0): minus the second column.
    m_axis = Vector3(-poi.get(0, 1), -poi.get(1, 1), -poi.get(2, 1));
}

double ConeAngleLimit::angle(const Vector3& d) const
{
    const Vector3 vertical(0.0, -1.0, 0.0);
    Vector3 side(d.x, 0.0, d.z);
    double axisAngle = 0.0;
    const double sideLength = side.length();
    if (sideLength > 1e-12)
    {
        side = Vector3(side.x / sideLength, 0.0, side.z / sideLength);
        double along = m_axis.dot(vertical);
        double towards = m_axis.dot(side);
        // An axis and its opposite describe the same line. Flipping both components together keeps
        // the line and makes along non-negative, so atan2 stays between -90 and 90 degrees.
        if (along < 0.0)
        {
            along = -along;
            towards = -towards;
        }
        axisAngle = std::atan2(towards, along) * 180.0 / 3.14159265358979323846;
    }
    // With maximum 45 and added 30, an axis leaning 20 degrees towards d gives min(45, 50) = 45;
    // leaning 20 degrees away gives min(45, 10) = 10.
    return std::min(m_maximum, axisAngle + m_added);
}

} // namespace KTV
