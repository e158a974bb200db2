#pragma once
// Moves the crown's occlusal surface onto the opposing teeth.

#include "design/constraints/ToothPartDesign.h"

namespace brandel
{
class Component;
}

namespace KTV
{

class OcclusionOpposingTeeth : public ToothPartDesign
{
public:
    OcclusionOpposingTeeth();
    ~OcclusionOpposingTeeth() override;

    void solve() override;
    void fitToOpposingTeeth(brandel::Component* opposingTeeth);
};

} // namespace KTV
