#include "components/outputs/QuorvaneCaseComp.h"

#include "data/material/RemoteScanType.h"
#include "design/features/Dfd2Features.h"
#include "editor/TypeIds.h"
#include "services/Pending.h"
#include "services/names/ComponentNames.h"

namespace KTV
{

QuorvaneCaseComp::QuorvaneCaseComp(const brandel::CaseId& caseId, int tooth)
    : brandel::ZPRComponent(std::string(brandel::kQuorvaneCase), caseId, tooth, nullptr),
      m_logger(std::make_shared<Logger>("morvane.zpr.components.quorvanecase")), m_caseNumber(caseId.id),
      m_dfd2Features(std::make_unique<Dfd2Features>(caseId.id))
{
}

QuorvaneCaseComp::~QuorvaneCaseComp() = default;

void QuorvaneCaseComp::handleEvent(Command&)
{
    KTV_PENDING();
}
void QuorvaneCaseComp::dbselect(Command&)
{
    KTV_PENDING();
}
brandel::ZPRComponent* QuorvaneCaseComp::findByNumber(int)
{
    return KTV_PENDING();
}

bool QuorvaneCaseComp::isA(int typeId) const
{
    return typeId == TypeIds::QuorvaneCaseComp;
}

int QuorvaneCaseComp::getTypeId() const
{
    return TypeIds::QuorvaneCaseComp;
}

RestorationComp* QuorvaneCaseComp::getRestoration(int)
{
    return KTV_PENDING();
}
Dfd2OutputComp* QuorvaneCaseComp::getDfd2Output(int)
{
    return KTV_PENDING();
}
InspectionReportComp* QuorvaneCaseComp::getInspectionReport()
{
    return KTV_PENDING();
}
brandel::CombinedArchComponent* QuorvaneCaseComp::getCombinedArch()
{
    return KTV_PENDING();
}
CrownArchComp* QuorvaneCaseComp::getCrownArch()
{
    return KTV_PENDING();
}
int QuorvaneCaseComp::getLastRestorationIndex()
{
    return KTV_PENDING();
}
void QuorvaneCaseComp::getToothNumbers(std::vector<int>&)
{
    KTV_PENDING();
}
int QuorvaneCaseComp::countTitaniumAbutments()
{
    return KTV_PENDING();
}
int QuorvaneCaseComp::countZirconiaAbutments()
{
    return KTV_PENDING();
}
void QuorvaneCaseComp::setActiveToothUnit(ToothUnitComp*)
{
    KTV_PENDING();
}
void QuorvaneCaseComp::rebuildDfd2Outputs()
{
    KTV_PENDING();
}
InspectionReport* QuorvaneCaseComp::writeInspectionReport(bool, bool)
{
    return KTV_PENDING();
}

} // namespace KTV
