#include "design/constraints/abutment/base/BaseAngleValidator.h"

#include "services/Pending.h"

namespace KTV
{

BaseAngleValidator::BaseAngleValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("BaseAngleValidator", mode, weights)
{
}

void BaseAngleValidator::solve()
{
    KTV_PENDING();
}

} // namespace KTV
