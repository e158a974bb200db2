#pragma once
// The occlusal plane of the opposing cast.

#include "design/features/FeatureOcclusalPlane.h"

namespace KTV
{

class FeatureOpposingOcclusalPlane : public FeatureOcclusalPlane
{
public:
    FeatureOpposingOcclusalPlane();
};

} // namespace KTV
