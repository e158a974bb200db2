/*
 * Forwards name and component to ExportTextView and returns the value of KTV_PENDING() from body
 * and the type queries. No definition is given here, and the stream is left untouched by this
 * code.
 */
#include "export/crown/sr/SRCrownExportTextView.h"

#include "services/Pending.h"

namespace KTV
{

SRCrownExportTextView::SRCrownExportTextView(const std::string& name, brandel::Component* component)
    : ExportTextView(name, component)
{
    KTV_PENDING();
}

SRCrownExportTextView::~SRCrownExportTextView() = default;

bool SRCrownExportTextView::body(std::ostream&)
{
    return KTV_PENDING();
}

int SRCrownExportTextView::getTypeId() const
{
    return KTV_PENDING();
}

bool SRCrownExportTextView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
