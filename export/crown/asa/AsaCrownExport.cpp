/*
 * The constructor passes component and data on to GenExport and does nothing else; the other
 * members each call KTV_PENDING().
 */
#include "export/crown/asa/AsaCrownExport.h"

namespace KTV
{

AsaCrownExport::AsaCrownExport(CementedCrownComp* component, ExportData* data) : GenExport(component, data) {}

AsaCrownExport::~AsaCrownExport() = default;

void AsaCrownExport::checkBlankConstraint()
{
    KTV_PENDING();
}

void AsaCrownExport::appendViews(std::vector<ExportView*>&)
{
    KTV_PENDING();
}

bool AsaCrownExport::write(const std::string&, const std::string&, std::vector<ExportView*>&)
{
    return KTV_PENDING();
}

// The one expression has to convert to a pair here, to bool in write and to a pointer in
// makeViews.
std::pair<double, double> AsaCrownExport::getBlankMeasures()
{
    return KTV_PENDING();
}

void AsaCrownExport::preparePlacement()
{
    KTV_PENDING();
}

std::vector<ExportView*>* AsaCrownExport::makeViews()
{
    return KTV_PENDING();
}

} // namespace KTV
