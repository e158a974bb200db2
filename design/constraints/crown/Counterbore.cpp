#include "design/constraints/crown/Counterbore.h"

#include "components/abutments/AbutmentComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "data/records/InterfaceParameters.h"
#include "design/constraints/crown/MarginCircle.h"
#include "services/Logger.h"

#include <memory>

namespace KTV
{

Counterbore::Counterbore() : ToothPartDesign("Counterbore")
{
    runAfterInterrupt = true;
    logger = std::make_shared<Logger>("morvane.zpr.constraints.counterbore");
}

Counterbore::~Counterbore() = default;

void Counterbore::solve()
{
    if (!component || !component->shiftValid())
        return;
    AbutmentComp* abutment = getAbutmentComp();
    QuorvaneCaseComp* caseComp = getCaseComp();
    if (!abutment || !caseComp)
    {
        logger->debug(name + " - no abutment or case");
        return;
    }
    const double radius =
        abutment->getInterfaceParameters().cboreDia * 0.5 + caseComp->getCounterboreOffset();
    detail::adjustMarginToCircle(*this, radius, false, "COUNTERBORE",
                                 [this](const Transformer& frame, const Point3& point,
                                        const Vector3& direction, double r, double& length)
                                 { return measureShortfall(frame, point, direction, r, length); });
}

bool Counterbore::measureShortfall(const Transformer& frame, const Point3& point, const Vector3& direction,
                                   double radius, double& length)
{
    return detail::lengthToCircle(frame, point, direction, radius, false, length);
}

} // namespace KTV
