/*
 * Takes the end tangent of each profile on the abutment's base surface and charges the degrees its
 * angle lacks to 35. A tangent of (1, 0.5) stands at 26.6 degrees and costs 8.4; (1, 1) stands at
 * 45 and costs nothing.
 */
#include "design/constraints/abutment/base/BaseAngleValidator.h"

#include "components/abutments/AbutmentComp.h"
#include "design/models/BaseSurface.h"

#include <cmath>
#include <vector>

namespace KTV
{

BaseAngleValidator::BaseAngleValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("BaseAngleValidator", mode, weights)
{
}

void BaseAngleValidator::solve()
{
    resetPenalties();
    AbutmentComp* abutment = getAbutmentComp();
    BaseSurface* base = abutment ? abutment->getBaseSurface() : nullptr;
    if (!base)
        return;
    // One term per emergence profile: the shortfall of its upper end below 35 degrees.
    for (const Vector3& t : base->getProfileEndTangents())
    {
        const double angle = std::atan2(t.y, t.x) * 180.0 / M_PI;
        addPenalty(angle < 35.0 ? 35.0 - angle : 0.0);
    }
}

} // namespace KTV
