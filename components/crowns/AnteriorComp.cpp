#include "components/crowns/AnteriorComp.h"

#include "components/commands/UpdateExpressionCmd.h"
#include "components/crowns/CreateCrownModel.h"
#include "components/crowns/ToothTypeExtents.h"
#include "editor/bus/TypeIds.h"

namespace KTV
{

AnteriorComp::AnteriorComp(const std::string& name, const brandel::CaseId& caseId, int tooth)
    : CrownComp(name, caseId, tooth)
{
    getAnatomicalCrownParameters().initializeAnterior();
    setModel(createCrownModel(tooth));
}

AnteriorComp::~AnteriorComp() = default;

int AnteriorComp::getTypeId() const
{
    return TypeIds::AnteriorComp;
}

bool AnteriorComp::isA(int typeId) const
{
    return typeId == TypeIds::AnteriorComp || CrownComp::isA(typeId);
}

int AnteriorComp::getId() const
{
    return getToothNumber() + 200;
}

void AnteriorComp::setParameter(UpdateExpressionCmd& command)
{
    CrownComp::setParameter(command);
    applyAnteriorExtentKey(*this, command);
}

} // namespace KTV
