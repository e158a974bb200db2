/*
 * The overrides share one source for their results, the value of KTV_PENDING(), which the
 * constructor also calls once the ExportStlView base has name and component.
 */
#include "export/crown/asa/AsaCrownSlotStlView.h"

#include "services/Pending.h"

namespace KTV
{

AsaCrownSlotStlView::AsaCrownSlotStlView(const std::string& name, brandel::Component* component)
    : ExportStlView(name, component)
{
    KTV_PENDING();
}

AsaCrownSlotStlView::~AsaCrownSlotStlView() = default;

bool AsaCrownSlotStlView::definition(std::string)
{
    return KTV_PENDING();
}

bool AsaCrownSlotStlView::body(std::ostream&)
{
    return KTV_PENDING();
}

int AsaCrownSlotStlView::getTypeId() const
{
    return KTV_PENDING();
}

bool AsaCrownSlotStlView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
