#pragma once
// Small helpers over the kernel's vector types.

#include "geometry/vocabulary/Triplet.h"
#include "geometry/vocabulary/Vector3.h"

#include <string>

namespace KTV
{

// The part of `vector` perpendicular to `direction`: vector - (d . vector) d with d the
// normalised direction. The length of the direction does not matter; a zero direction
// gives non-finite components.
Vector3 perpendicularComponent(Vector3 direction, Vector3 vector);

// "(x, y, z)" with 6 significant digits: (1.5, 2, 1.23457e+06).
std::string tripletText(const Triplet& t);

} // namespace KTV
