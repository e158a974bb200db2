/*
 * Passes name and component to ExportStlView and answers the output and type calls with the result
 * of KTV_PENDING(). The stream given to body gets no data from this code.
 */
#include "export/abutment/asati/AsaTiCoreStlView.h"

#include "services/Pending.h"

namespace KTV
{

AsaTiCoreStlView::AsaTiCoreStlView(const std::string& name, brandel::Component* component)
    : ExportStlView(name, component)
{
    KTV_PENDING();
}

AsaTiCoreStlView::~AsaTiCoreStlView() = default;

bool AsaTiCoreStlView::definition(std::string)
{
    return KTV_PENDING();
}

bool AsaTiCoreStlView::body(std::ostream&)
{
    return KTV_PENDING();
}

int AsaTiCoreStlView::getTypeId() const
{
    return KTV_PENDING();
}

bool AsaTiCoreStlView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
