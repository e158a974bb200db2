#include "design/constraints/abutment/margin/ConusMinMarginHeightValidator.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

ConusMinMarginHeightValidator::ConusMinMarginHeightValidator()
    : ToothPartDesign("ConusMinMarginHeightValidator")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.conusminmarginheightvalidator");
    runAfterInterrupt = true;
}

ConusMinMarginHeightValidator::ConusMinMarginHeightValidator(bool autoFix)
    : ToothPartDesign("ConusMinMarginHeightValidator"), autoFix(autoFix)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.conusminmarginheightvalidator");
}

ConusMinMarginHeightValidator::~ConusMinMarginHeightValidator() = default;

void ConusMinMarginHeightValidator::solve()
{
    KTV_PENDING();
}

bool ConusMinMarginHeightValidator::autoFixMarginHeights(const Transformer&, const std::vector<Point3>&,
                                                         MarginParameters&, double, double)
{
    return KTV_PENDING();
}

int ConusMinMarginHeightValidator::getQuarterPoints(const std::vector<Point3>&, std::array<Point3, 4>&)
{
    return KTV_PENDING();
}

int ConusMinMarginHeightValidator::getQuarterHeights(const std::vector<Point3>&, std::array<double, 4>&,
                                                     std::array<double, 4>&)
{
    return KTV_PENDING();
}

int ConusMinMarginHeightValidator::findExtremeIndex(const std::vector<Point3>&, bool)
{
    return KTV_PENDING();
}

} // namespace KTV
