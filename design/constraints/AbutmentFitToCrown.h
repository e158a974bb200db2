#pragma once
// Fits the abutment to the crown of its tooth unit.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class AbutmentFitToCrown : public ToothPartDesign
{
public:
    AbutmentFitToCrown();
    ~AbutmentFitToCrown() override;

    void solve() override;
};

} // namespace KTV
