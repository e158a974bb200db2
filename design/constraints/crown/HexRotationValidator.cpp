#include "design/constraints/crown/HexRotationValidator.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

HexRotationValidator::HexRotationValidator(int mode, const OptWeightConfig* weights, bool useInitialRotation,
                                           double initialRotation)
    : ToothPartDesign("HexRotationValidator", mode, weights), useInitialRotation(useInitialRotation),
      initialRotation(initialRotation)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.hexrotationvalidator");
    KTV_PENDING();
}

HexRotationValidator::~HexRotationValidator() = default;

void HexRotationValidator::solve()
{
    KTV_PENDING();
}

} // namespace KTV
