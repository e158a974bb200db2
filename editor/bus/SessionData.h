#pragma once
// Process-wide session state: interaction style, crown-model switches, the export panel values of
// the open case and the undo history of design commands.

#include "editor/bus/CommandHistory.h"
#include "editor/bus/ExportUiProp.h"

#include <cstdint>
#include <mutex>
#include <string>

namespace KTV
{
class Command;
}

namespace brandel
{

// Emergence-profile panel state: two values and a flag, zero at start.
class EpsUiProp
{
public:
    virtual ~EpsUiProp() = default;
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    bool flag = false;
};

// Created on the first getInstance and kept for the rest of the process. The plain fields are
// written by the front end and read by the editor's parts. The history is reached from the GUI
// thread and from per-tooth parameter-setter threads: every history operation takes the session's
// lock, and undo and redo run their command under it (a command may record while it runs on the
// same thread).
class SessionData
{
public:
    static SessionData& getInstance();

    virtual ~SessionData();
    SessionData(const SessionData&) = delete;
    SessionData& operator=(const SessionData&) = delete;

    // Drops the undone steps after the current one and appends a clone of the command.
    void recordCommand(const KTV::Command& command);
    // Deletes every recorded command; index -1.
    void clearHistory();
    // When a later step exists: moves to it and re-applies it to its components.
    void redo();
    // When an earlier step exists: moves to it and restores its components.
    void undo();

    int getHistoryIndex() const;
    int getHistorySize() const;
    bool canUndo() const;
    bool canRedo() const;

    // Sets the export panel values to (case, tooth), refreshes them and clears the history: what
    // opening (a case) and closing (-1, -1) do.
    void resetForCase(int caseNumber, int toothNumber);

    std::string interactionStyle;
    std::string customInteraction;
    bool anatomicalCrownModelsAllowed = false;
    bool archPanelAllowed = false;
    bool anatomicalCrownPresent = false;
    EpsUiProp epsUiProp;
    ExportUiProp exportUiProp;

private:
    SessionData();

    mutable std::recursive_mutex m_mutex;
    KTV::CommandHistory m_history;
};

} // namespace brandel
