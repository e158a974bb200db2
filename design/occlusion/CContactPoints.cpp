#include "design/occlusion/CContactPoints.h"

#include "services/Pending.h"

namespace KTV
{

CContactPoints::CContactPoints()
{
    KTV_PENDING();
}

CContactPoints::~CContactPoints() = default;

void CContactPoints::draw(DrawSink&) const
{
    KTV_PENDING();
}

void CContactPoints::setFromModel(const Crown&)
{
    KTV_PENDING();
}

} // namespace KTV
