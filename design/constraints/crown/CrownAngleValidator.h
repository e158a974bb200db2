#pragma once
// Penalises crown axes that lean away from the neighbouring crowns.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class OptWeightConfig;

class CrownAngleValidator : public ToothPartDesign
{
public:
    CrownAngleValidator(int mode, const OptWeightConfig* weights);
    ~CrownAngleValidator() override;

    void solve() override;
};

} // namespace KTV
