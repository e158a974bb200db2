#pragma once
// Counterbore of a crown's screw channel: radius, depth of the counterbore floor and minimum wall
// thickness (mm).

namespace KTV
{

// Owned by a cemented crown; its solid and both screw access models point at it.
class CounterBore
{
public:
    virtual ~CounterBore();

    double radius = 1.0;
    double height = 1.0;
    double minimumWallThickness = 0.0;
};

} // namespace KTV
