#include "export/abutment/TitaniumWilleminStlView.h"

#include "services/Pending.h"

namespace KTV
{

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
