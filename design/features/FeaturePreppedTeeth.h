#pragma once
// The prepared teeth of a gap.

#include "features/FeaturePreppedTooth.h"

#include <vector>

namespace KTV
{

class FeaturePreppedTeeth : public Feature
{
public:
    explicit FeaturePreppedTeeth(int count = 0);
    void draw(DrawSink& sink) const override;
    void transform(const XForm& m) override;
    int scale(double s) override;
    void write(std::ostream& out) const override;

    std::vector<FeaturePreppedTooth> teeth;
};

} // namespace KTV
