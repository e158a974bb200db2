#include "design/constraints/abutment/margin/ConusMarginHeightValidator.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

ConusMarginHeightValidator::ConusMarginHeightValidator() : MarginSoftTissue("ConusMarginHeightValidator")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.conusmarginheightvalidator");
}

ConusMarginHeightValidator::ConusMarginHeightValidator(int mode, const OptWeightConfig* weights,
                                                       bool equalize)
    : MarginSoftTissue("ConusMarginHeightValidator", mode, weights), equalize(equalize)
{
    KTV_PENDING();
    logger = std::make_shared<Logger>("morvane.zpr.constraints.conusmarginheightvalidator");
}

ConusMarginHeightValidator::~ConusMarginHeightValidator() = default;

void ConusMarginHeightValidator::solve()
{
    KTV_PENDING();
}

void ConusMarginHeightValidator::solveTissueHeights()
{
    KTV_PENDING();
}

void ConusMarginHeightValidator::solveEqualization()
{
    KTV_PENDING();
}

double ConusMarginHeightValidator::distanceToSoftTissue(Point3&, Point3&, PointMatrix&)
{
    return KTV_PENDING();
}

} // namespace KTV
