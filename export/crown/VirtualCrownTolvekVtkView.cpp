/*
 * Construction and the four overrides pass straight to KTV_PENDING(), whose value becomes the bool
 * or int result; the path, stream and type id arguments are unnamed and play no part.
 */
#include "export/crown/VirtualCrownTolvekVtkView.h"

#include "services/Pending.h"

namespace KTV
{

VirtualCrownTolvekVtkView::VirtualCrownTolvekVtkView(const std::string& name, brandel::Component* component)
    : ExportStlView(name, component)
{
    KTV_PENDING();
}

VirtualCrownTolvekVtkView::~VirtualCrownTolvekVtkView() = default;

bool VirtualCrownTolvekVtkView::definition(std::string)
{
    return KTV_PENDING();
}

bool VirtualCrownTolvekVtkView::body(std::ostream&)
{
    return KTV_PENDING();
}

int VirtualCrownTolvekVtkView::getTypeId() const
{
    return KTV_PENDING();
}

bool VirtualCrownTolvekVtkView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
