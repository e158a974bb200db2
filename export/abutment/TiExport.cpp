#include "export/abutment/TiExport.h"

namespace KTV
{

TiExport::TiExport(TitaniumAbutmentComp* component, ExportData* data) : GenExport(component, data) {}

TiExport::~TiExport() = default;

void TiExport::checkBlankConstraint()
{
    KTV_PENDING();
}

bool TiExport::write(const std::string&, const std::string&, std::vector<ExportView*>&)
{
    return KTV_PENDING();
}

std::pair<double, double> TiExport::getBlankMeasures()
{
    return KTV_PENDING();
}

void TiExport::preparePlacement()
{
    KTV_PENDING();
}

std::vector<ExportView*>* TiExport::makeViews()
{
    return KTV_PENDING();
}

} // namespace KTV
