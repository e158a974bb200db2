#pragma once
// The five path-of-insertion values of a tooth (two centre offsets, two tilt angles in
// degrees with 90 neutral, the hex rotation in degrees), carried from a component to the
// code that derives an insertion axis from them.

#include "geometry/transforms/Transformer.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

namespace KTV
{

struct PoiParameters
{
    PoiParameters(double a_, double b_, double theta_, double phi_, double alpha_)
        : a(a_), b(b_), theta(theta_), phi(phi_), alpha(alpha_)
    {
    }

    // The insertion direction (the transform's -y axis) and origin, turned by 270 degrees
    // about x, which maps (x, y, z) to (x, z, -y); rotation receives that fixed turn.
    void computeAxis(Vector3& axis, Transformer& rotation, Point3* origin) const;

    double a;     // first centre offset (facial-lingual)
    double b;     // second centre offset (mesial-distal)
    double theta; // facial-lingual angle
    double phi;   // mesial-distal angle
    double alpha; // hex rotation
};

} // namespace KTV
