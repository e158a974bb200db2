/*
 * Sets up an XML text view with its own logger channel; the output and type queries ignore their
 * arguments and return what KTV_PENDING() yields, converted to bool or int.
 */
#include "export/abutment/ExportAigXmlView.h"

#include "services/Logger.h"
#include "services/Pending.h"

namespace KTV
{

ExportAigXmlView::ExportAigXmlView(const std::string& name, brandel::Component* component)
    : ExportTextView(name, component),
      m_logger(std::make_shared<Logger>("morvane.zpr.components.exportaigxmlview"))
{
}

ExportAigXmlView::~ExportAigXmlView() = default;

bool ExportAigXmlView::definition(std::string)
{
    return KTV_PENDING();
}

bool ExportAigXmlView::body(std::ostream&)
{
    return KTV_PENDING();
}

int ExportAigXmlView::getTypeId() const
{
    return KTV_PENDING();
}

bool ExportAigXmlView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
