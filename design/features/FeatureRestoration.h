#pragma once
// The existing restoration of a cast or a gap.

#include "design/features/FeatureEncodedEnvironment.h"

namespace KTV
{

class FeatureRestoration : public FeatureEncodedEnvironment
{
public:
    FeatureRestoration();
    // empty = flag; size 0 when empty, else 1.
    void setEmpty(bool flag);

    bool empty;
};

} // namespace KTV
