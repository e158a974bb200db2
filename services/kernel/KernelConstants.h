#pragma once
// Constant transforms shared by several layers, each made on first use.

#include "geometry/transforms/Matrix.h"
#include "geometry/transforms/XForm.h"

namespace KTV
{

// The reflection that negates x: rotation axes (-1, 0, 0), (0, 1, 0), (0, 0, 1), no
// translation, unit scale. Shows a cast mirrored.
const XForm& mirrorTransform();

// The 4 x 4 identity matrix of doubles.
const Matrix<double>& identityTransform();

} // namespace KTV
