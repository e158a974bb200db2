#pragma once
// Two profile lines of an abutment model with their clearance allowance.

#include "geometry/vocabulary/Line.h"

namespace KTV
{

// A plain value read by clearanceAt: each line an origin and a direction; allowance in mm.
struct TwoLineProfile
{
    Line lines[2];
    double allowance = 0.0;
};

} // namespace KTV
