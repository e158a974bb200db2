#pragma once
// The prepared teeth of a gap.

#include "features/FeaturePreppedTooth.h"
#include "features/FeatureTeeth.h"

namespace KTV
{

// Feature name "prepped teeth".
class FeaturePreppedTeeth : public FeatureTeeth<FeaturePreppedTooth>
{
public:
    explicit FeaturePreppedTeeth(int count = 0);
};

} // namespace KTV
