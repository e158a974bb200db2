/*
 * Gives the crown and the ExportData pointer to GenExport and does nothing else on construction,
 * so an instance can be made without this class reaching KTV_PENDING. Each override is one call to
 * that macro, which arrives through the class header.
 */
#include "export/crown/dovren/DovrenCrownExport.h"

namespace KTV
{

DovrenCrownExport::DovrenCrownExport(CementedCrownComp* component, ExportData* data)
    : GenExport(component, data)
{
}

DovrenCrownExport::~DovrenCrownExport() = default;

void DovrenCrownExport::checkBlankConstraint()
{
    KTV_PENDING();
}

void DovrenCrownExport::appendViews(std::vector<ExportView*>&)
{
    KTV_PENDING();
}

bool DovrenCrownExport::write(const std::string&, const std::string&, std::vector<ExportView*>&)
{
    return KTV_PENDING();
}

std::pair<double, double> DovrenCrownExport::getBlankMeasures()
{
    return KTV_PENDING();
}

void DovrenCrownExport::preparePlacement()
{
    KTV_PENDING();
}

std::vector<ExportView*>* DovrenCrownExport::makeViews()
{
    return KTV_PENDING();
}

} // namespace KTV
