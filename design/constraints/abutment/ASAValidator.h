#pragma once
// Checks the angles of the angulated screw access channel.

#include "design/constraints/ToothPartDesign.h"

namespace brandel
{
class Component;
}

namespace KTV
{

class CementedCrownComp;
class CrownComp;

class ASAValidator : public ToothPartDesign
{
public:
    ASAValidator();
    ~ASAValidator() override;

    void init(brandel::Component* component, brandel::Component* context) override;
    void solve() override;
    bool allowDuplicate() override;

private:
    double maxTopAngle = 0.0;
    double maxBottomAngle = 0.0;
    CrownComp* crown = nullptr;
    CementedCrownComp* cementedCrown = nullptr;
};

} // namespace KTV
