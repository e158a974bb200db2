/*
 * Forwards name and component to ExportStlView and takes the outcome of each export call and type
 * query from KTV_PENDING(). Callers see its value as bool or int, independent of their arguments.
 */
#include "export/crown/sr/SRCrownStlView.h"

#include "services/Pending.h"

namespace KTV
{

SRCrownStlView::SRCrownStlView(const std::string& name, brandel::Component* component)
    : ExportStlView(name, component)
{
    KTV_PENDING();
}

SRCrownStlView::~SRCrownStlView() = default;

bool SRCrownStlView::definition(std::string)
{
    return KTV_PENDING();
}

bool SRCrownStlView::body(std::ostream&)
{
    return KTV_PENDING();
}

int SRCrownStlView::getTypeId() const
{
    return KTV_PENDING();
}

bool SRCrownStlView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
