/*
 * Constructs an image view by handing name and component to ExportView. The overrides return the
 * result of KTV_PENDING() and read none of their arguments.
 */
#include "export/abutment/ekv/EkvExportImageView.h"

#include "services/Pending.h"

namespace KTV
{

EkvExportImageView::EkvExportImageView(const std::string& name, brandel::Component* component)
    : ExportView(name, component)
{
}

EkvExportImageView::~EkvExportImageView() = default;

bool EkvExportImageView::definition(std::string)
{
    return KTV_PENDING();
}

bool EkvExportImageView::body(std::ostream&)
{
    return KTV_PENDING();
}

int EkvExportImageView::getTypeId() const
{
    return KTV_PENDING();
}

bool EkvExportImageView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
