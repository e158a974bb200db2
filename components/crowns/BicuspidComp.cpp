#include "components/crowns/BicuspidComp.h"

#include "components/commands/UpdateExpressionCmd.h"
#include "components/crowns/CreateCrownModel.h"
#include "components/crowns/ToothTypeExtents.h"
#include "editor/bus/TypeIds.h"

namespace KTV
{

BicuspidComp::BicuspidComp(const std::string& name, const brandel::CaseId& caseId, int tooth)
    : CrownComp(name, caseId, tooth)
{
    getAnatomicalCrownParameters().initializePosterior();
    setModel(createCrownModel(tooth));
}

BicuspidComp::~BicuspidComp() = default;

int BicuspidComp::getTypeId() const
{
    return TypeIds::BicuspidComp;
}

bool BicuspidComp::isA(int typeId) const
{
    return typeId == TypeIds::BicuspidComp || CrownComp::isA(typeId);
}

int BicuspidComp::getId() const
{
    return getToothNumber() + 200;
}

void BicuspidComp::setParameter(UpdateExpressionCmd& command)
{
    CrownComp::setParameter(command);
    applyPosteriorExtentKey(*this, command);
}

} // namespace KTV
