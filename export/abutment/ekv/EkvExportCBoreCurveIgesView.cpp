/*
 * Sets up a counterbore curve view with its own named logger and leaves the rest to KTV_PENDING().
 * The constructor itself does not call it, so creating the view only names it, binds the component
 * and makes the logger.
 */
#include "export/abutment/ekv/EkvExportCBoreCurveIgesView.h"

#include "services/Logger.h"
#include "services/Pending.h"

namespace KTV
{

EkvExportCBoreCurveIgesView::EkvExportCBoreCurveIgesView(const std::string& name,
                                                         brandel::Component* component)
    : ExportIgesView(name, component),
      m_logger(std::make_shared<Logger>("morvane.zpr.components.ekvexportcborecurveigesview"))
{
}

EkvExportCBoreCurveIgesView::~EkvExportCBoreCurveIgesView() = default;

bool EkvExportCBoreCurveIgesView::definition(std::string)
{
    return KTV_PENDING();
}

bool EkvExportCBoreCurveIgesView::body(std::ostream&)
{
    return KTV_PENDING();
}

int EkvExportCBoreCurveIgesView::getTypeId() const
{
    return KTV_PENDING();
}

bool EkvExportCBoreCurveIgesView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
