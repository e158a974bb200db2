#include "export/writers/ExportOrientationParameters.h"

#include "services/Pending.h"

namespace KTV
{

void computeZirconiaExportOrientation(ExportOrientationParameters&, Vector3&, Transformer&)
{
    KTV_PENDING();
}

} // namespace KTV
