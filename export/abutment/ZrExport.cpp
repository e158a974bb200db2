/*
 * Exports a zirconia abutment through the same shared helpers as the titanium writer, but with the
 * zirconia file set and view list. The blank check obtains its figure from getBlankMeasures, which
 * places the component before measuring it. Views come to write from its caller and are not built
 * there.
 */
#include "export/abutment/ZrExport.h"
#include "components/abutments/ZirconiaAbutmentComp.h"
#include "export/abutment/AbutmentViewLists.h"
#include "export/abutment/AbutmentWriterSteps.h"
#include "export/views/ViewListBuilder.h"

namespace KTV
{

ZrExport::ZrExport(ZirconiaAbutmentComp* component, ExportData* data) : GenExport(component, data) {}

ZrExport::~ZrExport() = default;

void ZrExport::checkBlankConstraint()
{
    // Only the second measure counts here, and it is taken only if the helper calls the lambda.
    checkAbutmentBlankConstraint(*m_component, *m_exportData, m_toothNumber,
                                 [this] { return getBlankMeasures().second; });
}

bool ZrExport::write(const std::string& exportFolder, const std::string& viewerFolder,
                     std::vector<ExportView*>& views)
{
    return writeFileSet(zirconiaFileSet(m_toothNumber, [this] { return isITeroCase(); }), exportFolder,
                        viewerFolder, views);
}

std::pair<double, double> ZrExport::getBlankMeasures()
{
    preparePlacement();
    // Passes 2 where the titanium and conus writers pass 1, so the calls are not interchangeable.
    return measureAbutmentSolid(*m_component, 2, true);
}

void ZrExport::preparePlacement()
{
    m_component->prepareExportPlacement();
}

std::vector<ExportView*>* ZrExport::makeViews()
{
    return newViewList(
        [this](std::vector<ExportView*>& views)
        { appendZirconiaViews(views, m_component, writerViewOptions(*m_component, *m_exportData)); });
}

} // namespace KTV
