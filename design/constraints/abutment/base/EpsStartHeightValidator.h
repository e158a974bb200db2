#pragma once
// Keeps the four emergence-profile start widths between the interface and the margin reach.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class EpsStartHeightValidator : public ToothPartDesign
{
public:
    EpsStartHeightValidator();
    ~EpsStartHeightValidator() override;

    void solve() override;
};

} // namespace KTV
