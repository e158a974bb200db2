#pragma once
// The update-expression commands the handle widgets hand to the components.

#include <string>

namespace KTV
{
class Point3;
class ToothPartComp;
class ToothUnitComp;
class UpdateExpressionCmd;
class UpdateExpressionCmdEx;
} // namespace KTV

namespace brandel
{

// A new command, owned by the caller, with no targets, the key, the value and a copy of the part's
// tooth-unit parameters.
KTV::UpdateExpressionCmd* makeUpdateExpressionCmd(KTV::ToothPartComp* part, const std::string& key,
                                                  double value);
// The same on the tooth unit, also carrying the handle point, the dragged reference point and the
// Control and Shift state.
KTV::UpdateExpressionCmdEx* makeUpdateExpressionCmdEx(KTV::ToothUnitComp* unit, const std::string& key,
                                                      double value, const KTV::Point3& handlePoint,
                                                      const KTV::Point3& referencePoint, bool control,
                                                      bool shift);

} // namespace brandel
