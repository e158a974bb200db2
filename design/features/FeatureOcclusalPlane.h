#pragma once
// The occlusal plane of a cast.

#include "design/features/FeaturePlane.h"

namespace KTV
{

class FeatureOcclusalPlane : public FeaturePlane
{
public:
    FeatureOcclusalPlane();
    void write(std::ostream& out) const override;

    bool useRestoration;
};

} // namespace KTV
