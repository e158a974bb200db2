#include "design/constraints/abutment/ConusPOIValidator.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

ConusPOIValidator::ConusPOIValidator() : ToothPartDesign("ConusPOIValidator")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.conuspoivalidator");
}

ConusPOIValidator::ConusPOIValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("ConusPOIValidator", mode, weights)
{
    KTV_PENDING();
    logger = std::make_shared<Logger>("morvane.zpr.constraints.conuspoivalidator");
}

ConusPOIValidator::~ConusPOIValidator() = default;

void ConusPOIValidator::solve()
{
    KTV_PENDING();
}

double ConusPOIValidator::getPoiImplantAngle() const
{
    return KTV_PENDING();
}

void ConusPOIValidator::getPoiAngles(double&, double&) const
{
    KTV_PENDING();
}

double ConusPOIValidator::measureOcclusalClearance(Point3&, Point3&, PointMatrix&)
{
    return KTV_PENDING();
}

double ConusPOIValidator::measureFacialClearance(Point3&, Point3&, PointMatrix&)
{
    return KTV_PENDING();
}

double ConusPOIValidator::measureLingualClearance(Point3&, Point3&, PointMatrix&)
{
    return KTV_PENDING();
}

double ConusPOIValidator::measureTargetDistance(const Point3&, const Vector3&, Point3&, PointMatrix&)
{
    return KTV_PENDING();
}

void ConusPOIValidator::computePoiAngles(const Vector3&, double&, double&)
{
    KTV_PENDING();
}

} // namespace KTV
