/*
 * Builds on ExportIgesView instead of the text view and adds a shared logger on its own channel;
 * definition, body, getTypeId and isA ignore their arguments and return what KTV_PENDING() yields.
 */
#include "export/abutment/ExportCBoreCurveIgesView.h"

#include "services/Logger.h"
#include "services/Pending.h"

namespace KTV
{

ExportCBoreCurveIgesView::ExportCBoreCurveIgesView(const std::string& name, brandel::Component* component)
    : ExportIgesView(name, component),
      m_logger(std::make_shared<Logger>("morvane.zpr.components.exportcborecurveigesview"))
{
}

ExportCBoreCurveIgesView::~ExportCBoreCurveIgesView() = default;

bool ExportCBoreCurveIgesView::definition(std::string)
{
    return KTV_PENDING();
}

bool ExportCBoreCurveIgesView::body(std::ostream&)
{
    return KTV_PENDING();
}

int ExportCBoreCurveIgesView::getTypeId() const
{
    return KTV_PENDING();
}

bool ExportCBoreCurveIgesView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
