#pragma once
// Penalises emergence angles of the crown that differ from the base surface.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class OptWeightConfig;

class CrownEmergenceAnglesValidator : public ToothPartDesign
{
public:
    CrownEmergenceAnglesValidator(int mode, const OptWeightConfig* weights);
    ~CrownEmergenceAnglesValidator() override;

    void solve() override;
};

} // namespace KTV
