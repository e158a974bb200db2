#pragma once
// Closing rule: records that the pass ran to its end.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class SolvedCompletely : public ToothPartDesign
{
public:
    SolvedCompletely();
    ~SolvedCompletely() override;

    void solve() override;
    bool needsSolve() override;
};

} // namespace KTV
