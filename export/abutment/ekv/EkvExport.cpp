/*
 * Runs the healing abutment's product export: it picks the views, builds the file set and measures
 * the blank. The blank check gets the measuring as a callback, which places the component before
 * it touches the solid.
 */
#include "export/abutment/ekv/EkvExport.h"

#include "components/abutments/AbutmentComp.h"
#include "design/solids/HealingAbutment.h"
#include "export/abutment/AbutmentViewLists.h"
#include "export/abutment/AbutmentWriterSteps.h"
#include "export/views/ViewListBuilder.h"
#include "services/Config.h"

namespace KTV
{

EkvExport::EkvExport(AbutmentComp* component, ExportData* data) : GenExport(component, data) {}

EkvExport::~EkvExport() = default;

void EkvExport::checkBlankConstraint()
{
    // Only the second measure of the pair goes to the check, and placement and measuring run when
    // the helper calls the lambda.
    checkAbutmentBlankConstraint(*m_component, *m_exportData, m_toothNumber,
                                 [this] { return getBlankMeasures().second; });
}

void EkvExport::appendViews(std::vector<ExportView*>& views)
{
    AbutmentViewOptions options;
    options.willemin = m_component->parametersLoaded();
    appendHealingViews(views, m_component, options);
}

bool EkvExport::write(const std::string& exportFolder, const std::string& viewerFolder,
                      std::vector<ExportView*>& views)
{
    // The name is built twice, with m_prefix and with an empty prefix; UseInternalName goes along
    // as the switch.
    const std::vector<FileSetRow> rows =
        healingFileSet(makeExportName(m_caseNumber, m_toothNumber, m_prefix, m_revision),
                       makeExportName(m_caseNumber, m_toothNumber, "", m_revision),
                       Config::getBool("HealingAbutment", "UseInternalName"));
    return writeFileSet(rows, exportFolder, viewerFolder, views);
}

std::pair<double, double> EkvExport::getBlankMeasures()
{
    preparePlacement();
    HealingAbutment* healing = m_component->getHealingModel();
    if (!healing)
        return {0.0, 0.0};
    // The cut is switched on before the mesh is fetched, and it stays on after this method
    // returns.
    healing->setCBoreCutEnabled(true);
    const TriangleMesh* mesh = healing->getSolidMesh();
    if (!mesh)
        return {0.0, 0.0};
    return measureAlongAxis(*mesh, m_component->getExportMatrix(0), 1);
}

// The plain abutment of a healing abutment places nothing itself.
void EkvExport::preparePlacement()
{
    m_component->placeOnPoiForExport();
}

std::vector<ExportView*>* EkvExport::makeViews()
{
    return newViewList([this](std::vector<ExportView*>& views) { appendViews(views); });
}

} // namespace KTV
