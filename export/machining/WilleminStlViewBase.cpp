#include "export/machining/WilleminStlViewBase.h"

#include "services/Pending.h"

namespace KTV
{

WilleminStlViewBase::WilleminStlViewBase(const std::string& name, brandel::Component* component,
                                         const ExportViewDescription& description)
    : ExportStlView(name, component, description)
{
    KTV_PENDING();
}

bool WilleminStlViewBase::definition(std::string)
{
    return KTV_PENDING();
}

bool WilleminStlViewBase::body(std::ostream&)
{
    return KTV_PENDING();
}

int WilleminStlViewBase::readPartHeights(double&, double&)
{
    return KTV_PENDING();
}

Point3 WilleminStlViewBase::computeWebCenter()
{
    return KTV_PENDING();
}

int WilleminStlViewBase::addWebMesh(TriangleMesh&)
{
    return KTV_PENDING();
}

int WilleminStlViewBase::addTopMesh(TriangleMesh&)
{
    return KTV_PENDING();
}

int WilleminStlViewBase::buildTopOutlines(double, double, Polyline&, Polyline&)
{
    return KTV_PENDING();
}

} // namespace KTV
