#pragma once
// Checks that the cement-retained crown fits into its milling blank.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class OptWeightConfig;

class CementedCrownBlankValidator : public ToothPartDesign
{
public:
    CementedCrownBlankValidator(int mode, const OptWeightConfig* weights);
    CementedCrownBlankValidator();
    ~CementedCrownBlankValidator() override;

    void solve() override;
    bool allowDuplicate() override;
    void loadSettings();

private:
    double blankDiameter = 13.0;
    double blankHeight = 16.5;
    bool settingsLoaded = false;
};

} // namespace KTV
