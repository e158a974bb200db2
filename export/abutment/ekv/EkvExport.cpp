#include "export/abutment/ekv/EkvExport.h"
#include "services/Pending.h"

namespace KTV
{

EkvExport::EkvExport(AbutmentComp* component, ExportData* data) : GenExport(component, data) {}

EkvExport::~EkvExport() = default;

void EkvExport::checkBlankConstraint()
{
    KTV_PENDING();
}

void EkvExport::appendViews(std::vector<ExportView*>&)
{
    KTV_PENDING();
}

bool EkvExport::write(const std::string&, const std::string&, std::vector<ExportView*>&)
{
    return KTV_PENDING();
}

std::pair<double, double> EkvExport::getBlankMeasures()
{
    return KTV_PENDING();
}

void EkvExport::preparePlacement()
{
    KTV_PENDING();
}

std::vector<ExportView*>* EkvExport::makeViews()
{
    return KTV_PENDING();
}

} // namespace KTV
