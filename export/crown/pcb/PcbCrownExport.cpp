/*
 * Stores nothing of its own: the crown and ExportData pointers go to GenExport and the constructor
 * body is empty. The overrides each call KTV_PENDING, whose value has to convert to bool, a pair
 * of doubles and a pointer.
 */
#include "export/crown/pcb/PcbCrownExport.h"

namespace KTV
{

PcbCrownExport::PcbCrownExport(CementedCrownComp* component, ExportData* data) : GenExport(component, data) {}

PcbCrownExport::~PcbCrownExport() = default;

void PcbCrownExport::checkBlankConstraint()
{
    KTV_PENDING();
}

void PcbCrownExport::appendViews(std::vector<ExportView*>&)
{
    KTV_PENDING();
}

bool PcbCrownExport::write(const std::string&, const std::string&, std::vector<ExportView*>&)
{
    return KTV_PENDING();
}

std::pair<double, double> PcbCrownExport::getBlankMeasures()
{
    return KTV_PENDING();
}

void PcbCrownExport::preparePlacement()
{
    KTV_PENDING();
}

std::vector<ExportView*>* PcbCrownExport::makeViews()
{
    return KTV_PENDING();
}

} // namespace KTV
