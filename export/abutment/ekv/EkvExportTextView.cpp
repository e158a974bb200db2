/*
 * Sets up a text view with its own logger; body, getTypeId and isA return the result of
 * KTV_PENDING(). No definition override stands here, unlike in the XML view.
 */
#include "export/abutment/ekv/EkvExportTextView.h"

#include "services/Logger.h"
#include "services/Pending.h"

namespace KTV
{

EkvExportTextView::EkvExportTextView(const std::string& name, brandel::Component* component)
    : ExportTextView(name, component),
      m_logger(std::make_shared<Logger>("morvane.zpr.components.ekvexporttextview"))
{
}

EkvExportTextView::~EkvExportTextView() = default;

bool EkvExportTextView::body(std::ostream&)
{
    return KTV_PENDING();
}

int EkvExportTextView::getTypeId() const
{
    return KTV_PENDING();
}

bool EkvExportTextView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
