/*
 * Hands name and component to ExportStlView and answers the type, output and mesh calls with
 * whatever KTV_PENDING() yields. The parameters of those calls are unnamed, so no stream, mesh or
 * point list is read or changed here.
 */
#include "export/abutment/TitaniumBaseStlView.h"

#include "services/Pending.h"

namespace KTV
{

TitaniumBaseStlView::TitaniumBaseStlView(const std::string& name, brandel::Component* component)
    : ExportStlView(name, component)
{
    KTV_PENDING();
}

TitaniumBaseStlView::~TitaniumBaseStlView() = default;

bool TitaniumBaseStlView::definition(std::string)
{
    return KTV_PENDING();
}

bool TitaniumBaseStlView::body(std::ostream&)
{
    return KTV_PENDING();
}

int TitaniumBaseStlView::getTypeId() const
{
    return KTV_PENDING();
}

bool TitaniumBaseStlView::isA(int) const
{
    return KTV_PENDING();
}

// The mesh arrives by non-const reference but is not touched, so the caller's triangles stay as
// they were.
int TitaniumBaseStlView::addMachiningFormTools(TriangleMesh&)
{
    return KTV_PENDING();
}

int TitaniumBaseStlView::buildMachiningPost(TriangleMesh&)
{
    return KTV_PENDING();
}

int TitaniumBaseStlView::buildPyramid(TriangleMesh&)
{
    return KTV_PENDING();
}

// The corner list is left as passed, so a caller must not count on points being appended by this
// call.
int TitaniumBaseStlView::GenPyramidTop(TriangleMesh&, std::vector<Point3>&, int, bool)
{
    return KTV_PENDING();
}

int TitaniumBaseStlView::getPyramidTopCorners(TriangleMesh&, std::vector<Point3>&)
{
    return KTV_PENDING();
}

} // namespace KTV
