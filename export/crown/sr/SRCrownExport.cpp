/*
 * Passes component and data to GenExport, then leaves each writer step to KTV_PENDING(), whose
 * value must convert to a bool, a pair of doubles and a view list pointer. The macro arrives
 * through this class's own header.
 */
#include "export/crown/sr/SRCrownExport.h"

namespace KTV
{

SRCrownExport::SRCrownExport(SRCrownComp* component, ExportData* data) : GenExport(component, data) {}

SRCrownExport::~SRCrownExport() = default;

void SRCrownExport::checkBlankConstraint()
{
    KTV_PENDING();
}

bool SRCrownExport::write(const std::string&, const std::string&, std::vector<ExportView*>&)
{
    return KTV_PENDING();
}

std::pair<double, double> SRCrownExport::getBlankMeasures()
{
    return KTV_PENDING();
}

void SRCrownExport::preparePlacement()
{
    KTV_PENDING();
}

std::vector<ExportView*>* SRCrownExport::makeViews()
{
    return KTV_PENDING();
}

} // namespace KTV
