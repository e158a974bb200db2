#include "export/abutment/asati/AsaTiAbutmentExport.h"
#include "components/abutments/TitaniumAbutmentComp.h"
#include "export/abutment/AbutmentWriterSteps.h"
#include "services/Pending.h"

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

void AsaTiAbutmentExport::appendViews(std::vector<ExportView*>&)
{
    KTV_PENDING();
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
    preparePlacement();
    return measureAbutmentSolid(*m_component, 1, true);
}

void AsaTiAbutmentExport::preparePlacement()
{
    m_component->prepareExportPlacement();
}

std::vector<ExportView*>* AsaTiAbutmentExport::makeViews()
{
    return KTV_PENDING();
}

} // namespace KTV
