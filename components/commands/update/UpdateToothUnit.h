#pragma once
// Applies edits to one tooth unit, solves, and records the undo snapshot.

#include "editor/bus/MacroCmd.h"

#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Logger;
class ToothUnitComp;
class UpdateExpressionCmd;

// Lives on the stack of one property handler on the GUI thread. Owns its macro and the expression
// commands it builds; commands handed in stay the caller's.
class UpdateToothUnit
{
public:
    // One expression command for the unit, with a snapshot of the unit's current parameters.
    UpdateToothUnit(ToothUnitComp* unit, const std::string& expression, double value);
    // The given commands in order; one without targets gets the unit. An empty list logs a WARN.
    UpdateToothUnit(ToothUnitComp* unit, const std::vector<Command*>& commands);
    virtual ~UpdateToothUnit();

    UpdateToothUnit(const UpdateToothUnit&) = delete;
    UpdateToothUnit& operator=(const UpdateToothUnit&) = delete;

    // Appends one more expression command built as by the first constructor.
    void add(const std::string& expression, double value);
    // Runs the edits; with solve, runs the process-wide solver (notify passed on) and, when the
    // unit's abutment is valid afterwards, records the parameters between edit and solve as one
    // "null" snapshot command in the session history and broadcasts "CommandHistoryChanged".
    void compute(bool solve, bool notify);

    const MacroCmd& getCommands() const { return m_commands; }

private:
    UpdateExpressionCmd* makeCommand(const std::string& expression, double value);

    std::shared_ptr<Logger> m_logger;
    ToothUnitComp* m_unit;
    MacroCmd m_commands;
    std::vector<std::unique_ptr<UpdateExpressionCmd>> m_owned;
};

} // namespace KTV
