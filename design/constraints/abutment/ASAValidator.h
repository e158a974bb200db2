#pragma once
// Checks the angles of the angulated screw access channel.

#include "design/constraints/ToothPartDesign.h"
#include "geometry/vocabulary/Vector3.h"

namespace brandel
{
class Component;
}

namespace KTV
{

class ASA;
class CementedCrownComp;
class CrownComp;

namespace detail
{

// The angle between v and +Y: pi / 2 - atan2(v.y, |(v.x, v.z)|), radians.
double verticalAngle(const Vector3& v);

// True when the channel's top direction (its screw axis) leans beyond maxTop or its bottom
// direction (the channel direction) beyond maxBottom, both strictly (radians).
bool asaTooSteep(const ASA& channel, double maxTop, double maxBottom);

} // namespace detail

class ASAValidator : public ToothPartDesign
{
public:
    ASAValidator();
    ~ASAValidator() override;

    void init(brandel::Component* component, brandel::Component* context) override;
    void solve() override;
    bool allowDuplicate() override;

private:
    // The maximum ASA angle (degrees) of the interface of the crown's case tooth, read through the
    // case-item and interface data access objects; false, logged at ERROR, when they cannot answer.
    bool readInterfaceMaxAngle(double& degrees);

    double maxTopAngle = 0.0;
    double maxBottomAngle = 0.0;
    CrownComp* crown = nullptr;
    CementedCrownComp* cementedCrown = nullptr;
};

} // namespace KTV
