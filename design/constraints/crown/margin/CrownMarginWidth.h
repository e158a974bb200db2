#pragma once
// Matches the crown widths of neighbouring teeth to their margins.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class CrownMarginWidth : public ToothPartDesign
{
public:
    CrownMarginWidth();
    ~CrownMarginWidth() override;

    void solve() override;
    bool needsSolve() override;
};

} // namespace KTV
