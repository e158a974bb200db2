/*
 * Holds the one session object and guards its undo history with a recursive mutex, which does not
 * cover the public plain fields.
 */
#include "editor/bus/SessionData.h"

#include "editor/bus/Command.h"

namespace brandel
{

SessionData& SessionData::getInstance()
{
    // Allocated and never deleted, so it stays usable for code that runs during static destruction
    // at exit.
    static SessionData* instance = new SessionData();
    return *instance;
}

SessionData::SessionData()
{
    exportUiProp.reset();
}

SessionData::~SessionData() = default;

void SessionData::recordCommand(const KTV::Command& command)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_history.add(command);
}

void SessionData::clearHistory()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_history.clear();
}

void SessionData::redo()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // The index moves before the command runs, so a command recorded meanwhile on this thread
    // replaces only later entries and the running one stays alive.
    if (m_history.canRedo())
        m_history.stepForward()->doExecute();
}

void SessionData::undo()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // With current at 2, the index moves to 1 and entry 1, not entry 2, receives the undo call; at
    // 0 nothing happens.
    if (m_history.canUndo())
        m_history.stepBack()->undo();
}

int SessionData::getHistoryIndex() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_history.getCurrent();
}

int SessionData::getHistorySize() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_history.size();
}

bool SessionData::canUndo() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_history.canUndo();
}

bool SessionData::canRedo() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_history.canRedo();
}

void SessionData::resetForCase(int caseNumber, int toothNumber)
{
    exportUiProp.setCase(caseNumber, toothNumber);
    clearHistory();
}

} // namespace brandel
