#pragma once
// Makes the screw-retained crown follow the tooth unit's crown at the start of each pass.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class CrownToSRCrownConvert : public ToothPartDesign
{
public:
    CrownToSRCrownConvert();

    void solve() override;
};

} // namespace KTV
