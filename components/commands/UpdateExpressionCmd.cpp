/*
 * Stores a parameter key with its value and a parameter snapshot, and turns the key and value into
 * text and back. Clones of this class and of its subclasses share copyExpressionInto, so a field
 * added here has to be added there too.
 */
#include "components/commands/UpdateExpressionCmd.h"

#include <istream>
#include <locale>
#include <ostream>

namespace KTV
{

UpdateExpressionCmd::UpdateExpressionCmd(const Targets& targets, const std::string& expression, double value)
    : Command(targets), m_expression(expression), m_value(value)
{
}

UpdateExpressionCmd::~UpdateExpressionCmd() = default;

void UpdateExpressionCmd::get(std::string& expression, double& value) const
{
    expression = m_expression;
    value = m_value;
}

void UpdateExpressionCmd::set(const std::string& expression, double value)
{
    m_expression = expression;
    m_value = value;
}

void UpdateExpressionCmd::copyExpressionInto(UpdateExpressionCmd& other) const
{
    copyInto(other);
    other.m_expression = m_expression;
    other.m_value = m_value;
    other.m_snapshot = m_snapshot;
}

Command* UpdateExpressionCmd::clone() const
{
    auto* copy = new UpdateExpressionCmd();
    copyExpressionInto(*copy);
    return copy;
}

std::istream& UpdateExpressionCmd::read(std::istream& in)
{
    // The classic locale fixes the decimal point, so 12.5 does not depend on the stream's own
    // locale, which is put back afterwards. Targets and snapshot are not part of the text and keep
    // their values.
    const std::locale previous = in.imbue(std::locale::classic());
    in >> m_expression >> m_value;
    in.imbue(previous);
    return in;
}

std::ostream& UpdateExpressionCmd::write(std::ostream& out) const
{
    const std::locale previous = out.imbue(std::locale::classic());
    out << m_expression << ' ' << m_value;
    out.imbue(previous);
    return out;
}

} // namespace KTV
