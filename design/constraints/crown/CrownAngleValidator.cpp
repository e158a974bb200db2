#include "design/constraints/crown/CrownAngleValidator.h"

#include "services/Pending.h"

namespace KTV
{

CrownAngleValidator::CrownAngleValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("CrownAngleValidator", mode, weights)
{
}

CrownAngleValidator::~CrownAngleValidator() = default;

void CrownAngleValidator::solve()
{
    KTV_PENDING();
}

} // namespace KTV
