#pragma once
// Rodrigues' rotation into a row-major 4 x 4 matrix.

namespace KTV
{

// Normalises the axis (x, y, z of axisAngle) and writes the rotation about it by the angle (radians,
// the fourth value) into the upper-left 3 x 3 of the row-major matrix of 16 doubles; the other
// elements stay as they are.
void setRotationFromAxisAngle(double matrix[16], const double axisAngle[4]);

} // namespace KTV
