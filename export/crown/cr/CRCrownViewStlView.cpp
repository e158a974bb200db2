/*
 * Passes the name and component to ExportStlView; the constructor body and the four overrides are
 * single KTV_PENDING calls. The logger member is not assigned here, so it starts as an empty
 * shared pointer.
 */
#include "export/crown/cr/CRCrownViewStlView.h"

#include "services/Pending.h"

namespace KTV
{

CRCrownViewStlView::CRCrownViewStlView(const std::string& name, brandel::Component* component)
    : ExportStlView(name, component)
{
    KTV_PENDING();
}

CRCrownViewStlView::~CRCrownViewStlView() = default;

bool CRCrownViewStlView::definition(std::string)
{
    return KTV_PENDING();
}

bool CRCrownViewStlView::body(std::ostream&)
{
    return KTV_PENDING();
}

int CRCrownViewStlView::getTypeId() const
{
    return KTV_PENDING();
}

bool CRCrownViewStlView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
