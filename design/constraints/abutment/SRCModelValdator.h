#pragma once
// Reports the geometric failures of the models a screw-retained crown is built from.

#include "design/constraints/ToothPartDesign.h"

namespace brandel
{
class Component;
}

namespace KTV
{

class SRCrownComp;

class SRCModelValdator : public ToothPartDesign
{
public:
    SRCModelValdator();

    void init(brandel::Component* component, brandel::Component* context) override;
    void solve() override;
    bool needsSolve() override;
    bool allowDuplicate() override;

private:
    SRCrownComp* srCrown = nullptr;
};

} // namespace KTV
