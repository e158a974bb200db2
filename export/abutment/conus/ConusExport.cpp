#include "export/abutment/conus/ConusExport.h"

namespace KTV
{

ConusExport::ConusExport(ConusAbutmentComp* component, ExportData* data) : GenExport(component, data) {}

ConusExport::~ConusExport() = default;

void ConusExport::checkBlankConstraint()
{
    KTV_PENDING();
}

bool ConusExport::write(const std::string&, const std::string&, std::vector<ExportView*>&)
{
    return KTV_PENDING();
}

std::pair<double, double> ConusExport::getBlankMeasures()
{
    return KTV_PENDING();
}

void ConusExport::preparePlacement()
{
    KTV_PENDING();
}

std::vector<ExportView*>* ConusExport::makeViews()
{
    return KTV_PENDING();
}

} // namespace KTV
