/*
 * Each override returns KTV_PENDING() as its bool or int result, and construction calls it after
 * passing name and component to ExportStlView.
 */
#include "export/crown/asa/AsaCrownStlView.h"

#include "services/Pending.h"

namespace KTV
{

AsaCrownStlView::AsaCrownStlView(const std::string& name, brandel::Component* component)
    : ExportStlView(name, component)
{
    KTV_PENDING();
}

AsaCrownStlView::~AsaCrownStlView() = default;

bool AsaCrownStlView::definition(std::string)
{
    return KTV_PENDING();
}

bool AsaCrownStlView::body(std::ostream&)
{
    return KTV_PENDING();
}

int AsaCrownStlView::getTypeId() const
{
    return KTV_PENDING();
}

bool AsaCrownStlView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
