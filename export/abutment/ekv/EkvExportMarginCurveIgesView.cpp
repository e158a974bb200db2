/*
 * Sets up a margin curve view with a logger under its own name, separate from that of the
 * counterbore curve view. The constructor only fills the base and the logger; the four overrides
 * return what KTV_PENDING() gives, without reading their arguments.
 */
#include "export/abutment/ekv/EkvExportMarginCurveIgesView.h"

#include "services/Logger.h"
#include "services/Pending.h"

namespace KTV
{

EkvExportMarginCurveIgesView::EkvExportMarginCurveIgesView(const std::string& name,
                                                           brandel::Component* component)
    : ExportIgesView(name, component),
      m_logger(std::make_shared<Logger>("morvane.zpr.components.ekvexportmargincurveigesview"))
{
}

EkvExportMarginCurveIgesView::~EkvExportMarginCurveIgesView() = default;

bool EkvExportMarginCurveIgesView::definition(std::string)
{
    return KTV_PENDING();
}

bool EkvExportMarginCurveIgesView::body(std::ostream&)
{
    return KTV_PENDING();
}

int EkvExportMarginCurveIgesView::getTypeId() const
{
    return KTV_PENDING();
}

bool EkvExportMarginCurveIgesView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
