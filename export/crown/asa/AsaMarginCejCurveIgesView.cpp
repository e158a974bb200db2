/*
 * KTV_PENDING() stands behind construction and the four overrides alike, with its value converted
 * to int for getTypeId and to bool for the rest; path and stream are not read.
 */
#include "export/crown/asa/AsaMarginCejCurveIgesView.h"

#include "services/Pending.h"

namespace KTV
{

AsaMarginCejCurveIgesView::AsaMarginCejCurveIgesView(const std::string& name, brandel::Component* component)
    : ExportIgesView(name, component)
{
    KTV_PENDING();
}

AsaMarginCejCurveIgesView::~AsaMarginCejCurveIgesView() = default;

bool AsaMarginCejCurveIgesView::definition(std::string)
{
    return KTV_PENDING();
}

bool AsaMarginCejCurveIgesView::body(std::ostream&)
{
    return KTV_PENDING();
}

int AsaMarginCejCurveIgesView::getTypeId() const
{
    return KTV_PENDING();
}

bool AsaMarginCejCurveIgesView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
