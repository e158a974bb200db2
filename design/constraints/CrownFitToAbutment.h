#pragma once
// Fits the crown to the abutment of its tooth unit.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class CrownFitToAbutment : public ToothPartDesign
{
public:
    CrownFitToAbutment();
    ~CrownFitToAbutment() override;

    void solve() override;
    bool needsSolve() override;
};

} // namespace KTV
