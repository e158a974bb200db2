#include "export/abutment/asati/AsaTiAbutmentExport.h"

namespace KTV
{

AsaTiAbutmentExport::AsaTiAbutmentExport(TitaniumAbutmentComp* component, ExportData* data)
    : GenExport(component, data)
{
}

AsaTiAbutmentExport::~AsaTiAbutmentExport() = default;

void AsaTiAbutmentExport::checkBlankConstraint()
{
    KTV_PENDING();
}

void AsaTiAbutmentExport::appendViews(std::vector<ExportView*>&)
{
    KTV_PENDING();
}

bool AsaTiAbutmentExport::write(const std::string&, const std::string&, std::vector<ExportView*>&)
{
    return KTV_PENDING();
}

std::pair<double, double> AsaTiAbutmentExport::getBlankMeasures()
{
    return KTV_PENDING();
}

void AsaTiAbutmentExport::preparePlacement()
{
    KTV_PENDING();
}

std::vector<ExportView*>* AsaTiAbutmentExport::makeViews()
{
    return KTV_PENDING();
}

} // namespace KTV
