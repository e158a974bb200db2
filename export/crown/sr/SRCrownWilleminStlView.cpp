#include "export/crown/sr/SRCrownWilleminStlView.h"

#include "services/Pending.h"

namespace KTV
{

SRCrownWilleminStlView::SRCrownWilleminStlView(const std::string& name, brandel::Component* component)
    : ExportStlView(name, component, {kTypeId})
{
    KTV_PENDING();
}

SRCrownWilleminStlView::~SRCrownWilleminStlView() = default;

bool SRCrownWilleminStlView::definition(std::string)
{
    return KTV_PENDING();
}

bool SRCrownWilleminStlView::body(std::ostream&)
{
    return KTV_PENDING();
}

void SRCrownWilleminStlView::getWilleminHeights(double&, double&)
{
    KTV_PENDING();
}

int SRCrownWilleminStlView::addWilleminParts(TriangleMesh&)
{
    return KTV_PENDING();
}

int SRCrownWilleminStlView::addInterfaceCap(TriangleMesh&, int, AbutmentComp*)
{
    return KTV_PENDING();
}

int SRCrownWilleminStlView::addPost(TriangleMesh&)
{
    return KTV_PENDING();
}

int SRCrownWilleminStlView::adjustPostLength(double&, double, double)
{
    return KTV_PENDING();
}

double SRCrownWilleminStlView::computeToolClearanceHeight(double, double)
{
    return KTV_PENDING();
}

int SRCrownWilleminStlView::checkPostExposure(double)
{
    return KTV_PENDING();
}

bool SRCrownWilleminStlView::needsOcclusalCap()
{
    return KTV_PENDING();
}

int SRCrownWilleminStlView::addWeb(TriangleMesh&)
{
    return KTV_PENDING();
}

Point3 SRCrownWilleminStlView::getWebAnchorPoint()
{
    return KTV_PENDING();
}

void SRCrownWilleminStlView::buildWebOutlines(double, double, double, const Point3&, double, double,
                                              std::vector<std::vector<Point3>>&)
{
    KTV_PENDING();
}

int SRCrownWilleminStlView::addOcclusalCap(TriangleMesh&)
{
    return KTV_PENDING();
}

void SRCrownWilleminStlView::buildOcclusalCapOutlines(double, double, double,
                                                      std::vector<std::vector<Point3>>&)
{
    KTV_PENDING();
}

} // namespace KTV
