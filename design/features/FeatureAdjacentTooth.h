#pragma once
// One tooth next to a gap.

#include "design/features/FeatureEncodedEnvironment.h"

#include <vector>

namespace KTV
{

class FeatureAdjacentTooth : public FeatureEncodedEnvironment
{
public:
    FeatureAdjacentTooth();

    std::vector<Point3> firstPoints;
    std::vector<Point3> secondPoints;
};

} // namespace KTV
