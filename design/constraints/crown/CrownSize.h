#pragma once
// Keeps the crown centred on the margin and as wide as it.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class CrownSize : public ToothPartDesign
{
public:
    CrownSize();
    ~CrownSize() override;

    void solve() override;
};

} // namespace KTV
