#pragma once
// The soft tissue around a gap.

#include "features/FeatureEnvironment.h"

namespace KTV
{

class FeatureSoftTissue : public FeatureEnvironment
{
public:
    FeatureSoftTissue();
};

} // namespace KTV
