#include "design/constraints/crown/BlankWidth.h"

#include "services/Logger.h"
#include "services/Pending.h"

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
    KTV_PENDING();
}

bool BlankWidth::measureExcess(const Transformer&, const Point3&, const Vector3&, double, double&)
{
    return KTV_PENDING();
}

} // namespace KTV
