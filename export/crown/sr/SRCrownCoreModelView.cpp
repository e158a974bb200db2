/*
 * Forwards name and component to ExportStlView and answers each later call with the value of
 * KTV_PENDING(), converted to the return type. No state is kept here, so the calls need no
 * particular order among themselves.
 */
#include "export/crown/sr/SRCrownCoreModelView.h"

#include "services/Pending.h"

namespace KTV
{

SRCrownCoreModelView::SRCrownCoreModelView(const std::string& name, brandel::Component* component)
    : ExportStlView(name, component)
{
    KTV_PENDING();
}

SRCrownCoreModelView::~SRCrownCoreModelView() = default;

bool SRCrownCoreModelView::definition(std::string)
{
    return KTV_PENDING();
}

bool SRCrownCoreModelView::body(std::ostream&)
{
    return KTV_PENDING();
}

int SRCrownCoreModelView::getTypeId() const
{
    return KTV_PENDING();
}

bool SRCrownCoreModelView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
