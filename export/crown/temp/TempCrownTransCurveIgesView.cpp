#include "export/crown/temp/TempCrownTransCurveIgesView.h"

#include "services/Pending.h"

namespace KTV
{

TempCrownTransCurveIgesView::TempCrownTransCurveIgesView(const std::string& name,
                                                         brandel::Component* component)
    : ExportIgesView(name, component)
{
    KTV_PENDING();
}

TempCrownTransCurveIgesView::~TempCrownTransCurveIgesView() = default;

bool TempCrownTransCurveIgesView::definition(std::string)
{
    return KTV_PENDING();
}

bool TempCrownTransCurveIgesView::body(std::ostream&)
{
    return KTV_PENDING();
}

int TempCrownTransCurveIgesView::getTypeId() const
{
    return KTV_PENDING();
}

bool TempCrownTransCurveIgesView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
