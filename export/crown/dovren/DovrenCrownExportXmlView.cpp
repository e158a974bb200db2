/*
 * Starts from ExportTextView with the given name and component, and calls KTV_PENDING once in the
 * constructor and once in each method. The crown pointer, the path and the three vector values are
 * unnamed and unread, so a null crown makes no difference to the bodies as they stand.
 */
#include "export/crown/dovren/DovrenCrownExportXmlView.h"

#include "services/Pending.h"

namespace KTV
{

DovrenCrownExportXmlView::DovrenCrownExportXmlView(const std::string& name, brandel::Component* component)
    : ExportTextView(name, component)
{
    KTV_PENDING();
}

DovrenCrownExportXmlView::~DovrenCrownExportXmlView() = default;

bool DovrenCrownExportXmlView::definition(std::string)
{
    return KTV_PENDING();
}

bool DovrenCrownExportXmlView::body(std::ostream&)
{
    return KTV_PENDING();
}

int DovrenCrownExportXmlView::getTypeId() const
{
    return KTV_PENDING();
}

bool DovrenCrownExportXmlView::isA(int) const
{
    return KTV_PENDING();
}

int DovrenCrownExportXmlView::writeCaseXml(CementedCrownComp*, const std::string&)
{
    return KTV_PENDING();
}

void DovrenCrownExportXmlView::writeXmlVectorElement(std::ostream&, const std::string&, double, double,
                                                     double)
{
    KTV_PENDING();
}

} // namespace KTV
