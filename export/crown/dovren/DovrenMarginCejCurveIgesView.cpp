/*
 * Initialises ExportIgesView with the name and component before the constructor body runs, so the
 * base is fully built when KTV_PENDING is reached. The methods are single calls to the macro and
 * return its value without looking at their parameters.
 */
#include "export/crown/dovren/DovrenMarginCejCurveIgesView.h"

#include "services/Pending.h"

namespace KTV
{

DovrenMarginCejCurveIgesView::DovrenMarginCejCurveIgesView(const std::string& name,
                                                           brandel::Component* component)
    : ExportIgesView(name, component)
{
    KTV_PENDING();
}

DovrenMarginCejCurveIgesView::~DovrenMarginCejCurveIgesView() = default;

bool DovrenMarginCejCurveIgesView::definition(std::string)
{
    return KTV_PENDING();
}

bool DovrenMarginCejCurveIgesView::body(std::ostream&)
{
    return KTV_PENDING();
}

int DovrenMarginCejCurveIgesView::getTypeId() const
{
    return KTV_PENDING();
}

bool DovrenMarginCejCurveIgesView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
