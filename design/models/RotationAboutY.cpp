#include "design/models/RotationAboutY.h"

#include "geometry/transforms/Transformer.h"
#include "services/Pending.h"

namespace KTV
{

void rotationAboutY(double /*angleDeg*/, Transformer& /*out*/)
{
    KTV_PENDING();
}

void rotateAboutY(const Transformer& /*m*/, double /*angleDeg*/, Transformer& /*out*/)
{
    KTV_PENDING();
}

} // namespace KTV
