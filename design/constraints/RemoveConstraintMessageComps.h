#pragma once
// Opening rule of a pass: blanks the message beside the tooth.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class RemoveConstraintMessageComps : public ToothPartDesign
{
public:
    RemoveConstraintMessageComps();
    ~RemoveConstraintMessageComps() override;

    void solve() override;
};

} // namespace KTV
