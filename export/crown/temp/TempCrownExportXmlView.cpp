#include "export/crown/temp/TempCrownExportXmlView.h"

#include "services/Pending.h"

namespace KTV
{

TempCrownExportXmlView::TempCrownExportXmlView(const std::string& name, brandel::Component* component)
    : ExportTextView(name, component)
{
    KTV_PENDING();
}

TempCrownExportXmlView::~TempCrownExportXmlView() = default;

bool TempCrownExportXmlView::definition(std::string)
{
    return KTV_PENDING();
}

bool TempCrownExportXmlView::body(std::ostream&)
{
    return KTV_PENDING();
}

int TempCrownExportXmlView::getTypeId() const
{
    return KTV_PENDING();
}

bool TempCrownExportXmlView::isA(int) const
{
    return KTV_PENDING();
}

int TempCrownExportXmlView::writeCaseXml(TempCrownComp*, const std::string&)
{
    return KTV_PENDING();
}

void TempCrownExportXmlView::writeXmlVectorElement(std::ostream&, const std::string&, double, double, double)
{
    KTV_PENDING();
}

} // namespace KTV
