#include "export/crown/temp/TempCrownExportXmlView.h"

#include "components/crowns/TempCrownComp.h"

namespace KTV
{

int TempCrownExportXmlView::writeCaseXml(TempCrownComp* crown, const std::string& path)
{
    return CrownCaseXmlViewBase::writeCaseXml(crown, path);
}

} // namespace KTV
