/*
 * Maps the indices 0, 1 and 2 to references, so that callers can fill a point in a loop.
 */
#include "net/automation/ProfileSegment.h"

#include <stdexcept>

namespace KTV
{

ProfileSegment::ProfileSegment() = default;

double& ProfileSegment::operator[](int index)
{
    switch (index)
    {
    case 0:
        return x;
    case 1:
        return y;
    case 2:
        return r;
    default:
        throw std::invalid_argument("ProfileSegment has only 3 coordinates");
    }
}

} // namespace KTV
