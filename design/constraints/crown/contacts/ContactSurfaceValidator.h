#pragma once
// Penalises crown surfaces away from the cast's contact surfaces.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class OptWeightConfig;

class ContactSurfaceValidator : public ToothPartDesign
{
public:
    ContactSurfaceValidator(int mode, const OptWeightConfig* weights);
    ~ContactSurfaceValidator() override;

    void solve() override;
};

} // namespace KTV
