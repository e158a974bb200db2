/*
 * Climbs from a part to its tooth unit and case by checked casts, reads the unit's children, and
 * gives rules a common way to report and to detect changes. A missing link yields null or 0
 * instead of an error, so calls can be chained.
 */
#include "design/constraints/RuleTree.h"

#include "components/abutments/AbutmentComp.h"
#include "components/outputs/ConstraintMessageComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "design/constraints/WorkerDeferral.h"

namespace KTV
{
namespace detail
{

std::string ruleNameSuffix(const brandel::Component& component)
{
    // Case id 7 and number 14 give " [7-14] ".
    const auto* part = dynamic_cast<const brandel::ZPRComponent*>(&component);
    const int number = part ? part->getNumber() : 0;
    return " [" + std::to_string(component.getCaseId().id) + "-" + std::to_string(number) + "] ";
}

ToothUnitComp* toothUnitOf(const brandel::Component* part)
{
    return part ? dynamic_cast<ToothUnitComp*>(part->getParent()) : nullptr;
}

QuorvaneCaseComp* caseOf(const ToothUnitComp* unit)
{
    if (!unit)
        return nullptr;
    auto* restoration = dynamic_cast<RestorationComp*>(unit->getParent());
    return restoration ? dynamic_cast<QuorvaneCaseComp*>(restoration->getParent()) : nullptr;
}

AbutmentComp* abutmentOf(ToothUnitComp* unit)
{
    return unit ? unit->getAbutment() : nullptr;
}

CrownComp* crownOf(ToothUnitComp* unit)
{
    return unit ? unit->getCrown() : nullptr;
}

MarginComp* marginOf(ToothUnitComp* unit)
{
    return unit ? unit->getMarginComp() : nullptr;
}

int abutmentNumberOf(ToothUnitComp* unit)
{
    AbutmentComp* abutment = abutmentOf(unit);
    return abutment ? abutment->getNumber() : 0;
}

void showMessage(ToothPartComp* part, const Point3& position, const std::string& text)
{
    ConstraintMessageComp* message = part ? part->getConstraintMessageComp() : nullptr;
    if (!message)
        return;
    // Position and text are captured by value because the action may run after this call has
    // returned, when the caller's objects can be gone.
    runOnCallingThread([message, position, text] { message->setMessage(position, text); });
}

bool unitChanged(ToothUnitComp* unit)
{
    if (!unit)
        return true;
    // The flag is tested first, which saves collecting the records when a re-solve is forced
    // anyway.
    if (unit->needsResolve())
        return true;
    ToothUnitParameters current;
    unit->getToothUnitParameters(current);
    return unit->solvedParameters() != current;
}

} // namespace detail
} // namespace KTV
