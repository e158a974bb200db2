#include "design/constraints/crown/margin/EmergenceProfileShape.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

EmergenceProfileShape::EmergenceProfileShape() : ToothPartDesign("EmergenceProfileShape")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.emergenceprofileshape");
}

EmergenceProfileShape::~EmergenceProfileShape() = default;

void EmergenceProfileShape::solve()
{
    KTV_PENDING();
}

} // namespace KTV
