/*
 * Passes name and component to ExportStlView and answers the output, type and machining calls with
 * the result of KTV_PENDING(), which therefore has to convert to bool, int and Point3 alike.
 */
#include "export/abutment/conus/ConusWilleminStlView.h"

#include "services/Pending.h"

namespace KTV
{

ConusWilleminStlView::ConusWilleminStlView(const std::string& name, brandel::Component* component)
    : ExportStlView(name, component)
{
    KTV_PENDING();
}

ConusWilleminStlView::~ConusWilleminStlView() = default;

bool ConusWilleminStlView::definition(std::string)
{
    return KTV_PENDING();
}

bool ConusWilleminStlView::body(std::ostream&)
{
    return KTV_PENDING();
}

int ConusWilleminStlView::getTypeId() const
{
    return KTV_PENDING();
}

bool ConusWilleminStlView::isA(int) const
{
    return KTV_PENDING();
}

// Both heights are left unwritten, so a caller should initialise them before the call.
int ConusWilleminStlView::readPartHeights(double&, double&)
{
    return KTV_PENDING();
}

Point3 ConusWilleminStlView::computeWebCenter()
{
    return KTV_PENDING();
}

int ConusWilleminStlView::addWebMesh(TriangleMesh&)
{
    return KTV_PENDING();
}

int ConusWilleminStlView::addTopMesh(TriangleMesh&)
{
    return KTV_PENDING();
}

// The two outlines keep whatever the caller put in them.
int ConusWilleminStlView::buildTopOutlines(double, double, Polyline&, Polyline&)
{
    return KTV_PENDING();
}

} // namespace KTV
