/*
 * Sets up an XML view on ExportTextView with its own logger and answers the output, type and
 * per-abutment writer calls with the result of KTV_PENDING().
 */
#include "export/abutment/asati/AsaTiExportXmlView.h"

#include "services/Logger.h"
#include "services/Pending.h"

namespace KTV
{

AsaTiExportXmlView::AsaTiExportXmlView(const std::string& name, brandel::Component* component)
    : ExportTextView(name, component),
      m_logger(std::make_shared<Logger>("morvane.zpr.components.AsaTiExportXmlView"))
{
}

AsaTiExportXmlView::~AsaTiExportXmlView() = default;

bool AsaTiExportXmlView::definition(std::string)
{
    return KTV_PENDING();
}

bool AsaTiExportXmlView::body(std::ostream&)
{
    return KTV_PENDING();
}

int AsaTiExportXmlView::getTypeId() const
{
    return KTV_PENDING();
}

bool AsaTiExportXmlView::isA(int) const
{
    return KTV_PENDING();
}

// Like the two writers below, it uses neither the component pointer nor the string, so a null
// pointer is not dereferenced here.
int AsaTiExportXmlView::writeConusXml(ConusAbutmentComp*, const std::string&)
{
    return KTV_PENDING();
}

int AsaTiExportXmlView::writeTitaniumXml(TitaniumAbutmentComp*, const std::string&)
{
    return KTV_PENDING();
}

int AsaTiExportXmlView::writeZirconiaXml(ZirconiaAbutmentComp*, const std::string&)
{
    return KTV_PENDING();
}

} // namespace KTV
