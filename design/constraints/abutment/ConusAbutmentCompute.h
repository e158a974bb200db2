#pragma once
// Derives the shape of a conus abutment from its conus values and the common path of insertion.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class ConusAbutmentCompute : public ToothPartDesign
{
public:
    explicit ConusAbutmentCompute(int mode);
    ~ConusAbutmentCompute() override;

    void solve() override;
    bool needsSolve() override;

private:
    double coreHeightBuffer = 0.2;
};

} // namespace KTV
