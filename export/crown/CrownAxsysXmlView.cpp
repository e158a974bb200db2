#include "export/crown/CrownAxsysXmlView.h"

#include "services/Pending.h"

namespace KTV
{

CrownAxsysXmlView::CrownAxsysXmlView(const std::string& name, brandel::Component* component)
    : ExportTextView(name, component, {kTypeId})
{
    KTV_PENDING();
}

CrownAxsysXmlView::~CrownAxsysXmlView() = default;

bool CrownAxsysXmlView::definition(std::string)
{
    return KTV_PENDING();
}

bool CrownAxsysXmlView::body(std::ostream&)
{
    return KTV_PENDING();
}

void CrownAxsysXmlView::addConstructionFile(std::string)
{
    KTV_PENDING();
}

void CrownAxsysXmlView::writeVec3(std::ostream&, const Point3&)
{
    KTV_PENDING();
}

void CrownAxsysXmlView::writePointList(std::ostream&, const std::string&, const std::vector<Point3>&)
{
    KTV_PENDING();
}

void CrownAxsysXmlView::writeMatrixElement(std::ostream&, const std::string&, const Transformer&)
{
    KTV_PENDING();
}

} // namespace KTV
