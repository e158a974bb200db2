#include "components/crowns/TempCrownComp.h"

#include "editor/TypeIds.h"
#include "services/Logger.h"
#include "services/Pending.h"

namespace KTV
{

TempCrownComp::TempCrownComp(const std::string& name, const brandel::CaseId& caseId, int tooth, Crown* model)
    : CementedCrownComp(name, caseId, tooth, model)
{
    m_logger = std::make_shared<Logger>("morvane.zpr.components.tempcrowncomp");
    m_syncAsa = true;
    m_machiningAdjustmentApplied = false;
    m_savedCrownCoefficients.clear();
    setNumber(900 + tooth);
}

TempCrownComp::~TempCrownComp() = default;

int TempCrownComp::getId() const
{
    return getToothNumber() + 900;
}

bool TempCrownComp::isA(int typeId) const
{
    return typeId == TypeIds::TempCrownComp || CementedCrownComp::isA(typeId);
}

void TempCrownComp::setParameter(UpdateExpressionCmd&)
{
    KTV_PENDING();
}

void TempCrownComp::setNumber(int number)
{
    setNumberInRange(number, 901, 932,
                     "TempCrownComp::setNumber cemented crown number not in range [901-932].");
}

int TempCrownComp::getTypeId() const
{
    return TypeIds::TempCrownComp;
}

void TempCrownComp::configureOptimization(CSolver*, int, const SetupOptions&)
{
    KTV_PENDING();
}

void TempCrownComp::addDesignConstraints()
{
    KTV_PENDING();
}

bool TempCrownComp::isOutOfOcclusion()
{
    return KTV_PENDING();
}

void TempCrownComp::loadDefaultParameters()
{
    KTV_PENDING();
}

bool TempCrownComp::isInOcclusionTempCrown()
{
    return KTV_PENDING();
}

void TempCrownComp::applyMachiningAdjustment()
{
    KTV_PENDING();
}

void TempCrownComp::revertMachiningAdjustment()
{
    KTV_PENDING();
}

} // namespace KTV
