/*
 * Forwards name and component to ExportStlView; after that each call evaluates KTV_PENDING() and
 * returns its value in the declared type. Nothing is stored between calls, and no path or stream
 * is touched here.
 */
#include "export/crown/sr/SRCrownViewStlView.h"

#include "services/Pending.h"

namespace KTV
{

SRCrownViewStlView::SRCrownViewStlView(const std::string& name, brandel::Component* component)
    : ExportStlView(name, component)
{
    KTV_PENDING();
}

SRCrownViewStlView::~SRCrownViewStlView() = default;

bool SRCrownViewStlView::definition(std::string)
{
    return KTV_PENDING();
}

bool SRCrownViewStlView::body(std::ostream&)
{
    return KTV_PENDING();
}

int SRCrownViewStlView::getTypeId() const
{
    return KTV_PENDING();
}

bool SRCrownViewStlView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
