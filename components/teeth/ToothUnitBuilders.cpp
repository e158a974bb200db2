#include "components/teeth/ToothUnitBuilders.h"

#include "services/Pending.h"

namespace KTV
{

ToothUnitComp* createToothUnit(const brandel::CaseId&, int, bool, const std::string&)
{
    return KTV_PENDING();
}

PonticUnitComp* createPonticUnit(const brandel::CaseId&, int)
{
    return KTV_PENDING();
}

PreppedUnitComp* createPreppedUnit(const brandel::CaseId&, int, const std::string&)
{
    return KTV_PENDING();
}

CoreFileUnitComp* createCoreFileUnit(const brandel::CaseId&, int, const std::string&)
{
    return KTV_PENDING();
}

CrownComp* createPonticCrown(const brandel::CaseId&, int)
{
    return KTV_PENDING();
}

CrownComp* createPreppedCrown(const brandel::CaseId&, int)
{
    return KTV_PENDING();
}

CrownArchComp* createCrownArch(const brandel::CaseId&, int, const std::string&)
{
    return KTV_PENDING();
}

InspectionReportComp* createInspectionReport(const brandel::CaseId&, int)
{
    return KTV_PENDING();
}

} // namespace KTV
