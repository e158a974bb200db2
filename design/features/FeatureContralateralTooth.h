#pragma once
// One contralateral tooth of a gap.

#include "design/features/FeatureEncodedEnvironment.h"

namespace KTV
{

class FeatureContralateralTooth : public FeatureEncodedEnvironment
{
public:
    FeatureContralateralTooth();
};

} // namespace KTV
