#include "export/abutment/ExportCoreLabModelView.h"

#include "services/Pending.h"

namespace KTV
{

ExportCoreLabModelView::ExportCoreLabModelView(const std::string& name, brandel::Component* component)
    : ExportStlView(name, component, {kTypeId})
{
    KTV_PENDING();
}

ExportCoreLabModelView::~ExportCoreLabModelView() = default;

bool ExportCoreLabModelView::definition(std::string)
{
    return KTV_PENDING();
}

bool ExportCoreLabModelView::body(std::ostream&)
{
    return KTV_PENDING();
}

int ExportCoreLabModelView::buildBase(std::vector<Point3>&, TriangleMesh&)
{
    return KTV_PENDING();
}

int ExportCoreLabModelView::addPost(TriangleMesh&, double, double, double)
{
    return KTV_PENDING();
}

} // namespace KTV
