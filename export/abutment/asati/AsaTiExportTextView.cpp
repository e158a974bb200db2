/*
 * Sets up a text view on ExportTextView with its own logger, and returns the result of
 * KTV_PENDING() from body and the type calls. The stream is left unused.
 */
#include "export/abutment/asati/AsaTiExportTextView.h"

#include "services/Logger.h"
#include "services/Pending.h"

namespace KTV
{

AsaTiExportTextView::AsaTiExportTextView(const std::string& name, brandel::Component* component)
    : ExportTextView(name, component),
      m_logger(std::make_shared<Logger>("morvane.zpr.components.AsaTiExportTextView"))
{
}

AsaTiExportTextView::~AsaTiExportTextView() = default;

bool AsaTiExportTextView::body(std::ostream&)
{
    return KTV_PENDING();
}

int AsaTiExportTextView::getTypeId() const
{
    return KTV_PENDING();
}

bool AsaTiExportTextView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
