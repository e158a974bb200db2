/*
 * Answers calls on this view with KTV_PENDING(): the constructor runs it once, and each
 * value-returning method hands its result back as the bool or int of its signature. The parameters
 * are unnamed because no body reads them, so a mesh, corner list or stream passed in is left
 * untouched.
 */
#include "export/abutment/ekv/EkvBaseStlView.h"

#include "services/Pending.h"

namespace KTV
{

EkvBaseStlView::EkvBaseStlView(const std::string& name, brandel::Component* component)
    : ExportStlView(name, component)
{
    KTV_PENDING();
}

EkvBaseStlView::~EkvBaseStlView() = default;

bool EkvBaseStlView::definition(std::string)
{
    return KTV_PENDING();
}

bool EkvBaseStlView::body(std::ostream&)
{
    return KTV_PENDING();
}

int EkvBaseStlView::getTypeId() const
{
    return KTV_PENDING();
}

bool EkvBaseStlView::isA(int) const
{
    return KTV_PENDING();
}

int EkvBaseStlView::addMachiningFormTools(TriangleMesh&)
{
    return KTV_PENDING();
}

int EkvBaseStlView::buildMachiningPost(TriangleMesh&)
{
    return KTV_PENDING();
}

int EkvBaseStlView::buildPyramid(TriangleMesh&)
{
    return KTV_PENDING();
}

int EkvBaseStlView::GenPyramidTop(TriangleMesh&, std::vector<Point3>&, int, bool)
{
    return KTV_PENDING();
}

int EkvBaseStlView::getPyramidTopCorners(TriangleMesh&, std::vector<Point3>&)
{
    return KTV_PENDING();
}

} // namespace KTV
