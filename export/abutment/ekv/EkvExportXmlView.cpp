/*
 * Sets up the case XML view with its own logger and returns the result of KTV_PENDING() from all
 * four overrides. The constructor does not call it, and the path, stream and type number are not
 * read.
 */
#include "export/abutment/ekv/EkvExportXmlView.h"

#include "services/Logger.h"
#include "services/Pending.h"

namespace KTV
{

EkvExportXmlView::EkvExportXmlView(const std::string& name, brandel::Component* component)
    : ExportTextView(name, component),
      m_logger(std::make_shared<Logger>("morvane.zpr.components.ekvexportxmlview"))
{
}

EkvExportXmlView::~EkvExportXmlView() = default;

bool EkvExportXmlView::definition(std::string)
{
    return KTV_PENDING();
}

bool EkvExportXmlView::body(std::ostream&)
{
    return KTV_PENDING();
}

int EkvExportXmlView::getTypeId() const
{
    return KTV_PENDING();
}

bool EkvExportXmlView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
