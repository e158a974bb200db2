/*
 * Defines a crown text view whose constructor passes the name and component to ExportTextView and
 * then calls KTV_PENDING. The methods, XML writers included, consist of that one call: none reads
 * its arguments, and those with a result return what the macro yields.
 */
#include "export/crown/cr/CRCrownExportXmlView.h"

#include "services/Pending.h"

namespace KTV
{

CRCrownExportXmlView::CRCrownExportXmlView(const std::string& name, brandel::Component* component)
    : ExportTextView(name, component)
{
    KTV_PENDING();
}

CRCrownExportXmlView::~CRCrownExportXmlView() = default;

bool CRCrownExportXmlView::definition(std::string)
{
    return KTV_PENDING();
}

bool CRCrownExportXmlView::body(std::ostream&)
{
    return KTV_PENDING();
}

int CRCrownExportXmlView::getTypeId() const
{
    return KTV_PENDING();
}

bool CRCrownExportXmlView::isA(int) const
{
    return KTV_PENDING();
}

int CRCrownExportXmlView::writeCaseXml(CementedCrownComp*, const std::string&)
{
    return KTV_PENDING();
}

void CRCrownExportXmlView::writeXmlVectorElement(std::ostream&, const std::string&, double, double, double)
{
    KTV_PENDING();
}

} // namespace KTV
