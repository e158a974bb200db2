/*
 * Exports a titanium abutment with its own file set and view list, leaving placement, measuring
 * and file writing to the component and shared helpers. Views can be gathered in two ways:
 * appendViews adjusts the options before adding to a given list, while makeViews builds a new list
 * from the unadjusted options. The blank check relies on getBlankMeasures, which places the
 * component first.
 */
#include "export/abutment/asati/AsaTiAbutmentExport.h"
#include "components/abutments/TitaniumAbutmentComp.h"
#include "data/material/RemoteScanType.h"
#include "data/production/ExportData.h"
#include "export/abutment/AbutmentViewLists.h"
#include "export/abutment/AbutmentWriterSteps.h"
#include "export/views/ViewListBuilder.h"

namespace KTV
{

AsaTiAbutmentExport::AsaTiAbutmentExport(TitaniumAbutmentComp* component, ExportData* data)
    : GenExport(component, data)
{
}

AsaTiAbutmentExport::~AsaTiAbutmentExport() = default;

void AsaTiAbutmentExport::checkBlankConstraint()
{
    checkAbutmentBlankConstraint(*m_component, *m_exportData, m_toothNumber,
                                 [this] { return getBlankMeasures().second; });
}

// Willemin parts always; a case of neither scanner with Tolvek output gets the Tolvek views in
// place of the core views.
void AsaTiAbutmentExport::appendViews(std::vector<ExportView*>& views)
{
    AbutmentViewOptions options = writerViewOptions(*m_component, *m_exportData);
    // Set after writerViewOptions so that it overrides whatever was chosen there.
    options.willemin = true;
    const RemoteScanType scanner(m_component->getCaseIdNumber());
    // The output flag is read only when both scanner tests fail; a case from either scanner keeps
    // its core views even with the flag set.
    if (!scanner.isITero() && !scanner.isTrios() && m_exportData->getFlag(ExportData::kTolvekOutput))
        options.coreViews = AbutmentCoreViews::Tolvek;
    appendAsaTitaniumViews(views, m_component, options);
}

bool AsaTiAbutmentExport::write(const std::string& exportFolder, const std::string& viewerFolder,
                                std::vector<ExportView*>& views)
{
    return writeFileSet(
        asaTitaniumFileSet(m_toothNumber, m_component->isHealing(), [this] { return isITeroCase(); }),
        exportFolder, viewerFolder, views);
}

std::pair<double, double> AsaTiAbutmentExport::getBlankMeasures()
{
    // Placement is repeated here, so the measures do not depend on an earlier call.
    preparePlacement();
    return measureAbutmentSolid(*m_component, 1, true);
}

void AsaTiAbutmentExport::preparePlacement()
{
    m_component->prepareExportPlacement();
}

std::vector<ExportView*>* AsaTiAbutmentExport::makeViews()
{
    // Does not go through appendViews, so a change to the options there has no effect on this
    // list.
    return newViewList(
        [this](std::vector<ExportView*>& views)
        { appendAsaTitaniumViews(views, m_component, writerViewOptions(*m_component, *m_exportData)); });
}

} // namespace KTV
