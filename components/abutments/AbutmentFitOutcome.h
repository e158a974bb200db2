#pragma once
// What an abutment's last fit to its crown came to: its minimiser's evaluations, cost and status.

#include <string>

namespace KTV
{

// A plain record the abutment keeps of its last completed fit (its last pass when it ran two).
struct AbutmentFitOutcome
{
    bool ran = false;
    int evaluations = 0;    // the minimiser's cost evaluations, both passes together
    double startCost = 0.0; // the cost at the start of the last pass
    double cost = 0.0;      // the cost at its end
    int code = 0;           // the minimiser's return code (1-4 converged, 5 evaluation limit, < 0 time)
    std::string status;     // its text
    double seconds = 0.0;   // the whole fit, the final solve included

    // The minimiser met one of its tolerances.
    bool converged() const { return code >= 1 && code <= 4; }
};

} // namespace KTV
