#pragma once
// The soft tissue around a gap.

#include "design/features/FeatureEnvironment.h"

namespace KTV
{

class FeatureSoftTissue : public FeatureEnvironment
{
public:
    FeatureSoftTissue();
};

} // namespace KTV
