#include "export/iges/IgesDirectoryEntry.h"

#include "services/Pending.h"

namespace KTV
{

void copyDirectoryEntry(const IgesDirectoryEntry&, IgesNode&)
{
    KTV_PENDING();
}

} // namespace KTV
