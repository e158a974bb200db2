#pragma once
// Trapezoidal integration of a function of one variable.

#include "kvtutility/kvtutility_export.h"

#include <functional>

namespace kvt {

// Integral of i_function over [i_from, i_to] from i_nb_samples equidistant samples, the last one taken
// exactly at i_to. Returns 0 when i_from == i_to (before any check). Throws std::invalid_argument when
// i_nb_samples < 2 over a non-empty interval; an empty function throws std::bad_function_call at the
// first evaluation. The function is evaluated i_nb_samples times, in increasing order.
KVTUTILITY_EXPORT double IntegrateTrapezoidalRuleEquidistant(const std::function<double(double)>& i_function,
                                                             double i_from, double i_to,
                                                             unsigned i_nb_samples);

// Integral over [i_from, i_to] in whole steps of i_sample_step followed by one trapezoid over the
// remainder. Throws std::invalid_argument when i_sample_step <= 0.
KVTUTILITY_EXPORT double IntegrateTrapezoidalRule(const std::function<double(double)>& i_function,
                                                  double i_from, double i_to, double i_sample_step);

} // namespace kvt
