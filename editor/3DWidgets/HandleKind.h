#pragma once
// The geometries of a handle widget's marker.

namespace brandel
{

// Stored in the widget as its kind; the marker of SphereLine and CubeLine sits at the end of a guide
// line, Line is the guide line alone, Custom and Special are built by the subclass.
enum HandleKind
{
    Sphere = 0,
    Cube = 1,
    Cone = 2,
    SphereLine = 3,
    CubeLine = 4,
    Line = 5,
    Custom = 6,
    Special = 7
};

} // namespace brandel
