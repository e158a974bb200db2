/*
 * Runs a batch of edits on one tooth unit, optionally lets the process-wide solver adjust the
 * result, and records one snapshot for undo. Constructors and add only collect commands in the
 * macro; nothing changes in the unit until compute runs them. The snapshot is taken after the
 * edits and before the solver, and it is recorded only if the abutment is valid after solving.
 */
#include "components/commands/update/UpdateToothUnit.h"

#include "components/abutments/AbutmentComp.h"
#include "components/commands/UpdateExpressionCmd.h"
#include "components/teeth/ToothUnitComp.h"
#include "design/constraints/CSolver.h"
#include "editor/base/NotifyEventCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/bus/SessionData.h"
#include "services/Logger.h"

namespace KTV
{

UpdateToothUnit::UpdateToothUnit(ToothUnitComp* unit, const std::string& expression, double value)
    : m_logger(std::make_shared<Logger>("morvane.zpr.commands.updatetoothunit")), m_unit(unit)
{
    m_commands.add(makeCommand(expression, value));
}

UpdateToothUnit::UpdateToothUnit(ToothUnitComp* unit, const std::vector<Command*>& commands)
    : m_logger(std::make_shared<Logger>("morvane.zpr.commands.updatetoothunit")), m_unit(unit)
{
    if (commands.empty())
    {
        m_logger->warn("Empty list of commands was provided in the construction of UpdateToothUnit");
        return;
    }
    for (Command* command : commands)
    {
        // Modifies the caller's command itself; targets that are already set stay as they are.
        if (command->getTargets().empty())
            command->setTargets(Command::Targets{m_unit});
        m_commands.add(command);
    }
}

UpdateToothUnit::~UpdateToothUnit() = default;

// The macro receives a raw pointer while m_owned keeps the command alive. The pointer survives
// growth of the vector, because only the unique_ptr moves and not the command.
UpdateExpressionCmd* UpdateToothUnit::makeCommand(const std::string& expression, double value)
{
    auto command = std::make_unique<UpdateExpressionCmd>(Command::Targets{m_unit}, expression, value);
    ToothUnitParameters snapshot;
    command->setParameters(m_unit->getToothUnitParameters(snapshot));
    m_owned.push_back(std::move(command));
    return m_owned.back().get();
}

void UpdateToothUnit::add(const std::string& expression, double value)
{
    m_commands.add(makeCommand(expression, value));
}

void UpdateToothUnit::compute(bool solve, bool notify)
{
    m_commands.doExecute();
    m_logger->trace("entering UpdateToothUnit::compute() ...");
    if (solve)
    {
        ToothUnitParameters scratch;
        // Has to be a copy: the call returns a reference, and scratch is filled again after
        // solving, so a reference could make both states compare equal.
        const ToothUnitParameters before = m_unit->getToothUnitParameters(scratch);
        // The pointer is read once, so the null check and the call use the same solver. Without a
        // solver the parameters stay as edited, and the snapshot can still be recorded.
        if (CSolver* solver = globalSolver.load())
            solver->solve(notify);
        const ToothUnitParameters after = m_unit->getToothUnitParameters(scratch);
        if (before != after)
            m_logger->debug("     zpr->update(true) changed parameters.");
        ToothPartComp* abutment = m_unit->getAbutment();
        if (abutment && abutment->shiftValid())
        {
            m_logger->debug("     AbutmentComp is valid after update!");
            UpdateExpressionCmd snapshot(Command::Targets{m_unit}, UpdateExpressionCmd::snapshotExpression,
                                         0.0);
            snapshot.setParameters(before);
            brandel::SessionData::getInstance().recordCommand(snapshot);
            // Without a current bus only the notification is skipped; the history entry has
            // already been made.
            if (brandel::CommandManager* bus = brandel::CommandManager::current())
            {
                brandel::NotifyEventCommand changed("CommandHistoryChanged");
                bus->broadcast(changed);
            }
            m_logger->debug("     Logging params we started with before update.");
        }
    }
    m_logger->trace("...leaving UpdateToothUnit::compute()");
}

} // namespace KTV
