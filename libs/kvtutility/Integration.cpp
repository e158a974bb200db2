/*
 * Approximates integrals by summing trapezoids. The fixed-step version splits the interval and
 * hands both parts to the equidistant version.
 */
#include "kvtutility/Integration.h"

#include <cmath>
#include <stdexcept>

namespace kvt {

double IntegrateTrapezoidalRuleEquidistant(const std::function<double(double)>& i_function, double i_from,
                                           double i_to, unsigned i_nb_samples) {
  if (i_from == i_to)
    return 0.0;
  if (i_nb_samples < 2)
    throw std::invalid_argument("i_nb_samples should at least be 2 if i_from != i_to.");
  const double step = (i_to - i_from) / static_cast<double>(i_nb_samples - 1);
  // End samples count half and inner ones fully, since two trapezoids share each inner sample:
  // three samples over [0, 2] give f(0)/2 + f(1) + f(2)/2.
  double sum = i_function(i_from) * step * 0.5 + 0.0;
  for (unsigned k = 1; k + 1 < i_nb_samples; ++k)
    sum = i_function(i_from + static_cast<double>(k) * step) * step + sum;
  return i_function(i_to) * step * 0.5 + sum;
}

double IntegrateTrapezoidalRule(const std::function<double(double)>& i_function, double i_from, double i_to,
                                double i_sample_step) {
  if (i_sample_step <= 0.0)
    throw std::invalid_argument("i_sample_step cannot be <= 0.0.");
  // From 0 to 1 in steps of 0.3 there are 3 whole steps, and split lands at about 0.9.
  const auto whole_steps = static_cast<unsigned>(std::fabs((i_to - i_from) / i_sample_step));
  const double split = i_from + static_cast<double>(whole_steps) * i_sample_step;
  // Without a whole step, split equals i_from and the first call returns 0 before its check could
  // reject the single sample.
  return IntegrateTrapezoidalRuleEquidistant(i_function, i_from, split, whole_steps + 1) +
         IntegrateTrapezoidalRuleEquidistant(i_function, split, i_to, 2);
}

} // namespace kvt
