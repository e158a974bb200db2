#pragma once
// Rescales a parameter's range [lower, upper] to [0, 1].

#include "design/optim/MetricConverter.h"

namespace KTV
{

class Normalizer : public MetricConverter
{
public:
    Normalizer(double lower, double upper);
    ~Normalizer() override;

    // (x - lower) / (upper - lower); 0 over an empty range (upper <= lower).
    double forward(double x) const override;
    // lower + (upper - lower) * x; lower over an empty range.
    double backward(double x) const override;

private:
    double m_lower;
    double m_upper;
};

} // namespace KTV
