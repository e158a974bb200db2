#pragma once
// One prepared tooth of a gap.

#include "design/features/FeatureEnvironment.h"

namespace KTV
{

class FeaturePreppedTooth : public FeatureEnvironment
{
public:
    explicit FeaturePreppedTooth(int toothNumber = 0);
    // Always "<feature name=", then tooth, rows, cols, color, size.
    void write(std::ostream& out) const override;

    int tooth;
};

} // namespace KTV
