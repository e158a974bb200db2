#include "export/crown/temp/TempCrownOcclusalCurveView.h"

#include "services/Pending.h"

namespace KTV
{

TempCrownOcclusalCurveView::TempCrownOcclusalCurveView(const std::string& name, brandel::Component* component)
    : ExportIgesView(name, component)
{
    KTV_PENDING();
}

TempCrownOcclusalCurveView::~TempCrownOcclusalCurveView() = default;

bool TempCrownOcclusalCurveView::definition(std::string)
{
    return KTV_PENDING();
}

bool TempCrownOcclusalCurveView::body(std::ostream&)
{
    return KTV_PENDING();
}

int TempCrownOcclusalCurveView::getTypeId() const
{
    return KTV_PENDING();
}

bool TempCrownOcclusalCurveView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
