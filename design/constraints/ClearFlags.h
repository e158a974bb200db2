#pragma once
// Opening rule of a pass: resets validity and the forced-solve flag of the tooth unit.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class ClearFlags : public ToothPartDesign
{
public:
    ClearFlags();
    ~ClearFlags() override;

    void solve() override;
};

} // namespace KTV
