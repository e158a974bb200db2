/*
 * Construction forwards name and component to ExportStlView before calling KTV_PENDING(); the
 * overrides return the value of the same call and leave their arguments unread.
 */
#include "export/crown/asa/AsaCrownViewStlView.h"

#include "services/Pending.h"

namespace KTV
{

AsaCrownViewStlView::AsaCrownViewStlView(const std::string& name, brandel::Component* component)
    : ExportStlView(name, component)
{
    KTV_PENDING();
}

AsaCrownViewStlView::~AsaCrownViewStlView() = default;

bool AsaCrownViewStlView::definition(std::string)
{
    return KTV_PENDING();
}

bool AsaCrownViewStlView::body(std::ostream&)
{
    return KTV_PENDING();
}

int AsaCrownViewStlView::getTypeId() const
{
    return KTV_PENDING();
}

bool AsaCrownViewStlView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
