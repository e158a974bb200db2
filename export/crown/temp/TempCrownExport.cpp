#include "export/crown/temp/TempCrownExport.h"

namespace KTV
{

TempCrownExport::TempCrownExport(TempCrownComp* component, ExportData* data) : GenExport(component, data) {}

TempCrownExport::~TempCrownExport() = default;

void TempCrownExport::checkBlankConstraint()
{
    KTV_PENDING();
}

void TempCrownExport::appendViews(std::vector<ExportView*>&)
{
    KTV_PENDING();
}

bool TempCrownExport::write(const std::string&, const std::string&, std::vector<ExportView*>&)
{
    return KTV_PENDING();
}

std::pair<double, double> TempCrownExport::getBlankMeasures()
{
    return KTV_PENDING();
}

void TempCrownExport::preparePlacement()
{
    KTV_PENDING();
}

std::vector<ExportView*>* TempCrownExport::makeViews()
{
    return KTV_PENDING();
}

} // namespace KTV
