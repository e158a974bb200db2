#pragma once
// Adjusts the emergence angles of the abutment under a crown.

#include "design/constraints/abutment/base/EmergenceAngle.h"

namespace KTV
{

class CrownEmergenceAngles : public EmergenceAngle
{
public:
    CrownEmergenceAngles();
    ~CrownEmergenceAngles() override;

    void solve() override;
};

} // namespace KTV
