/*
 * Passes construction and the four overrides through KTV_PENDING(). The overrides return its
 * result converted to their own type, and the path, stream and type number go unread.
 */
#include "export/abutment/ekv/EkvExportCoreModelView.h"

#include "services/Pending.h"

namespace KTV
{

EkvExportCoreModelView::EkvExportCoreModelView(const std::string& name, brandel::Component* component)
    : ExportStlView(name, component)
{
    KTV_PENDING();
}

EkvExportCoreModelView::~EkvExportCoreModelView() = default;

bool EkvExportCoreModelView::definition(std::string)
{
    return KTV_PENDING();
}

bool EkvExportCoreModelView::body(std::ostream&)
{
    return KTV_PENDING();
}

int EkvExportCoreModelView::getTypeId() const
{
    return KTV_PENDING();
}

bool EkvExportCoreModelView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
