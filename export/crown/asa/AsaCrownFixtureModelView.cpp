/*
 * After the ExportStlView base takes name and component, each body comes down to KTV_PENDING(),
 * returned as bool or int where a result is due; arguments are not read.
 */
#include "export/crown/asa/AsaCrownFixtureModelView.h"

#include "services/Pending.h"

namespace KTV
{

AsaCrownFixtureModelView::AsaCrownFixtureModelView(const std::string& name, brandel::Component* component)
    : ExportStlView(name, component)
{
    KTV_PENDING();
}

AsaCrownFixtureModelView::~AsaCrownFixtureModelView() = default;

bool AsaCrownFixtureModelView::definition(std::string)
{
    return KTV_PENDING();
}

bool AsaCrownFixtureModelView::body(std::ostream&)
{
    return KTV_PENDING();
}

int AsaCrownFixtureModelView::getTypeId() const
{
    return KTV_PENDING();
}

bool AsaCrownFixtureModelView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
