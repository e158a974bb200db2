/*
 * Keeps cloned commands in a vector with an index to the current one; stepping only moves the
 * index and leaves running the command to the caller.
 */
#include "editor/bus/CommandHistory.h"

#include "editor/bus/Command.h"

namespace KTV
{

CommandHistory::CommandHistory() = default;

CommandHistory::~CommandHistory()
{
    clear();
}

void CommandHistory::add(const Command& command)
{
    // With five entries and current 2, the resize keeps indexes 0 to 2 and the new clone lands at
    // 3.
    if (m_current >= 0 && m_current < size() - 1)
        m_entries.resize(static_cast<std::size_t>(m_current) + 1);
    m_entries.emplace_back(command.clone());
    m_current = size() - 1;
}

void CommandHistory::clear()
{
    m_entries.clear();
    m_current = -1;
}

bool CommandHistory::canUndo() const
{
    return m_current > 0;
}

bool CommandHistory::canRedo() const
{
    return !m_entries.empty() && m_current >= 0 && m_current < size() - 1;
}

Command* CommandHistory::stepBack()
{
    --m_current;
    return at(m_current);
}

Command* CommandHistory::stepForward()
{
    ++m_current;
    return at(m_current);
}

} // namespace KTV
