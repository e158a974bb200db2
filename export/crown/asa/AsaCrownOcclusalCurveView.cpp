/*
 * Construction sets up the ExportIgesView base and then calls KTV_PENDING(); definition, body and
 * the type queries return that call's value and ignore the path, stream or id given.
 */
#include "export/crown/asa/AsaCrownOcclusalCurveView.h"

#include "services/Pending.h"

namespace KTV
{

AsaCrownOcclusalCurveView::AsaCrownOcclusalCurveView(const std::string& name, brandel::Component* component)
    : ExportIgesView(name, component)
{
    KTV_PENDING();
}

AsaCrownOcclusalCurveView::~AsaCrownOcclusalCurveView() = default;

bool AsaCrownOcclusalCurveView::definition(std::string)
{
    return KTV_PENDING();
}

bool AsaCrownOcclusalCurveView::body(std::ostream&)
{
    return KTV_PENDING();
}

int AsaCrownOcclusalCurveView::getTypeId() const
{
    return KTV_PENDING();
}

bool AsaCrownOcclusalCurveView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
