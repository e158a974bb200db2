#pragma once
// One screw of the screw catalogue.

namespace KTV
{

// Head and chamfer dimensions in millimetres, chamfer angle in degrees; a plain value.
struct ScrewData
{
    int screwId = -1;
    double headDia = 2.0;
    double headHeight = 2.0;
    double chamferHeight = 0.0;
    double chamferAngle = 0.0;
};

} // namespace KTV
