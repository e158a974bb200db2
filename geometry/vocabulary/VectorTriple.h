#pragma once
// Three 3-vectors as nine plain doubles (a, b and a reference r): triangle corners for the
// box overlap test, and the signed angle between two lines.

#include "geometry/vocabulary/Triplet.h"

namespace KTV
{

struct VectorTriple
{
    VectorTriple(const double* a_, const double* b_, const double* r_);
    VectorTriple(const Triplet& a_, const Triplet& b_, const Triplet& r_);

    // Angle in radians between the lines of a and b (at most pi/2; a is flipped in the
    // record when that gives the smaller angle), negative when r lies on the side of
    // -(a x b). Also written to *out when given.
    double signedLineAngle(double* out = nullptr);

    double a[3];
    double b[3];
    double r[3];
};

} // namespace KTV
