/*
 * Passes name and component to ExportStlView and returns the result of KTV_PENDING() from each
 * output and type call, without using the string or stream it is given.
 */
#include "export/abutment/asati/AsaTiWilleminStlView.h"

#include "services/Pending.h"

namespace KTV
{

AsaTiWilleminStlView::AsaTiWilleminStlView(const std::string& name, brandel::Component* component)
    : ExportStlView(name, component)
{
    KTV_PENDING();
}

AsaTiWilleminStlView::~AsaTiWilleminStlView() = default;

bool AsaTiWilleminStlView::definition(std::string)
{
    return KTV_PENDING();
}

bool AsaTiWilleminStlView::body(std::ostream&)
{
    return KTV_PENDING();
}

int AsaTiWilleminStlView::getTypeId() const
{
    return KTV_PENDING();
}

bool AsaTiWilleminStlView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
