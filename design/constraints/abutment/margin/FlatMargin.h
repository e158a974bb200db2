#pragma once
// Levels a flat margin at its lingual height.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class FlatMargin : public ToothPartDesign
{
public:
    FlatMargin();
    ~FlatMargin() override;

    void solve() override;
};

} // namespace KTV
