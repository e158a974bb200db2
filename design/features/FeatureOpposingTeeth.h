#pragma once
// The opposing teeth of a gap.

#include "design/features/FeatureEncodedEnvironment.h"

namespace KTV
{

class FeatureOpposingTeeth : public FeatureEncodedEnvironment
{
public:
    FeatureOpposingTeeth();
};

} // namespace KTV
