/*
 * Searches a bracket for a zero of a scalar function, given end values that do not share a sign.
 * Argument checks come first, then false-position steps, then halving if the steps ran out while
 * the bracket was still moving. Both loops share a, b, fa and fb and replace one end at a time, so
 * the sign change stays between the ends.
 */
#include "kvtmath3d/RootFinding.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace kvt {
namespace RootFinding {

double RegulaFalsi(const std::function<double(double)>& i_function, const Range<double>& i_range,
                   double i_tolerance) {
  if (i_tolerance <= 0.0) {
    throw std::invalid_argument("[RootFinding] Cannot find a root with tolerance <= 0.0.");
  }
  if (i_range.GetMin() > i_range.GetMax()) {
    throw std::invalid_argument("[RootFinding] Empty range given.");
  }
  double a = i_range.GetMin();
  double b = i_range.GetMax();
  double fa = i_function(a);
  double fb = i_function(b);
  if (fa * fb > 0.0) {
    throw std::invalid_argument(
        "[RootFinding] The function does not cross zero on the starting search interval.");
  }

  bool is_stuck = false;
  for (int iteration = 0; iteration < mg_regula_falsi_maximum_iterations && !is_stuck; ++iteration) {
    // With f(a) = -1 and f(b) = 3, t = 1/4. An infinite fa would make -fa / (fb - fa) NaN; the
    // other form gives t = 1 for a finite fb, so x = b.
    const double t = std::isinf(fa) ? 1.0 - fb / (fb - fa) : -fa / (fb - fa);
    const double x = (1.0 - t) * a + t * b;
    const double fx = i_function(x);
    const double previous_a = a;
    const double previous_b = b;
    if (fa * fx <= 0.0) {
      b = x;
      fb = fx;
    } else if (fb * fx <= 0.0) {
      a = x;
      fa = fx;
    } else {
      // NaN products fail both comparisons and end here.
      return std::numeric_limits<double>::quiet_NaN();
    }
    if (std::abs(fx) <= i_tolerance) {
      return x;
    }
    // The same bracket gives the same step again: false position cannot get any closer.
    is_stuck = a == previous_a && b == previous_b;
  }

  // Out of steps with a bracket that still shrinks: halve it until it cannot shrink further.
  for (int iteration = 0; !is_stuck && iteration < mg_bisection_maximum_iterations; ++iteration) {
    const double x = a + 0.5 * (b - a);
    // The midpoint rounds onto an end once no double lies between a and b.
    if (x == a || x == b) {
      break;
    }
    const double fx = i_function(x);
    if (std::isnan(fx)) {
      return std::numeric_limits<double>::quiet_NaN();
    }
    if (std::abs(fx) <= i_tolerance) {
      return x;
    }
    if (fa * fx <= 0.0) {
      b = x;
      fb = fx;
    } else {
      a = x;
      fa = fx;
    }
  }
  return std::abs(fb) < std::abs(fa) ? b : a;
}

} // namespace RootFinding
} // namespace kvt
