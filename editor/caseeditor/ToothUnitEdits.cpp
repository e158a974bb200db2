/*
 * Turns panel edits into parameter updates on a tooth unit and moves per-tooth properties to and
 * from the case model as bus commands. The updateUnit that takes a tooth number finds the unit and
 * hands over to the one that takes a unit, which gathers its values before a single compute. The
 * property functions bypass the unit and address the model by name.
 */
#include "editor/caseeditor/ToothUnitEdits.h"

#include "components/abutments/AbutmentComp.h"
#include "components/commands/update/UpdateToothUnit.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/records/MarginParameters.h"
#include "data/records/TransformParameters.h"
#include "editor/base/GetComponentPropertyCommand.h"
#include "editor/base/SetComponentPropertyCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/case/CaseModel.h"
#include "services/Logger.h"
#include "services/names/ComponentNames.h"

#include <cmath>
#include <sstream>

namespace brandel::detail
{

void updateUnit(KTV::ToothUnitComp& unit, std::initializer_list<NamedValue> values, bool solve, bool notify)
{
    // The constructor takes the first pair, so the loop below starts at the second; an empty list
    // would be read past its end.
    auto it = values.begin();
    KTV::UpdateToothUnit update(&unit, std::string(it->first), it->second);
    for (++it; it != values.end(); ++it)
        update.add(std::string(it->first), it->second);
    update.compute(solve, notify);
}

void updateUnit(const CaseModel* model, int toothNumber, std::string_view parameter, double value)
{
    // The braced pair selects the overload above, with solve and notify left at true.
    if (KTV::ToothUnitComp* unit = findToothUnit(model, toothNumber))
        updateUnit(*unit, {{parameter, value}});
}

std::optional<bool> isFirstOrThirdQuadrant(KTV::ToothUnitComp& unit)
{
    KTV::AbutmentComp* abutment = unit.getAbutment();
    if (!abutment)
        return std::nullopt;
    return abutment->isFirstOrThirdQuadrant();
}

double marginSideWidth(RecordSide side, const KTV::MarginParameters& margin,
                       const KTV::TransformParameters& placement)
{
    // With a width of 8 and a centre offset of 0.5, left gives 3.5 and right 4.5: opposite sides
    // add up to the full width.
    switch (side)
    {
    case RecordSide::Facial:
        return margin.getWidthFl() / 2.0 - placement.getCenterFl();
    case RecordSide::Lingual:
        return margin.getWidthFl() / 2.0 + placement.getCenterFl();
    case RecordSide::Left:
        return margin.getWidthMd() / 2.0 - placement.getCenterMd();
    case RecordSide::Right:
        break;
    }
    return margin.getWidthMd() / 2.0 + placement.getCenterMd();
}

bool isUsableScale(double scale, std::string_view key, int toothNumber)
{
    // Infinity passes the > 0 test, hence isfinite as well.
    if (std::isfinite(scale) && scale > 0.0)
        return true;
    std::ostringstream message;
    message << "\"" << key << "\" = " << scale << " for tooth " << toothNumber
            << " refused: a height scale must be a number above 0.";
    KTV::Logger("morvane.brandel.quorvane.quorvanecaseeditor").error(message.str());
    return false;
}

void setModelProperty(const CaseModel* model, int toothNumber, std::string_view key, const boost::any& value)
{
    CommandManager* bus = CommandManager::current();
    if (!model || !bus)
        return;
    SetComponentPropertyCommand command(std::string(kToothUnit), toothNumber, std::string(key), value);
    bus->send(command, model->getName());
}

boost::any getModelProperty(const CaseModel* model, int toothNumber, std::string_view key)
{
    // Stays empty when nothing is sent, so callers must check before casting it.
    boost::any out;
    CommandManager* bus = CommandManager::current();
    if (!model || !bus)
        return out;
    const std::string component(kToothUnit);
    const std::string name(key);
    GetComponentPropertyCommand command(component, toothNumber, name, out);
    bus->send(command, model->getName());
    return out;
}

} // namespace brandel::detail
