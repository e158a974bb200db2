/*
 * Hands name and component straight to ExportView and keeps no state of its own; each of the four
 * overrides returns the value of KTV_PENDING.
 */
#include "export/views/ExportImageView.h"

#include "services/Pending.h"

namespace KTV
{

ExportImageView::ExportImageView(const std::string& name, brandel::Component* component)
    : ExportView(name, component)
{
}

ExportImageView::~ExportImageView() = default;

bool ExportImageView::definition(std::string)
{
    return KTV_PENDING();
}

bool ExportImageView::body(std::ostream&)
{
    return KTV_PENDING();
}

int ExportImageView::getTypeId() const
{
    return KTV_PENDING();
}

bool ExportImageView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
