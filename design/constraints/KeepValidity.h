#pragma once
// Closing rule: keeps a part invalid when an interrupted pass could not re-check it.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class KeepValidity : public ToothPartDesign
{
public:
    KeepValidity();
    ~KeepValidity() override;

    void solve() override;
    bool needsSolve() override;
};

} // namespace KTV
