#pragma once
// Reports the failed inspection items of the abutment.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class InspectionValidator : public ToothPartDesign
{
public:
    InspectionValidator();
    ~InspectionValidator() override;

    void solve() override;
};

} // namespace KTV
