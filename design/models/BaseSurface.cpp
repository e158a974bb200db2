#include "design/models/BaseSurface.h"

#include "services/Pending.h"

namespace KTV
{

BaseSurface::BaseSurface()
{
    KTV_PENDING();
}

BaseSurface::~BaseSurface() = default;

int BaseSurface::update()
{
    return KTV_PENDING();
}

bool BaseSurface::needsUpdate()
{
    return KTV_PENDING();
}

} // namespace KTV
