#pragma once
// A named-parameter command of a handle drag: adds the two drag points and the Control and Shift
// flags held while dragging.

#include "components/commands/UpdateExpressionCmd.h"
#include "geometry/vocabulary/Point3.h"

#include <string>

namespace KTV
{

// Answers as an UpdateExpressionCmd; the Shift flag makes margin edits move both edges.
class UpdateExpressionCmdEx : public UpdateExpressionCmd
{
public:
    UpdateExpressionCmdEx(const Targets& targets, const std::string& expression, double value,
                          const Point3& point1, const Point3& point2, unsigned char control,
                          unsigned char shift);
    ~UpdateExpressionCmdEx() override;

    // Copies the base data and the points and flags.
    Command* clone() const override;

    const Point3& getPoint1() const { return m_point1; }
    const Point3& getPoint2() const { return m_point2; }
    bool isControl() const { return m_control != 0; }
    bool isShift() const { return m_shift != 0; }

private:
    Point3 m_point1;
    Point3 m_point2;
    unsigned char m_control = 0;
    unsigned char m_shift = 0;
};

} // namespace KTV
