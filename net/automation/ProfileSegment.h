#pragma once
// One point of an implant profile.

namespace KTV
{

// x along the implant axis, y the distance from it, r the signed bulge radius of the arc ending
// here (0 for a straight edge); indices 0, 1, 2.
class ProfileSegment
{
public:
    ProfileSegment();

    // Throws std::invalid_argument "ProfileSegment has only 3 coordinates" for another index.
    double& operator[](int index);

    double x = 0.0;
    double y = 0.0;
    double r = 0.0;
};

} // namespace KTV
