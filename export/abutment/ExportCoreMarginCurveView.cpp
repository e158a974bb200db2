/*
 * Builds on ExportIgesView and adds a shared logger on its own channel; definition, body,
 * getTypeId and isA ignore their arguments and return what KTV_PENDING() yields, as bool or int.
 */
#include "export/abutment/ExportCoreMarginCurveView.h"

#include "services/Logger.h"
#include "services/Pending.h"

namespace KTV
{

ExportCoreMarginCurveView::ExportCoreMarginCurveView(const std::string& name, brandel::Component* component)
    : ExportIgesView(name, component),
      m_logger(std::make_shared<Logger>("morvane.zpr.components.exportcoremargincurveview"))
{
}

ExportCoreMarginCurveView::~ExportCoreMarginCurveView() = default;

bool ExportCoreMarginCurveView::definition(std::string)
{
    return KTV_PENDING();
}

bool ExportCoreMarginCurveView::body(std::ostream&)
{
    return KTV_PENDING();
}

int ExportCoreMarginCurveView::getTypeId() const
{
    return KTV_PENDING();
}

bool ExportCoreMarginCurveView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
