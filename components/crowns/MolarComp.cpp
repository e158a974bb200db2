/*
 * Builds a crown with posterior defaults and a model chosen by tooth number, and extends the base
 * property handling with the posterior extent keys.
 */
#include "components/crowns/MolarComp.h"

#include "components/commands/UpdateExpressionCmd.h"
#include "components/crowns/CreateCrownModel.h"
#include "components/crowns/ToothTypeExtents.h"
#include "editor/bus/TypeIds.h"

namespace KTV
{

MolarComp::MolarComp(const std::string& name, const brandel::CaseId& caseId, int tooth)
    : CrownComp(name, caseId, tooth)
{
    // The defaults go in before setModel, which passes the component's parameters to the new
    // model.
    getAnatomicalCrownParameters().initializePosterior();
    setModel(createCrownModel(tooth));
}

MolarComp::~MolarComp() = default;

int MolarComp::getTypeId() const
{
    return TypeIds::MolarComp;
}

bool MolarComp::isA(int typeId) const
{
    return typeId == TypeIds::MolarComp || CrownComp::isA(typeId);
}

int MolarComp::getId() const
{
    // Tooth 3 gives 203.
    return getToothNumber() + 200;
}

void MolarComp::setParameter(UpdateExpressionCmd& command)
{
    CrownComp::setParameter(command);
    applyPosteriorExtentKey(*this, command);
}

} // namespace KTV
