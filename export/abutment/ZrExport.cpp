#include "export/abutment/ZrExport.h"

namespace KTV
{

ZrExport::ZrExport(ZirconiaAbutmentComp* component, ExportData* data) : GenExport(component, data) {}

ZrExport::~ZrExport() = default;

void ZrExport::checkBlankConstraint()
{
    KTV_PENDING();
}

bool ZrExport::write(const std::string&, const std::string&, std::vector<ExportView*>&)
{
    return KTV_PENDING();
}

std::pair<double, double> ZrExport::getBlankMeasures()
{
    return KTV_PENDING();
}

void ZrExport::preparePlacement()
{
    KTV_PENDING();
}

std::vector<ExportView*>* ZrExport::makeViews()
{
    return KTV_PENDING();
}

} // namespace KTV
