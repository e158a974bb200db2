/*
 * Adjusts the margin to a circle with half the diameter of the abutment's blank. solve() only
 * picks the radius and hands the work to the shared circle helper, which gets measureExcess() as a
 * callback for measuring a point against that circle. It does nothing when the component is
 * missing, its shift is already invalid or there is no abutment.
 */
#include "design/constraints/crown/BlankWidth.h"

#include "components/abutments/AbutmentComp.h"
#include "data/catalogues/Blank.h"
#include "design/constraints/crown/MarginCircle.h"
#include "services/Logger.h"

#include <memory>

namespace KTV
{

BlankWidth::BlankWidth() : ToothPartDesign("BlankWidth")
{
    runAfterInterrupt = true;
    logger = std::make_shared<Logger>("morvane.zpr.constraints.blankwidth");
}

BlankWidth::~BlankWidth() = default;

void BlankWidth::solve()
{
    if (!component || !component->shiftValid())
        return;
    AbutmentComp* abutment = getAbutmentComp();
    if (!abutment)
    {
        logger->debug(name + " - no abutment");
        return;
    }
    // The flag passed here as true is also fixed to true in measureExcess(), so change both
    // together.
    detail::adjustMarginToCircle(*this, abutment->getBlank().dia * 0.5, true, "BLANK_WIDTH",
                                 [this](const Transformer& frame, const Point3& point,
                                        const Vector3& direction, double radius, double& length)
                                 { return measureExcess(frame, point, direction, radius, length); });
}

bool BlankWidth::measureExcess(const Transformer& frame, const Point3& point, const Vector3& direction,
                               double radius, double& length)
{
    return detail::lengthToCircle(frame, point, direction, radius, true, length);
}

} // namespace KTV
