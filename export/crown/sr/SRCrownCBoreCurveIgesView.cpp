/*
 * Forwards name and component to ExportIgesView; building the view and querying it both go through
 * KTV_PENDING(), whose value becomes the bool or int result. The path, stream and type id
 * arguments are unnamed and have no influence.
 */
#include "export/crown/sr/SRCrownCBoreCurveIgesView.h"

#include "services/Pending.h"

namespace KTV
{

SRCrownCBoreCurveIgesView::SRCrownCBoreCurveIgesView(const std::string& name, brandel::Component* component)
    : ExportIgesView(name, component)
{
    KTV_PENDING();
}

SRCrownCBoreCurveIgesView::~SRCrownCBoreCurveIgesView() = default;

bool SRCrownCBoreCurveIgesView::definition(std::string)
{
    return KTV_PENDING();
}

bool SRCrownCBoreCurveIgesView::body(std::ostream&)
{
    return KTV_PENDING();
}

int SRCrownCBoreCurveIgesView::getTypeId() const
{
    return KTV_PENDING();
}

bool SRCrownCBoreCurveIgesView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
