#include "export/abutment/TitaniumWilleminStlView.h"

#include "services/Pending.h"

namespace KTV
{

TitaniumWilleminStlView::TitaniumWilleminStlView(const std::string& name, brandel::Component* component)
    : ExportStlView(name, component)
{
    KTV_PENDING();
}

TitaniumWilleminStlView::~TitaniumWilleminStlView() = default;

bool TitaniumWilleminStlView::definition(std::string)
{
    return KTV_PENDING();
}

bool TitaniumWilleminStlView::body(std::ostream&)
{
    return KTV_PENDING();
}

int TitaniumWilleminStlView::getTypeId() const
{
    return KTV_PENDING();
}

bool TitaniumWilleminStlView::isA(int) const
{
    return KTV_PENDING();
}

int TitaniumWilleminStlView::readPartHeights(double&, double&)
{
    return KTV_PENDING();
}

Point3 TitaniumWilleminStlView::computeWebCenter()
{
    return KTV_PENDING();
}

int TitaniumWilleminStlView::addWebMesh(TriangleMesh&)
{
    return KTV_PENDING();
}

int TitaniumWilleminStlView::addTopMesh(TriangleMesh&)
{
    return KTV_PENDING();
}

int TitaniumWilleminStlView::buildTopOutlines(double, double, Polyline&, Polyline&)
{
    return KTV_PENDING();
}

int TitaniumWilleminStlView::addMachiningParts(TriangleMesh&)
{
    return KTV_PENDING();
}

int TitaniumWilleminStlView::addPostMesh(TriangleMesh&)
{
    return KTV_PENDING();
}

bool TitaniumWilleminStlView::needsOcclusalCap()
{
    return KTV_PENDING();
}

int TitaniumWilleminStlView::adjustPostLength(double&, double, double)
{
    return KTV_PENDING();
}

double TitaniumWilleminStlView::computeToolClearanceHeight(double)
{
    return KTV_PENDING();
}

int TitaniumWilleminStlView::computePostExposure()
{
    return KTV_PENDING();
}

} // namespace KTV
