#pragma once
// The teeth next to a gap.

#include "design/features/FeatureAdjacentTooth.h"
#include "design/features/FeatureTeeth.h"

namespace KTV
{

// Feature name "adjacent teeth".
class FeatureAdjacentTeeth : public FeatureTeeth<FeatureAdjacentTooth>
{
public:
    explicit FeatureAdjacentTeeth(int count = 0);
};

} // namespace KTV
