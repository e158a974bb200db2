/*
 * Passes an empty text at the origin to the part's message child through showMessage; the rule is
 * flagged to run after an interrupt too.
 */
#include "design/constraints/RemoveConstraintMessageComps.h"

#include "design/constraints/RuleTree.h"

namespace KTV
{

RemoveConstraintMessageComps::RemoveConstraintMessageComps() : ToothPartDesign("RemoveConstraintMessageComps")
{
    runAfterInterrupt = true;
}

RemoveConstraintMessageComps::~RemoveConstraintMessageComps() = default;

void RemoveConstraintMessageComps::solve()
{
    detail::showMessage(component, Point3(0.0, 0.0, 0.0), std::string());
}

} // namespace KTV
