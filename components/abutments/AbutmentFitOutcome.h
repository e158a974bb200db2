#pragma once
// What an abutment's last fit to its crown came to: its minimiser's evaluations, cost and status.

#include <string>

namespace KTV
{

// A plain record the abutment keeps of its last completed fit (its code and status those of its last
// pass when it ran two).
struct AbutmentFitOutcome
{
    bool ran = false;
    int evaluations = 0;    // the minimiser's cost evaluations, both passes together
    double startCost = 0.0; // the cost at the start of the first pass
    double cost = 0.0;      // the cost at the end of the last pass
    int code = 0;           // the minimiser's return code (LMOptimizer::run: 0 to 8, < 0 time limit)
    std::string status;     // its text
    double seconds = 0.0;   // the whole fit, the final solve included

    // The minimiser stopped at a minimum: it met one of its tolerances (1-4), or no further
    // reduction of the cost or the step was possible within them (6-8). Improper input (0), the
    // evaluation limit (5) and the time limit (< 0) are no convergence.
    bool converged() const { return (code >= 1 && code <= 4) || (code >= 6 && code <= 8); }
};

} // namespace KTV
