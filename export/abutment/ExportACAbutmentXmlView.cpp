/*
 * Sets up an XML text view with a name, a component and a shared logger on its own channel;
 * definition, body, getTypeId and isA ignore their arguments and return what KTV_PENDING() yields,
 * as bool or int.
 */
#include "export/abutment/ExportACAbutmentXmlView.h"

#include "services/Logger.h"
#include "services/Pending.h"

namespace KTV
{

ExportACAbutmentXmlView::ExportACAbutmentXmlView(const std::string& name, brandel::Component* component)
    : ExportTextView(name, component),
      m_logger(std::make_shared<Logger>("morvane.zpr.components.exportacabutmentxmlview"))
{
}

ExportACAbutmentXmlView::~ExportACAbutmentXmlView() = default;

bool ExportACAbutmentXmlView::definition(std::string)
{
    return KTV_PENDING();
}

bool ExportACAbutmentXmlView::body(std::ostream&)
{
    return KTV_PENDING();
}

int ExportACAbutmentXmlView::getTypeId() const
{
    return KTV_PENDING();
}

bool ExportACAbutmentXmlView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
