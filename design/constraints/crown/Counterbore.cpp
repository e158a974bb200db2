#include "design/constraints/crown/Counterbore.h"

#include "services/Logger.h"
#include "services/Pending.h"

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
    KTV_PENDING();
}

bool Counterbore::measureShortfall(const Transformer&, const Point3&, const Vector3&, double, double&)
{
    return KTV_PENDING();
}

} // namespace KTV
