#pragma once
// Checks that the abutment fits into its milling blank.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class OptWeightConfig;

class BlankValidator : public ToothPartDesign
{
public:
    BlankValidator();
    BlankValidator(int mode, const OptWeightConfig* weights);
    ~BlankValidator() override;

    void solve() override;
    bool allowDuplicate() override;
};

} // namespace KTV
