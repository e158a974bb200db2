/*
 * Delivers a command to its target components through one process-wide function pointer, which has
 * to be set first for anything to happen. execute and run both go through the virtual doExecute,
 * so a subclass that overrides it changes both, while undo goes straight to the private dispatch.
 * Parameters live in a map allocated on the first write.
 */
#include "editor/bus/Command.h"

#include "services/ConsoleLine.h"

#include <atomic>
#include <exception>

namespace KTV
{

namespace
{
std::atomic<CommandTargetDispatch> g_dispatch{nullptr};
} // namespace

void setCommandTargetDispatch(CommandTargetDispatch dispatch)
{
    g_dispatch.store(dispatch);
}

Command::Command(const Targets& targets) : m_targets(targets) {}

Command::~Command() = default;

void Command::execute()
{
    doExecute();
}

int Command::run()
{
    try
    {
        doExecute();
    }
    catch (const std::exception& e)
    {
        KTV::writeConsoleLine(e.what());
        return 8;
    }
    return 0;
}

void Command::doExecute()
{
    dispatch(false);
}

void Command::undo()
{
    dispatch(true);
}

void Command::dispatch(bool undo)
{
    // The local variable hides the method's own name, so the call below goes to the loaded
    // pointer; the single load also keeps one function for the whole loop.
    CommandTargetDispatch dispatch = g_dispatch.load();
    if (!dispatch)
        return;
    // A copy: a handler may change the target list.
    const Targets targets = m_targets;
    for (brandel::Component* target : targets)
        if (target)
            dispatch(*target, *this, undo);
}

bool Command::isUndoable() const
{
    return !m_targets.empty();
}

void Command::setParameter(std::uint32_t key, void* value)
{
    if (!m_parameters)
        m_parameters = std::make_unique<Parameters>();
    (*m_parameters)[key] = value;
}

void* Command::getParameter(std::uint32_t key) const
{
    if (!m_parameters)
        return nullptr;
    auto it = m_parameters->find(key);
    return it == m_parameters->end() ? nullptr : it->second;
}

void Command::setTargets(const Targets& targets)
{
    if (&targets != &m_targets)
        m_targets = targets;
}

Command::Targets Command::getTargets() const
{
    return m_targets;
}

Command* Command::clone() const
{
    auto* copy = new Command(Targets());
    copyInto(*copy);
    return copy;
}

void Command::copyInto(Command& other) const
{
    // The copy gets its own map but the same value pointers: setting a key in one command leaves
    // the other alone.
    other.m_parameters =
        m_parameters ? std::make_unique<Parameters>(*m_parameters) : std::make_unique<Parameters>();
    other.setTargets(getTargets());
}

std::istream& Command::read(std::istream& in)
{
    return in;
}

std::ostream& Command::write(std::ostream& out) const
{
    return out;
}

} // namespace KTV
