/*
 * Sets itself up through ExportIgesView's two-argument constructor, so it passes on no description
 * of its own, and adds a logger held through a shared pointer; each of the four overrides returns
 * the value of KTV_PENDING.
 */
#include "export/views/ExportMarginCurveIgesView.h"

#include "services/Logger.h"
#include "services/Pending.h"

namespace KTV
{

ExportMarginCurveIgesView::ExportMarginCurveIgesView(const std::string& name, brandel::Component* component)
    : ExportIgesView(name, component),
      m_logger(std::make_shared<Logger>("morvane.zpr.components.exportmargincurveigesview"))
{
}

ExportMarginCurveIgesView::~ExportMarginCurveIgesView() = default;

bool ExportMarginCurveIgesView::definition(std::string)
{
    return KTV_PENDING();
}

bool ExportMarginCurveIgesView::body(std::ostream&)
{
    return KTV_PENDING();
}

int ExportMarginCurveIgesView::getTypeId() const
{
    return KTV_PENDING();
}

bool ExportMarginCurveIgesView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
