/*
 * Defines the crown factory, whose body is a single KTV_PENDING() expression.
 */
#include "design/models/CreateCrownModel.h"

#include "services/Pending.h"

namespace KTV
{

Crown* createCrownModel(int /*toothNumber*/)
{
    return KTV_PENDING();
}

} // namespace KTV
