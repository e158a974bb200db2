#include "export/iges/IgesParameter.h"

#include "services/Pending.h"

namespace KTV
{

void addIntegerParameter(IgesParameter*&, int)
{
    KTV_PENDING();
}

void addRealParameter(IgesParameter*&, double)
{
    KTV_PENDING();
}

IgesParameter* advanceParameter(IgesParameter*, int, bool)
{
    return KTV_PENDING();
}

} // namespace KTV
