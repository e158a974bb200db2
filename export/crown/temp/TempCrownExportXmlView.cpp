#include "export/crown/temp/TempCrownExportXmlView.h"

#include "services/Pending.h"

namespace KTV
{

int TempCrownExportXmlView::writeCaseXml(TempCrownComp*, const std::string&)
{
    return KTV_PENDING();
}

} // namespace KTV
