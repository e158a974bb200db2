#pragma once

#include "kvtmath3d/Range.h"
#include "kvtmath3d/kvtmath3d_export.h"

#include <functional>

namespace kvt {
namespace RootFinding {

// Most false-position steps RegulaFalsi takes, and most halvings it adds after them.
constexpr int mg_regula_falsi_maximum_iterations = 1000;
constexpr int mg_bisection_maximum_iterations = 200;

// A zero of i_function on the closed interval i_range by plain false position: the end that
// stays keeps its value, and the search stops as soon as |f(x)| <= i_tolerance, returning x.
// A zero at an end of the interval is found there.
//
// Throws std::invalid_argument, in this order, when i_tolerance <= 0, when the range is empty
// (min > max) and when f(min) * f(max) > 0; an empty function object throws
// std::bad_function_call; exceptions of the function pass through.
//
// Returns a quiet NaN when a function value is NaN. When no step comes within the tolerance
// (a function that jumps across zero, or a tolerance below what f can attain near its zero),
// the search does not run forever: it ends once false position no longer changes the bracket,
// or after mg_regula_falsi_maximum_iterations steps it halves the bracket (at most
// mg_bisection_maximum_iterations times) until it cannot shrink further. It then returns the end
// of the final bracket with the smaller |f| (the lower end on a tie): where f crosses zero, to
// the precision of the bracket.
KVTMATH3D_EXPORT double RegulaFalsi(const std::function<double(double)>& i_function,
                                    const Range<double>& i_range, double i_tolerance);

} // namespace RootFinding
} // namespace kvt
