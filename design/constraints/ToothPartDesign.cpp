/*
 * Binds a rule to one part of a tooth and gives derived rules their way to the rest of that tooth.
 * init has to run first: isFor, needsSolve, afterSolve and the getters all start from the
 * component it stores. The getters climb from there to the tooth unit and then down to the part
 * asked for. Derived rules supply their own solve, which passes its findings to reportViolation.
 */
#include "design/constraints/ToothPartDesign.h"

#include "components/teeth/ToothPartComp.h"
#include "design/constraints/RuleTree.h"
#include "services/Logger.h"

#include <memory>

namespace KTV
{

ToothPartDesign::ToothPartDesign(const std::string& name) : Constraint(name)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.toothpartdesign");
}

ToothPartDesign::ToothPartDesign(const std::string& name, int mode, const OptWeightConfig* weights)
    : Constraint(name, mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.toothpartdesign");
}

ToothPartDesign::~ToothPartDesign() = default;

void ToothPartDesign::init(brandel::Component* bound, brandel::Component*)
{
    // A bound object that is not a ToothPartComp leaves component null, yet the rule's name still
    // gets its suffix.
    component = dynamic_cast<ToothPartComp*>(bound);
    if (bound)
        name += detail::ruleNameSuffix(*bound);
}

bool ToothPartDesign::isFor(brandel::Component* other)
{
    // Without the null test, a rule with no component would match a null argument.
    return other != nullptr && other == component;
}

void ToothPartDesign::solve()
{
    logger->error("ToothPartDesign::solve");
}

bool ToothPartDesign::needsSolve()
{
    // A mode other than 0 solves on each pass; mode 0 waits for a change in the tooth unit.
    return mode != 0 || detail::unitChanged(getToothUnitComp());
}

bool ToothPartDesign::allowDuplicate()
{
    return false;
}

void ToothPartDesign::afterSolve()
{
    if (component)
        component->afterSolve();
}

void ToothPartDesign::reportViolation(const Point3& position, const std::string& violation,
                                      const std::string& action)
{
    detail::showMessage(component, position, violation);
    // Only mode 0 writes the log lines; showMessage has been called in either case.
    if (mode != 0)
        return;
    const std::string tooth = std::to_string(detail::abutmentNumberOf(getToothUnitComp()));
    logger->warn("VIOLATION (Tooth " + tooth + "): " + violation);
    logger->warn("   ACTION (Tooth " + tooth + "): " + action);
}

ToothUnitComp* ToothPartDesign::getToothUnitComp()
{
    return detail::toothUnitOf(component);
}

AbutmentComp* ToothPartDesign::getAbutmentComp()
{
    return detail::abutmentOf(getToothUnitComp());
}

CrownComp* ToothPartDesign::getCrownComp()
{
    return detail::crownOf(getToothUnitComp());
}

MarginComp* ToothPartDesign::getMarginComp()
{
    return detail::marginOf(getToothUnitComp());
}

QuorvaneCaseComp* ToothPartDesign::getCaseComp()
{
    return detail::caseOf(getToothUnitComp());
}

} // namespace KTV
