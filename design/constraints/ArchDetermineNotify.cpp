/*
 * Tells listeners when the arch record or placement has changed. Binding in init picks the
 * combined arch; each solve passes the upper arch's current parameters and transform to
 * replaceReference, and a false result ends it without an event. The broadcast is skipped too when
 * there is no command manager.
 */
#include "design/constraints/ArchDetermineNotify.h"

#include "design/arch/Arch.h"
#include "design/constraints/RuleTree.h"
#include "editor/base/NotifyEventCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/case/ArchComponent.h"
#include "editor/case/CombinedArchComponent.h"

namespace KTV
{

ArchDetermineNotify::ArchDetermineNotify() : Constraint("ArchDetermineNotify")
{
    skipForcedSolve = true;
}

ArchDetermineNotify::~ArchDetermineNotify() = default;

void ArchDetermineNotify::init(brandel::Component* component, brandel::Component*)
{
    // The cast gives null for another component type: solve then returns at once and isFor matches
    // nothing.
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
    if (!archComponent)
        return;
    const ArchParameters current = archComponent->getUpperArch()->getArchModel()->getParameters();
    if (!archComponent->replaceReference(current, archComponent->getUpperArchTransform()))
        return;
    if (brandel::CommandManager* bus = brandel::CommandManager::current())
    {
        brandel::NotifyEventCommand update("DetermineNotifyUpdate");
        bus->broadcast(update);
    }
}

bool ArchDetermineNotify::needsSolve()
{
    return true;
}

} // namespace KTV
