#include "net/automation/ProfileSegment.h"

#include "services/Pending.h"

namespace KTV
{

ProfileSegment::ProfileSegment()
{
    KTV_PENDING();
}

double& ProfileSegment::operator[](int)
{
    return KTV_PENDING().ref<double>();
}

} // namespace KTV
