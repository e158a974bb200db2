#pragma once
// Keeps the margin's horizontal perimeter within an interval.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class OptWeightConfig;

class MarginCircumference : public ToothPartDesign
{
public:
    MarginCircumference(int mode, const OptWeightConfig* weights, double lowerLimit, double upperLimit);
    ~MarginCircumference() override;

    void solve() override;

private:
    double lowerLimit = 0.0;
    double upperLimit = 0.0;
};

} // namespace KTV
