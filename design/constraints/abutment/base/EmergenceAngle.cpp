#include "design/constraints/abutment/base/EmergenceAngle.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

EmergenceAngle::EmergenceAngle() : ToothPartDesign("EmergenceAngle")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.emergenceangle");
}

EmergenceAngle::~EmergenceAngle() = default;

void EmergenceAngle::solve()
{
    KTV_PENDING();
}

void EmergenceAngle::computeLeadInAngles(const std::array<double, 4>&, std::array<double, 4>&)
{
    KTV_PENDING();
}

void EmergenceAngle::computeAxisAngles(std::array<double, 4>&)
{
    KTV_PENDING();
}

void EmergenceAngle::computeMixedAngles(const std::array<double, 4>&, std::array<double, 4>&)
{
    KTV_PENDING();
}

int EmergenceAngle::axisSegments(std::array<Point3, 4>&, std::array<Point3, 4>&)
{
    return KTV_PENDING();
}

double EmergenceAngle::sideAngle(const Point3&, const Point3&, const Vector3&)
{
    return KTV_PENDING();
}

void EmergenceAngle::limitAngle(double, double, int, double, double&)
{
    KTV_PENDING();
}

bool EmergenceAngle::applyAngles(AbutmentParameters&, const std::array<double, 4>&)
{
    return KTV_PENDING();
}

} // namespace KTV
