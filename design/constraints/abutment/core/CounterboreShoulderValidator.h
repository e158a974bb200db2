#pragma once
// Keeps the widened counterbore of the implant interface inside the margin of the crown.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class CounterboreShoulderValidator : public ToothPartDesign
{
public:
    CounterboreShoulderValidator();
    ~CounterboreShoulderValidator() override;

    void solve() override;

private:
    bool settingsLoaded = false;
    double minimumWallThickness = 1.0;
    double counterboreDiameter = 4.0;
    double counterboreOffset = 0.2;
};

} // namespace KTV
