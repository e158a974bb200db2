#pragma once
// The teeth next to a gap.

#include "features/FeatureAdjacentTooth.h"

#include <vector>

namespace KTV
{

// The adjacent teeth of a gap; writes only its members.
class FeatureAdjacentTeeth : public Feature
{
public:
    explicit FeatureAdjacentTeeth(int count = 0);
    void draw(DrawSink& sink) const override;
    void transform(const XForm& m) override;
    int scale(double s) override;
    void write(std::ostream& out) const override;

    std::vector<FeatureAdjacentTooth> teeth;
};

} // namespace KTV
