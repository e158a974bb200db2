#include "design/constraints/crown/margin/CrownEmergenceAngles.h"

#include "services/Pending.h"

namespace KTV
{

CrownEmergenceAngles::CrownEmergenceAngles() : EmergenceAngle()
{
    name = "CrownEmergenceAngles";
    parallelSafe = false;
}

CrownEmergenceAngles::~CrownEmergenceAngles() = default;

void CrownEmergenceAngles::solve()
{
    KTV_PENDING();
}

} // namespace KTV
