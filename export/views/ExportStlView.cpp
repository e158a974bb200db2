#include "export/views/ExportStlView.h"

#include "services/Logger.h"
#include "services/Pending.h"

namespace KTV
{

ExportStlView::ExportStlView(const std::string& name, brandel::Component* component)
    : ExportView(name, component), m_logger(std::make_shared<Logger>("morvane.zpr.components.exportstlview"))
{
    KTV_PENDING();
}

ExportStlView::~ExportStlView() = default;

int ExportStlView::getTypeId() const
{
    return KTV_PENDING();
}

bool ExportStlView::isA(int) const
{
    return KTV_PENDING();
}

int ExportStlView::buildCapMesh(TriangleMesh&, int)
{
    return KTV_PENDING();
}

int ExportStlView::buildFixtureBase(TriangleMesh&, const std::vector<Point3>&, AbutmentComp*)
{
    return KTV_PENDING();
}

int ExportStlView::computeFixtureAbutmentParameters(AbutmentComp*, CementedCrownComp*, double, double,
                                                    AbutmentParameters&)
{
    return KTV_PENDING();
}

} // namespace KTV
