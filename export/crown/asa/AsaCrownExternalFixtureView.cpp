/*
 * Name and component go to the ExportStlView base, then KTV_PENDING() runs; the same call supplies
 * the result of both export steps and both type queries, whatever path, stream or type id is
 * passed.
 */
#include "export/crown/asa/AsaCrownExternalFixtureView.h"

#include "services/Pending.h"

namespace KTV
{

AsaCrownExternalFixtureView::AsaCrownExternalFixtureView(const std::string& name,
                                                         brandel::Component* component)
    : ExportStlView(name, component)
{
    KTV_PENDING();
}

AsaCrownExternalFixtureView::~AsaCrownExternalFixtureView() = default;

bool AsaCrownExternalFixtureView::definition(std::string)
{
    return KTV_PENDING();
}

bool AsaCrownExternalFixtureView::body(std::ostream&)
{
    return KTV_PENDING();
}

int AsaCrownExternalFixtureView::getTypeId() const
{
    return KTV_PENDING();
}

bool AsaCrownExternalFixtureView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
