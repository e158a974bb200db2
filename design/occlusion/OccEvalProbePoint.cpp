#include "design/occlusion/OccEvalProbePoint.h"

#include "services/Pending.h"

namespace KTV
{

OccEvalProbePoint::OccEvalProbePoint() = default;

OccEvalProbePoint::~OccEvalProbePoint() = default;

bool OccEvalProbePoint::isContact() const
{
    return KTV_PENDING();
}

void OccEvalProbePoint::setDistance(double)
{
    KTV_PENDING();
}

void OccEvalProbePoint::setCost(double)
{
    KTV_PENDING();
}

} // namespace KTV
