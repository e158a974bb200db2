/*
 * Sets up a text view on ExportTextView with a logger created per instance, and returns the result
 * of KTV_PENDING() from body and the type calls, with the stream unused.
 */
#include "export/abutment/conus/ConusExportTextView.h"

#include "services/Logger.h"
#include "services/Pending.h"

namespace KTV
{

ConusExportTextView::ConusExportTextView(const std::string& name, brandel::Component* component)
    : ExportTextView(name, component),
      m_logger(std::make_shared<Logger>("morvane.zpr.components.conusexporttextview"))
{
}

ConusExportTextView::~ConusExportTextView() = default;

bool ConusExportTextView::body(std::ostream&)
{
    return KTV_PENDING();
}

int ConusExportTextView::getTypeId() const
{
    return KTV_PENDING();
}

bool ConusExportTextView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
