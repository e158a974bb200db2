/*
 * Extends the expression command with arch data. Its clone has to copy the three extra fields
 * itself, since copyExpressionInto covers only the fields of the base classes.
 */
#include "components/commands/update/UpdateExpressionArchCmd.h"

namespace KTV
{

UpdateExpressionArchCmd::UpdateExpressionArchCmd(const Targets& targets, const std::string& expression,
                                                 double value)
    : UpdateExpressionCmd(targets, expression, value)
{
}

UpdateExpressionArchCmd::~UpdateExpressionArchCmd() = default;

Command* UpdateExpressionArchCmd::clone() const
{
    auto* copy = new UpdateExpressionArchCmd();
    copyExpressionInto(*copy);
    copy->m_arch = m_arch;
    copy->m_transform = m_transform;
    copy->m_units = m_units;
    return copy;
}

} // namespace KTV
