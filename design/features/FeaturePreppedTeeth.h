#pragma once
// The prepared teeth of a gap.

#include "design/features/FeaturePreppedTooth.h"
#include "design/features/FeatureTeeth.h"

namespace KTV
{

// Feature name "prepped teeth".
class FeaturePreppedTeeth : public FeatureTeeth<FeaturePreppedTooth>
{
public:
    explicit FeaturePreppedTeeth(int count = 0);
};

} // namespace KTV
