#include "design/constraints/ArchDetermineNotify.h"

#include "design/constraints/RuleTree.h"
#include "editor/case/CombinedArchComponent.h"
#include "services/Pending.h"

namespace KTV
{

ArchDetermineNotify::ArchDetermineNotify() : Constraint("ArchDetermineNotify")
{
    skipForcedSolve = true;
}

ArchDetermineNotify::~ArchDetermineNotify() = default;

void ArchDetermineNotify::init(brandel::Component* component, brandel::Component*)
{
    archComponent = dynamic_cast<brandel::CombinedArchComponent*>(component);
    if (component)
        name += detail::ruleNameSuffix(*component);
}

bool ArchDetermineNotify::isFor(brandel::Component* component)
{
    return component != nullptr && component == archComponent;
}

void ArchDetermineNotify::solve()
{
    KTV_PENDING();
}

bool ArchDetermineNotify::needsSolve()
{
    return true;
}

} // namespace KTV
