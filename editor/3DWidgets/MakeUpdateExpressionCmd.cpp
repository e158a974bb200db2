/*
 * Builds update-expression commands that carry a snapshot of the tooth unit they concern. One
 * builder climbs from a part to its unit, the other is given the unit directly; both start with an
 * empty target list and leave the parameters unset when there is no unit.
 */
#include "editor/3DWidgets/MakeUpdateExpressionCmd.h"

#include "components/commands/UpdateExpressionCmd.h"
#include "components/commands/update/UpdateExpressionCmdEx.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/records/ToothUnitParameters.h"

namespace brandel
{

namespace
{

// The part itself when it is a tooth unit, else the nearest tooth unit above it.
KTV::ToothUnitComp* unitOf(KTV::ToothPartComp* part)
{
    // A null part skips the loop and ends in the null result, so the builder need not check first.
    for (Component* c = part; c; c = c->getParent())
        if (auto* unit = dynamic_cast<KTV::ToothUnitComp*>(c))
            return unit;
    return nullptr;
}

} // namespace

KTV::UpdateExpressionCmd* makeUpdateExpressionCmd(KTV::ToothPartComp* part, const std::string& key,
                                                  double value)
{
    auto* command = new KTV::UpdateExpressionCmd(KTV::Command::Targets(), key, value);
    if (KTV::ToothUnitComp* unit = unitOf(part))
    {
        KTV::ToothUnitParameters snapshot;
        // The snapshot is a local that ends with this block, so the command must hold its own
        // copy.
        command->setParameters(unit->getToothUnitParameters(snapshot));
    }
    return command;
}

KTV::UpdateExpressionCmdEx* makeUpdateExpressionCmdEx(KTV::ToothUnitComp* unit, const std::string& key,
                                                      double value, const KTV::Point3& handlePoint,
                                                      const KTV::Point3& referencePoint, bool control,
                                                      bool shift)
{
    auto* command = new KTV::UpdateExpressionCmdEx(KTV::Command::Targets(), key, value, handlePoint,
                                                   referencePoint, control ? 1 : 0, shift ? 1 : 0);
    if (unit)
    {
        KTV::ToothUnitParameters snapshot;
        command->setParameters(unit->getToothUnitParameters(snapshot));
    }
    return command;
}

} // namespace brandel
