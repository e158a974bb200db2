#pragma once
// Closing rule: stores the parameter snapshot of the tooth unit and announces changes.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class DetermineNotify : public ToothPartDesign
{
public:
    DetermineNotify();
    ~DetermineNotify() override;

    void solve() override;
    bool needsSolve() override;
};

} // namespace KTV
