/*
 * Hands name and component to ExportStlView and takes the result of each output and type call from
 * KTV_PENDING(). The arguments of those calls are not read.
 */
#include "export/abutment/conus/ConusDICapStlView.h"

#include "services/Pending.h"

namespace KTV
{

ConusDICapStlView::ConusDICapStlView(const std::string& name, brandel::Component* component)
    : ExportStlView(name, component)
{
    KTV_PENDING();
}

ConusDICapStlView::~ConusDICapStlView() = default;

bool ConusDICapStlView::definition(std::string)
{
    return KTV_PENDING();
}

bool ConusDICapStlView::body(std::ostream&)
{
    return KTV_PENDING();
}

int ConusDICapStlView::getTypeId() const
{
    return KTV_PENDING();
}

bool ConusDICapStlView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
