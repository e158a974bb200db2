#include "data/inspection/EpsUiParameters.h"

#include "services/Pending.h"

namespace KTV
{

EpsUiParameters::EpsUiParameters()
{
    KTV_PENDING();
}

EpsUiParameters::~EpsUiParameters() = default;

int EpsUiParameters::selectedSide() const
{
    return KTV_PENDING();
}

} // namespace KTV
