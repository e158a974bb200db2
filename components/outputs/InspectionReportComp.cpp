#include "components/outputs/InspectionReportComp.h"

#include "editor/TypeIds.h"
#include "services/Pending.h"

namespace KTV
{

InspectionReportComp::InspectionReportComp(const std::string& name, const brandel::CaseId& caseId, int tooth)
    : brandel::ZPRComponent(name, caseId, tooth, nullptr)
{
    KTV_PENDING();
}

InspectionReportComp::~InspectionReportComp()
{
    KTV_PENDING();
}

void InspectionReportComp::dbselect(Command&)
{
    KTV_PENDING();
}

bool InspectionReportComp::isA(int typeId) const
{
    return typeId == TypeIds::InspectionReportComp;
}

void InspectionReportComp::mergeStoredResults(InspectionReport&)
{
    KTV_PENDING();
}

void InspectionReportComp::loadNeighbors(QuorvaneCaseComp*)
{
    KTV_PENDING();
}

void InspectionReportComp::runPreInspection(QuorvaneCaseComp*)
{
    KTV_PENDING();
}

bool InspectionReportComp::collectResult(int)
{
    return KTV_PENDING();
}

bool InspectionReportComp::collectAllResults()
{
    return KTV_PENDING();
}

bool InspectionReportComp::snapshotModelParameters()
{
    return KTV_PENDING();
}

} // namespace KTV
