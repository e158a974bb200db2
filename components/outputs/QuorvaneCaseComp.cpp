#include "components/outputs/QuorvaneCaseComp.h"

#include "components/crowns/CrownArchComp.h"
#include "components/outputs/Dfd2OutputComp.h"
#include "components/outputs/InspectionReportComp.h"
#include "components/teeth/RestorationComp.h"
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
brandel::ZPRComponent* QuorvaneCaseComp::findByNumber(int number)
{
    for (brandel::Component* child : getChildren())
    {
        auto* part = static_cast<brandel::ZPRComponent*>(child);
        if (part->getNumber() == number)
            return part;
        if (part->isA(TypeIds::RestorationComp))
            if (brandel::ZPRComponent* found = part->findByNumber(number))
                return found;
    }
    return nullptr;
}

bool QuorvaneCaseComp::isA(int typeId) const
{
    return typeId == TypeIds::QuorvaneCaseComp;
}

int QuorvaneCaseComp::getTypeId() const
{
    return TypeIds::QuorvaneCaseComp;
}

RestorationComp* QuorvaneCaseComp::getRestoration(int tooth)
{
    for (brandel::Component* child : getChildren())
    {
        auto* part = static_cast<brandel::ZPRComponent*>(child);
        if (part->isA(TypeIds::RestorationComp) && part->findByNumber(tooth))
            return static_cast<RestorationComp*>(part);
    }
    return nullptr;
}
Dfd2OutputComp* QuorvaneCaseComp::getDfd2Output(int number)
{
    for (brandel::Component* child : getChildren())
    {
        auto* part = static_cast<brandel::ZPRComponent*>(child);
        if (!part->isA(TypeIds::Dfd2OutputComp))
            continue;
        auto* output = static_cast<Dfd2OutputComp*>(part);
        if ((output->getOutputType() == 0 && output->getArchCode() == number) ||
            (output->getOutputType() == 1 && output->containsTooth(number)))
            return output;
    }
    return nullptr;
}
InspectionReportComp* QuorvaneCaseComp::getInspectionReport()
{
    return static_cast<InspectionReportComp*>(firstChildOfType(TypeIds::InspectionReportComp));
}
brandel::CombinedArchComponent* QuorvaneCaseComp::getCombinedArch()
{
    return KTV_PENDING();
}
CrownArchComp* QuorvaneCaseComp::getCrownArch()
{
    return static_cast<CrownArchComp*>(firstChildOfType(TypeIds::CrownArchComp));
}
int QuorvaneCaseComp::getLastRestorationIndex()
{
    brandel::ZPRComponent* last = nullptr;
    for (brandel::Component* child : getChildren())
        if (static_cast<brandel::ZPRComponent*>(child)->isA(TypeIds::RestorationComp))
            last = static_cast<brandel::ZPRComponent*>(child);
    return last ? last->getNumber() - 300 : 0;
}
void QuorvaneCaseComp::getToothNumbers(std::vector<int>& out)
{
    out.clear();
    for (int tooth = 1; tooth <= 32; ++tooth)
    {
        brandel::ZPRComponent* found = findByNumber(tooth);
        if (found && !found->isA(TypeIds::NullAbutmentComp))
            out.push_back(tooth);
    }
}
int QuorvaneCaseComp::countTitaniumAbutments()
{
    return countTeethFinding(TypeIds::TitaniumAbutmentComp);
}
int QuorvaneCaseComp::countZirconiaAbutments()
{
    return countTeethFinding(TypeIds::ZirconiaAbutmentComp);
}

brandel::ZPRComponent* QuorvaneCaseComp::firstChildOfType(int typeId) const
{
    for (brandel::Component* child : getChildren())
        if (static_cast<brandel::ZPRComponent*>(child)->isA(typeId))
            return static_cast<brandel::ZPRComponent*>(child);
    return nullptr;
}

int QuorvaneCaseComp::countTeethFinding(int typeId)
{
    int count = 0;
    for (int tooth = 1; tooth <= 32; ++tooth)
        if (brandel::ZPRComponent* found = findByNumber(tooth))
            count += found->isA(typeId) ? 1 : 0;
    return count;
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
