/*
 * Prepares the flags of a tooth unit according to the type of the bound component. Abutments and
 * the two specific crown types start a new pass through startPass; the other branches only set the
 * shift active. Whatever the branch, an existing unit loses its needs-resolve mark at the end.
 */
#include "design/constraints/ClearFlags.h"

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/CrownComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "design/constraints/RuleTree.h"
#include "editor/bus/TypeIds.h"

namespace KTV
{

namespace
{

void startPass(ToothPartComp* part)
{
    part->setSolvedCompletely(false);
    // The result of shiftValid is kept as the state before the pass.
    part->setValidBeforePass(part->shiftValid());
}

void setValid(ToothPartComp* part)
{
    if (part)
        part->setShiftActive(true);
}

} // namespace

ClearFlags::ClearFlags() : ToothPartDesign("ClearFlags")
{
    // Lets the flags be reset even when the pass was interrupted before this rule's turn.
    runAfterInterrupt = true;
}

ClearFlags::~ClearFlags() = default;

void ClearFlags::solve()
{
    if (!component)
        return;
    ToothUnitComp* unit = getToothUnitComp();
    if (component->isA(TypeIds::AbutmentComp))
    {
        if (AbutmentComp* abutment = detail::abutmentOf(unit))
            startPass(abutment);
        component->setShiftActive(true);
        component->setShiftCleared(true);
    }
    else if (component->isA(TypeIds::CementedCrownComp))
    {
        startPass(component);
        component->setShiftActive(true);
    }
    else if (component->isA(TypeIds::SRCrownComp))
    {
        startPass(component);
        component->setShiftActive(true);
        setValid(detail::abutmentOf(unit));
    }
    else if (component->isA(TypeIds::CrownComp))
    {
        // Reached only by crowns that matched neither specific type above, so the order of these
        // tests matters.
        component->setShiftActive(true);
    }
    else if (component->isA(TypeIds::MarginComp))
    {
        setValid(detail::crownOf(unit));
        setValid(detail::abutmentOf(unit));
    }
    if (unit)
        unit->setNeedsResolve(false);
}

} // namespace KTV
