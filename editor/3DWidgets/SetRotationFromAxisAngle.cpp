/*
 * Writes an axis-angle rotation into the rotation part of a row-major matrix.
 */
#include "editor/3DWidgets/SetRotationFromAxisAngle.h"

#include <cmath>

namespace KTV
{

void setRotationFromAxisAngle(double matrix[16], const double axisAngle[4])
{
    double x = axisAngle[0], y = axisAngle[1], z = axisAngle[2];
    const double length = std::sqrt(x * x + y * y + z * z);
    // An axis without length is not divided. The result is then a rotation only for angle 0.
    if (length > 0.0)
    {
        x /= length;
        y /= length;
        z /= length;
    }
    // With axis z and a quarter turn, element 1 is -1 and element 4 is 1, so (1, 0, 0) goes to (0,
    // 1, 0).
    const double cs = std::cos(axisAngle[3]), sn = std::sin(axisAngle[3]), c1 = 1.0 - cs;
    matrix[0] = x * x * c1 + cs;
    matrix[1] = x * y * c1 - z * sn;
    matrix[2] = x * z * c1 + y * sn;
    matrix[4] = x * y * c1 + z * sn;
    matrix[5] = y * y * c1 + cs;
    matrix[6] = y * z * c1 - x * sn;
    matrix[8] = x * z * c1 - y * sn;
    matrix[9] = y * z * c1 + x * sn;
    matrix[10] = z * z * c1 + cs;
}

} // namespace KTV
