#include "kvtmath3d/LinearInterpolate.h"

#include <stdexcept>

namespace kvt {

double LinearInterpolate(double i_abscissa_first, double i_abscissa_second, double i_ordinate_first,
                         double i_ordinate_second, double i_x) {
  if (i_abscissa_first == i_abscissa_second) {
    throw std::invalid_argument("i_abscissa_first cannot be equal to i_abscissa_second!");
  }
  const double t = (i_x - i_abscissa_first) / (i_abscissa_second - i_abscissa_first);
  return (1.0 - t) * i_ordinate_first + t * i_ordinate_second;
}

} // namespace kvt
