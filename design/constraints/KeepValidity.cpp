#include "design/constraints/KeepValidity.h"

#include "components/teeth/ToothPartComp.h"
#include "editor/bus/TypeIds.h"

namespace KTV
{

KeepValidity::KeepValidity() : ToothPartDesign("KeepValidity")
{
    runAfterInterrupt = true;
}

KeepValidity::~KeepValidity() = default;

void KeepValidity::solve()
{
    if (!component)
        return;
    const bool keeps = component->isA(TypeIds::AbutmentComp) || component->isA(TypeIds::SRCrownComp) ||
                       component->isA(TypeIds::CementedCrownComp);
    // An interrupted pass must not turn a part valid that was invalid before it.
    if (keeps && component->shiftValid() && !component->validBeforePass() && !component->solvedCompletely())
        component->setShiftActive(false);
}

bool KeepValidity::needsSolve()
{
    return true;
}

} // namespace KTV
