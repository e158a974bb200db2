/*
 * Hands the name and component to ExportTextView, then lets KTV_PENDING supply the result of body
 * and of both type queries. The stream passed to body is neither read nor written here.
 */
#include "export/crown/dovren/DovrenCrownExportTextView.h"

#include "services/Pending.h"

namespace KTV
{

DovrenCrownExportTextView::DovrenCrownExportTextView(const std::string& name, brandel::Component* component)
    : ExportTextView(name, component)
{
    KTV_PENDING();
}

DovrenCrownExportTextView::~DovrenCrownExportTextView() = default;

bool DovrenCrownExportTextView::body(std::ostream&)
{
    return KTV_PENDING();
}

int DovrenCrownExportTextView::getTypeId() const
{
    return KTV_PENDING();
}

bool DovrenCrownExportTextView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
