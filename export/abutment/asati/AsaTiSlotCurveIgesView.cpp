/*
 * Sets up a curve view on ExportIgesView, unlike its STL and text neighbours, and gives it a
 * logger of its own. The output and type calls return the result of KTV_PENDING() and leave their
 * arguments unused.
 */
#include "export/abutment/asati/AsaTiSlotCurveIgesView.h"

#include "services/Logger.h"
#include "services/Pending.h"

namespace KTV
{

AsaTiSlotCurveIgesView::AsaTiSlotCurveIgesView(const std::string& name, brandel::Component* component)
    : ExportIgesView(name, component),
      m_logger(std::make_shared<Logger>("morvane.zpr.components.AsaTiSlotCurveIgesView"))
{
}

AsaTiSlotCurveIgesView::~AsaTiSlotCurveIgesView() = default;

bool AsaTiSlotCurveIgesView::definition(std::string)
{
    return KTV_PENDING();
}

bool AsaTiSlotCurveIgesView::body(std::ostream&)
{
    return KTV_PENDING();
}

int AsaTiSlotCurveIgesView::getTypeId() const
{
    return KTV_PENDING();
}

bool AsaTiSlotCurveIgesView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
