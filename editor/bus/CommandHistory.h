#pragma once
// Undo and redo list of component commands.

#include <memory>
#include <vector>

namespace KTV
{

class Command;

// Owns clones of the commands added; current is the index of the current entry (-1 when empty).
// Adding after undone steps drops them. Not locked: the session data guards it.
class CommandHistory
{
public:
    CommandHistory();
    ~CommandHistory();

    CommandHistory(const CommandHistory&) = delete;
    CommandHistory& operator=(const CommandHistory&) = delete;

    // Drops the entries after current, appends a clone of the command and makes it current.
    void add(const Command& command);
    // Deletes every entry; current -1.
    void clear();
    // True when current > 0 (entry 0 is never stepped back past).
    bool canUndo() const;
    // True when 0 <= current < size - 1.
    bool canRedo() const;
    // Moves current back (forward) and returns the entry there; only after canUndo (canRedo).
    Command* stepBack();
    Command* stepForward();

    int getCurrent() const { return m_current; }
    int size() const { return static_cast<int>(m_entries.size()); }
    Command* at(int index) const { return m_entries.at(static_cast<std::size_t>(index)).get(); }

private:
    std::vector<std::unique_ptr<Command>> m_entries;
    int m_current = -1;
};

} // namespace KTV
