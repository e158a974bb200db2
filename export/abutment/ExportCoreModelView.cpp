/*
 * Passes name and component to ExportStlView; the constructor evaluates KTV_PENDING() and drops
 * its value, while definition, body, getTypeId and isA return it as bool or int.
 */
#include "export/abutment/ExportCoreModelView.h"

#include "services/Pending.h"

namespace KTV
{

ExportCoreModelView::ExportCoreModelView(const std::string& name, brandel::Component* component)
    : ExportStlView(name, component)
{
    KTV_PENDING();
}

ExportCoreModelView::~ExportCoreModelView() = default;

bool ExportCoreModelView::definition(std::string)
{
    return KTV_PENDING();
}

bool ExportCoreModelView::body(std::ostream&)
{
    return KTV_PENDING();
}

int ExportCoreModelView::getTypeId() const
{
    return KTV_PENDING();
}

bool ExportCoreModelView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
