/*
 * The constructor hands name and component to ExportTextView and then calls KTV_PENDING(); the
 * overrides return that call's value, converted to bool or int, without reading their arguments.
 */
#include "export/crown/VirtualCrownTolvekXmlView.h"

#include "services/Pending.h"

namespace KTV
{

VirtualCrownTolvekXmlView::VirtualCrownTolvekXmlView(const std::string& name, brandel::Component* component)
    : ExportTextView(name, component)
{
    KTV_PENDING();
}

VirtualCrownTolvekXmlView::~VirtualCrownTolvekXmlView() = default;

bool VirtualCrownTolvekXmlView::definition(std::string)
{
    return KTV_PENDING();
}

bool VirtualCrownTolvekXmlView::body(std::ostream&)
{
    return KTV_PENDING();
}

int VirtualCrownTolvekXmlView::getTypeId() const
{
    return KTV_PENDING();
}

bool VirtualCrownTolvekXmlView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
