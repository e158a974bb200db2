#include "export/views/ExportStlView.h"

#include "editor/TypeIds.h"
#include "editor/model/Component.h"
#include "services/Logger.h"
#include "services/Pending.h"

namespace KTV
{

ExportStlView::ExportStlView(const std::string& name, brandel::Component* component)
    : ExportStlView(name, component, {TypeIds::ExportStlView})
{
}

ExportStlView::ExportStlView(const std::string& name, brandel::Component* component,
                             const ExportViewDescription& description)
    : ExportView(name, component, description),
      m_logger(std::make_shared<Logger>("morvane.zpr.components.exportstlview"))
{
    m_logger->trace("entering ExportStlView() USE_BRANDEL constructor; subj->getName: " +
                    (component ? component->getName() : std::string()));
}

ExportStlView::~ExportStlView() = default;

bool ExportStlView::isA(int typeId) const
{
    return typeId == TypeIds::ExportStlView || ExportView::isA(typeId);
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
