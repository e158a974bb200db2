#pragma once

#include "kvtmath3d/kvtmath3d_export.h"

namespace kvt {

// The ordinate at i_x of the line through (i_abscissa_first, i_ordinate_first) and
// (i_abscissa_second, i_ordinate_second); extrapolates outside the two abscissae. Throws
// std::invalid_argument when the abscissae are equal.
KVTMATH3D_EXPORT double LinearInterpolate(double i_abscissa_first, double i_abscissa_second,
                                          double i_ordinate_first, double i_ordinate_second, double i_x);

} // namespace kvt
