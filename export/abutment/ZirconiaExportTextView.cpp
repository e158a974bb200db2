/*
 * Passes name and component to ExportTextView and returns the result of KTV_PENDING() from body
 * and the type calls, leaving the stream given to body unused.
 */
#include "export/abutment/ZirconiaExportTextView.h"

#include "services/Pending.h"

namespace KTV
{

ZirconiaExportTextView::ZirconiaExportTextView(const std::string& name, brandel::Component* component)
    : ExportTextView(name, component)
{
}

ZirconiaExportTextView::~ZirconiaExportTextView() = default;

bool ZirconiaExportTextView::body(std::ostream&)
{
    return KTV_PENDING();
}

int ZirconiaExportTextView::getTypeId() const
{
    return KTV_PENDING();
}

bool ZirconiaExportTextView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
