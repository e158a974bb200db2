#include "editor/3DWidgets/MakeUpdateExpressionCmd.h"

#include "components/commands/UpdateExpressionCmd.h"
#include "components/commands/update/UpdateExpressionCmdEx.h"
#include "services/Pending.h"

namespace brandel
{

KTV::UpdateExpressionCmd* makeUpdateExpressionCmd(KTV::ToothPartComp*, const std::string&, double)
{
    return KTV_PENDING();
}

KTV::UpdateExpressionCmdEx* makeUpdateExpressionCmdEx(KTV::ToothUnitComp*, const std::string&, double,
                                                      const KTV::Point3&, const KTV::Point3&, bool, bool)
{
    return KTV_PENDING();
}

} // namespace brandel
