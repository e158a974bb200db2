/*
 * Exports a conus abutment through the shared abutment helpers, with the conus file set and view
 * list. Measuring places the component first and leaves the solid's counterbore cut switched on,
 * so the blank check can change the solid's state too. The views handed to write are built
 * beforehand.
 */
#include "export/abutment/conus/ConusExport.h"
#include "components/abutments/ConusAbutmentComp.h"
#include "design/solids/AbutmentSolid.h"
#include "export/abutment/AbutmentViewLists.h"
#include "export/abutment/AbutmentWriterSteps.h"
#include "export/views/ViewListBuilder.h"

namespace KTV
{

ConusExport::ConusExport(ConusAbutmentComp* component, ExportData* data) : GenExport(component, data) {}

ConusExport::~ConusExport() = default;

void ConusExport::checkBlankConstraint()
{
    checkAbutmentBlankConstraint(*m_component, *m_exportData, m_toothNumber,
                                 [this] { return getBlankMeasures().second; });
}

bool ConusExport::write(const std::string& exportFolder, const std::string& viewerFolder,
                        std::vector<ExportView*>& views)
{
    return writeFileSet(conusFileSet(m_toothNumber, [this] { return isITeroCase(); }), exportFolder,
                        viewerFolder, views);
}

std::pair<double, double> ConusExport::getBlankMeasures()
{
    preparePlacement();
    const std::pair<double, double> measures = measureAbutmentSolid(*m_component, 1, false);
    // Done after measuring, so the returned pair is not affected. The cut ends up on whatever its
    // earlier state was; without a solid there is nothing to switch.
    if (AbutmentSolid* solid = m_component->getSolid())
        solid->setCBoreCutEnabled(true);
    return measures;
}

void ConusExport::preparePlacement()
{
    m_component->prepareExportPlacement();
}

std::vector<ExportView*>* ConusExport::makeViews()
{
    return newViewList(
        [this](std::vector<ExportView*>& views)
        { appendConusViews(views, m_component, writerViewOptions(*m_component, *m_exportData)); });
}

} // namespace KTV
