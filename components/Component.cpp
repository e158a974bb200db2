/*
 * Turns select and save commands into calls of the virtual hooks, so derived components override
 * the hooks rather than the dispatch, and walks parent links up to the root.
 */
#include "components/Component.h"

#include "editor/bus/Command.h"

namespace KTV
{

Component::~Component() = default;

void Component::handleEvent(Command& command)
{
    if (command.isA(TypeIds::SelectRecCmd))
    {
        // Loading comes first so that the geometry is updated from the values just read.
        dbselect(command);
        updateGeometry();
    }
    else if (command.isA(TypeIds::SaveRecCmd))
    {
        dbupdate();
    }
}

// Empty, so a component with nothing to load still gets its updateGeometry call on a select.
void Component::dbselect(Command&) {}

Component* Component::getRoot()
{
    // Starts at the component itself, which is therefore the root when it has no parent. The
    // parent chain must end in null, as a cycle would never leave the loop.
    Component* node = this;
    while (Component* parent = node->getParent())
        node = parent;
    return node;
}

} // namespace KTV
