/*
 * Sets up the abutment XML text view with a name, a component and a shared logger on its own
 * channel. The overridden view methods and the three writers, one per abutment kind, read neither
 * their arguments nor the logger: they return what KTV_PENDING() yields, as bool or as an int
 * result code.
 */
#include "export/abutment/ExportAbutmentXmlView.h"

#include "services/Logger.h"
#include "services/Pending.h"

namespace KTV
{

ExportAbutmentXmlView::ExportAbutmentXmlView(const std::string& name, brandel::Component* component)
    : ExportTextView(name, component),
      m_logger(std::make_shared<Logger>("morvane.zpr.components.exportabutmentxmlview"))
{
}

ExportAbutmentXmlView::~ExportAbutmentXmlView() = default;

bool ExportAbutmentXmlView::definition(std::string)
{
    return KTV_PENDING();
}

bool ExportAbutmentXmlView::body(std::ostream&)
{
    return KTV_PENDING();
}

int ExportAbutmentXmlView::getTypeId() const
{
    return KTV_PENDING();
}

bool ExportAbutmentXmlView::isA(int) const
{
    return KTV_PENDING();
}

int ExportAbutmentXmlView::writeConusXml(ConusAbutmentComp*, const std::string&)
{
    return KTV_PENDING();
}

int ExportAbutmentXmlView::writeTitaniumXml(TitaniumAbutmentComp*, const std::string&)
{
    return KTV_PENDING();
}

int ExportAbutmentXmlView::writeZirconiaXml(ZirconiaAbutmentComp*, const std::string&)
{
    return KTV_PENDING();
}

} // namespace KTV
