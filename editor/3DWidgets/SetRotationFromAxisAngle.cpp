#include "editor/3DWidgets/SetRotationFromAxisAngle.h"

#include "services/Pending.h"

namespace KTV
{

void setRotationFromAxisAngle(double*, const double*)
{
    KTV_PENDING();
}

} // namespace KTV
