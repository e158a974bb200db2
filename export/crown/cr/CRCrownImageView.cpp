/*
 * Builds on ExportView directly, not on a text, STL or IGES base, and passes it the name and
 * component. The constructor and each method then reduce to a KTV_PENDING call.
 */
#include "export/crown/cr/CRCrownImageView.h"

#include "services/Pending.h"

namespace KTV
{

CRCrownImageView::CRCrownImageView(const std::string& name, brandel::Component* component)
    : ExportView(name, component)
{
    KTV_PENDING();
}

CRCrownImageView::~CRCrownImageView() = default;

bool CRCrownImageView::definition(std::string)
{
    return KTV_PENDING();
}

bool CRCrownImageView::body(std::ostream&)
{
    return KTV_PENDING();
}

int CRCrownImageView::getTypeId() const
{
    return KTV_PENDING();
}

bool CRCrownImageView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
