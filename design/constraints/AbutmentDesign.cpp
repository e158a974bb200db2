/*
 * Binds a rule to one abutment and gives derived rules access to the parts around it. init()
 * stores the abutment, and the getters go from there to its tooth unit and on to the crown, margin
 * or case. Until init() has run with an abutment, component is null.
 */
#include "design/constraints/AbutmentDesign.h"

#include "components/abutments/AbutmentComp.h"
#include "design/constraints/RuleTree.h"
#include "services/Logger.h"

#include <memory>

namespace KTV
{

AbutmentDesign::AbutmentDesign(const std::string& name) : Constraint(name)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.abutmentdesign");
}

AbutmentDesign::AbutmentDesign(const std::string& name, int mode, const OptWeightConfig* weights)
    : Constraint(name, mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.abutmentdesign");
}

AbutmentDesign::~AbutmentDesign() = default;

void AbutmentDesign::init(brandel::Component* bound, brandel::Component*)
{
    component = dynamic_cast<AbutmentComp*>(bound);
    // The suffix is added for any non-null component, even one that is not an abutment and leaves
    // the pointer null. A second call would add another suffix.
    if (bound)
        name += detail::ruleNameSuffix(*bound);
}

bool AbutmentDesign::isFor(brandel::Component* other)
{
    // The null test matters while the rule is unbound: component is null then, and a null argument
    // would otherwise match.
    return other != nullptr && other == component;
}

void AbutmentDesign::solve()
{
    logger->trace("AbutmentDesign::solve");
}

bool AbutmentDesign::needsSolve()
{
    return detail::unitChanged(getToothUnitComp());
}

bool AbutmentDesign::allowDuplicate()
{
    return false;
}

void AbutmentDesign::afterSolve()
{
    if (component)
        component->afterSolve();
}

void AbutmentDesign::reportViolation(const Point3& position, const std::string& violation,
                                     const std::string& action)
{
    detail::showMessage(component, position, violation);
    logger->warn("VIOLATION: " + violation);
    logger->warn("   ACTION: " + action);
}

ToothUnitComp* AbutmentDesign::getToothUnitComp()
{
    return detail::toothUnitOf(component);
}

// Looks the abutment up through the tooth unit instead of returning component directly.
AbutmentComp* AbutmentDesign::getAbutmentComp()
{
    return detail::abutmentOf(getToothUnitComp());
}

CrownComp* AbutmentDesign::getCrownComp()
{
    return detail::crownOf(getToothUnitComp());
}

MarginComp* AbutmentDesign::getMarginComp()
{
    return detail::marginOf(getToothUnitComp());
}

QuorvaneCaseComp* AbutmentDesign::getCaseComp()
{
    return detail::caseOf(getToothUnitComp());
}

} // namespace KTV
