/*
 * Forwards name and component directly to ExportView, with no format-specific base between; each
 * later call returns what KTV_PENDING() yields, whatever path, stream or type id it is given.
 */
#include "export/crown/sr/SRCrownImageView.h"

#include "services/Pending.h"

namespace KTV
{

SRCrownImageView::SRCrownImageView(const std::string& name, brandel::Component* component)
    : ExportView(name, component)
{
    KTV_PENDING();
}

SRCrownImageView::~SRCrownImageView() = default;

bool SRCrownImageView::definition(std::string)
{
    return KTV_PENDING();
}

bool SRCrownImageView::body(std::ostream&)
{
    return KTV_PENDING();
}

int SRCrownImageView::getTypeId() const
{
    return KTV_PENDING();
}

bool SRCrownImageView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
