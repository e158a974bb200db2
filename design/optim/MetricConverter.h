#pragma once
// A value converter of a parameter adapter's chain: design value forward to the optimiser's value
// and backward.

namespace KTV
{

class MetricConverter
{
public:
    virtual ~MetricConverter() = default;

    virtual double forward(double x) const = 0;
    virtual double backward(double x) const = 0;
};

} // namespace KTV
