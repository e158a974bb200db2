#include "export/crown/temp/TempCrownMarginCurveIgesView.h"

#include "services/Pending.h"

namespace KTV
{

TempCrownMarginCurveIgesView::TempCrownMarginCurveIgesView(const std::string& name,
                                                           brandel::Component* component)
    : ExportIgesView(name, component)
{
    KTV_PENDING();
}

TempCrownMarginCurveIgesView::~TempCrownMarginCurveIgesView() = default;

bool TempCrownMarginCurveIgesView::definition(std::string)
{
    return KTV_PENDING();
}

bool TempCrownMarginCurveIgesView::body(std::ostream&)
{
    return KTV_PENDING();
}

int TempCrownMarginCurveIgesView::getTypeId() const
{
    return KTV_PENDING();
}

bool TempCrownMarginCurveIgesView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
