#pragma once
// An environment patch with a second grid.

#include "design/features/FeatureEnvironment.h"

namespace KTV
{

// An environment with a second grid of the same size, carried and written but not moved.
class FeatureEncodedEnvironment : public FeatureEnvironment
{
public:
    FeatureEncodedEnvironment();
    void write(std::ostream& out) const override;

    PointMatrix secondMesh;
};

} // namespace KTV
