#pragma once
// Derives the shape of a conus abutment from its conus values and the common path of insertion.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

// Repeats the conus abutment's cone computation at every solve, with its own core height buffer
// ("Model"/"ConusCoreHeightBuffer"); mode 1 (optimisation) turns the restoration's path of
// insertion without refreshing it. Throws what the computation throws (a refused taper or tilt).
class ConusAbutmentCompute : public ToothPartDesign
{
public:
    explicit ConusAbutmentCompute(int mode);
    ~ConusAbutmentCompute() override;

    void solve() override;
    // Always true.
    bool needsSolve() override;
    double getCoreHeightBuffer() const { return coreHeightBuffer; }

private:
    double coreHeightBuffer = 0.2;
};

} // namespace KTV
