/*
 * Adds two points and two key flags to an expression command; they are set at construction and
 * have no setters.
 */
#include "components/commands/update/UpdateExpressionCmdEx.h"

namespace KTV
{

UpdateExpressionCmdEx::UpdateExpressionCmdEx(const Targets& targets, const std::string& expression,
                                             double value, const Point3& point1, const Point3& point2,
                                             unsigned char control, unsigned char shift)
    : UpdateExpressionCmd(targets, expression, value), m_point1(point1), m_point2(point2), m_control(control),
      m_shift(shift)
{
}

UpdateExpressionCmdEx::~UpdateExpressionCmdEx() = default;

Command* UpdateExpressionCmdEx::clone() const
{
    // The empty expression and the 0.0 are only fillers: copyExpressionInto replaces them,
    // together with the targets and the snapshot.
    auto* copy =
        new UpdateExpressionCmdEx(Targets(), std::string(), 0.0, m_point1, m_point2, m_control, m_shift);
    copyExpressionInto(*copy);
    return copy;
}

} // namespace KTV
