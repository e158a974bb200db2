/*
 * Exports a titanium abutment by passing each step to shared abutment helpers, with m_component,
 * m_exportData and m_toothNumber as their common input. Measuring places the component first, and
 * the blank check draws its figure from that measuring. The view list is built in one call and
 * handed to write in another, so write works on whatever list its caller passes.
 */
#include "export/abutment/TiExport.h"

#include "components/abutments/TitaniumAbutmentComp.h"
#include "data/production/ExportData.h"
#include "export/abutment/AbutmentViewLists.h"
#include "export/abutment/AbutmentWriterSteps.h"
#include "export/views/ViewListBuilder.h"

namespace KTV
{

TiExport::TiExport(TitaniumAbutmentComp* component, ExportData* data) : GenExport(component, data) {}

TiExport::~TiExport() = default;

void TiExport::checkBlankConstraint()
{
    // Measuring goes in as a callable, so placement and measuring run only if the helper calls it;
    // just the second measure of the pair is used.
    checkAbutmentBlankConstraint(*m_component, *m_exportData, m_toothNumber,
                                 [this] { return getBlankMeasures().second; });
}

bool TiExport::write(const std::string& exportFolder, const std::string& viewerFolder,
                     std::vector<ExportView*>& views)
{
    const std::vector<FileSetRow> rows =
        titaniumFileSet(m_toothNumber, m_component->isHealing(), [this] { return isITeroCase(); });
    return writeFileSet(rows, exportFolder, viewerFolder, views);
}

std::pair<double, double> TiExport::getBlankMeasures()
{
    // Runs on each call, ahead of the measuring, so a caller need not have placed the component
    // itself.
    preparePlacement();
    return measureAbutmentSolid(*m_component, 1, true);
}

void TiExport::preparePlacement()
{
    m_component->prepareExportPlacement();
}

std::vector<ExportView*>* TiExport::makeViews()
{
    return newViewList(
        [this](std::vector<ExportView*>& views)
        { appendTitaniumViews(views, m_component, writerViewOptions(*m_component, *m_exportData)); });
}

} // namespace KTV
