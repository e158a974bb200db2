/*
 * Construction does no more than pass component and data to GenExport; the remaining members call
 * KTV_PENDING(), and those with a result return its value.
 */
#include "export/crown/cr/CRCrownExport.h"

namespace KTV
{

CRCrownExport::CRCrownExport(CementedCrownComp* component, ExportData* data) : GenExport(component, data) {}

CRCrownExport::~CRCrownExport() = default;

void CRCrownExport::checkBlankConstraint()
{
    KTV_PENDING();
}

bool CRCrownExport::write(const std::string&, const std::string&, std::vector<ExportView*>&)
{
    return KTV_PENDING();
}

std::pair<double, double> CRCrownExport::getBlankMeasures()
{
    return KTV_PENDING();
}

void CRCrownExport::preparePlacement()
{
    KTV_PENDING();
}

// The result is a pointer to a vector, so callers have a null case to consider.
std::vector<ExportView*>* CRCrownExport::makeViews()
{
    return KTV_PENDING();
}

} // namespace KTV
