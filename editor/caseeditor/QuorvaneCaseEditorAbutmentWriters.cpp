#include "editor/caseeditor/QuorvaneCaseEditor.h"

#include "components/abutments/AbutmentComp.h"
#include "components/commands/UpdateExpressionCmd.h"
#include "components/commands/update/UpdateToothUnit.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/SRCrownComp.h"
#include "components/crowns/TempCrownComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/records/AbutmentParameters.h"
#include "data/records/ToothUnitParameters.h"
#include "design/constraints/CSolver.h"
#include "editor/bus/TypeIds.h"
#include "editor/caseeditor/ToothUnitEdits.h"
#include "services/names/DesignParameterKeys.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>

namespace brandel
{

namespace
{

// The unit of the tooth when it holds an abutment part; null otherwise.
KTV::ToothUnitComp* unitWithAbutment(const CaseModel* model, int toothNumber)
{
    KTV::ToothUnitComp* unit = detail::findToothUnit(model, toothNumber);
    return unit && unit->getAbutment() ? unit : nullptr;
}

// Fits the abutment to its crown through its named parameter: the key reaches the abutment alone,
// and its fit takes the unit's records and solves at its end.
void fitAbutmentToCrown(KTV::ToothUnitComp& unit, KTV::AbutmentComp& abutment)
{
    auto command =
        std::make_unique<KTV::UpdateExpressionCmd>(KTV::Command::Targets{&abutment}, "fit_to_crown", 0.0);
    KTV::ToothUnitParameters snapshot;
    command->setParameters(unit.getToothUnitParameters(snapshot));
    KTV::UpdateToothUnit update(&unit, std::vector<KTV::Command*>{command.get()});
    update.compute(false, false);
}

// The unit's made crowns (cement-retained, screw-retained, temporary), null where it has none of a
// kind; an abutment made alone is fitted to a virtual crown, none of these.
std::array<const KTV::ToothPartComp*, 3> madeCrownsOf(KTV::ToothUnitComp& unit)
{
    return {unit.getCementedCrown(), unit.getSRCrown(), unit.getTempCrown()};
}

bool hasMadeCrown(KTV::ToothUnitComp& unit)
{
    const auto crowns = madeCrownsOf(unit);
    return std::any_of(crowns.begin(), crowns.end(), [](const KTV::ToothPartComp* crown) { return crown; });
}

// Whether every made crown of the unit passes its rules.
bool madeCrownValid(KTV::ToothUnitComp& unit)
{
    const auto crowns = madeCrownsOf(unit);
    return std::all_of(crowns.begin(), crowns.end(),
                       [](const KTV::ToothPartComp* crown) { return !crown || crown->shiftValid(); });
}

} // namespace

void QuorvaneCaseEditor::refitMarginForAbutmentAngles(double angleFl, double angleMd,
                                                      KTV::ToothUnitComp& unit)
{
    std::vector<KTV::UpdateExpressionCmd*> made;
    unit.computeMarginHeights(angleFl, angleMd, made);
    std::vector<std::unique_ptr<KTV::UpdateExpressionCmd>> owned(made.begin(), made.end());
    const std::vector<KTV::Command*> commands(made.begin(), made.end());
    KTV::UpdateToothUnit update(&unit, commands);
    update.compute(false, true);
}

std::vector<std::pair<int, KTV::AbutmentFitOutcome>> QuorvaneCaseEditor::fitAbutmentsToCrowns()
{
    std::vector<std::pair<int, KTV::AbutmentFitOutcome>> fits;
    std::vector<int> teeth = getToothNumbers();
    std::sort(teeth.begin(), teeth.end());
    for (int tooth : teeth)
    {
        KTV::ToothUnitComp* unit = unitWithAbutment(getCaseModel(), tooth);
        KTV::AbutmentComp* abutment = unit ? unit->getAbutment() : nullptr;
        if (!abutment || abutment->isA(KTV::TypeIds::NullAbutmentComp))
            continue;
        fitAbutmentToCrown(*unit, *abutment);
        KTV::AbutmentFitOutcome fit = abutment->lastFitOutcome();
        // A made crown left refused on its fitted margin goes back to its design on the proposed
        // margin, as a technician undoes a margin fit the crown cannot follow.
        const auto kept = m_designsBeforeMarginFit.find(tooth);
        if (kept != m_designsBeforeMarginFit.end() && !madeCrownValid(*unit))
        {
            KTV::UpdateExpressionCmd restore(KTV::Command::Targets{unit},
                                             KTV::UpdateExpressionCmd::snapshotExpression, 0.0);
            restore.setParameters(*kept->second.first);
            KTV::UpdateToothUnit undo(unit, std::vector<KTV::Command*>{&restore});
            undo.compute(true, false);
            fit = kept->second.second;
            fit.status += " (its margin fit undone: the crown could not follow the fitted margin)";
        }
        fits.emplace_back(tooth, fit);
    }
    m_designsBeforeMarginFit.clear();
    return fits;
}

KTV::AbutmentFitOutcome QuorvaneCaseEditor::fitMarginToSoftTissue(int toothNumber)
{
    KTV::ToothUnitComp* unit = unitWithAbutment(getCaseModel(), toothNumber);
    KTV::AbutmentComp* abutment = unit ? unit->getAbutment() : nullptr;
    KTV::MarginComp* margin = unit ? unit->getMarginComp() : nullptr;
    if (!abutment || !margin || abutment->isA(KTV::TypeIds::NullAbutmentComp))
        return {};
    margin->setLastMarginFit(KTV::AbutmentFitOutcome());
    // A made crown's wall is measured over its abutment's core: the abutment is fitted to the crown
    // on the proposed margin first, so that the margin fit sees the core the crown will hold, and that
    // design is kept for the abutment fits (fitAbutmentsToCrowns) should the crown not follow the
    // fitted margin.
    m_designsBeforeMarginFit.erase(toothNumber);
    if (hasMadeCrown(*unit))
    {
        fitAbutmentToCrown(*unit, *abutment);
        if (madeCrownValid(*unit))
        {
            KTV::ToothUnitParameters scratch;
            m_designsBeforeMarginFit[toothNumber] = {
                std::make_shared<KTV::ToothUnitParameters>(unit->getToothUnitParameters(scratch)),
                abutment->lastFitOutcome()};
        }
    }
    const auto began = std::chrono::steady_clock::now();
    setMarginFitHeights(true, toothNumber);
    KTV::UpdateToothUnit off(unit, "fit_margin", 0.0);
    off.compute(false, false);
    KTV::AbutmentFitOutcome fit = margin->lastMarginFit();
    if (fit.ran)
        fit.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return fit;
}

std::vector<std::pair<int, KTV::AbutmentFitOutcome>> QuorvaneCaseEditor::fitMarginsToSoftTissue()
{
    // The designs kept from an earlier margin fit that no abutment fits followed belong to no design now.
    m_designsBeforeMarginFit.clear();
    std::vector<std::pair<int, KTV::AbutmentFitOutcome>> fits;
    std::vector<int> teeth = getToothNumbers();
    std::sort(teeth.begin(), teeth.end());
    for (int tooth : teeth)
        if (const KTV::AbutmentFitOutcome fit = fitMarginToSoftTissue(tooth); fit.ran)
            fits.emplace_back(tooth, fit);
    return fits;
}

void QuorvaneCaseEditor::resetPathOfInsertion(int toothNumber)
{
    if (KTV::ToothUnitComp* unit = detail::findToothUnit(getCaseModel(), toothNumber))
        detail::updateUnit(*unit, {{"poi_fl", 90.0}, {"poi_md", 90.0}});
}

namespace
{

// Runs the update, solving unless the path of insertion is vertical; that path is then put back on
// the core axis, which is the one solve.
void solveOrKeepPathVertical(QuorvaneCaseEditor& editor, KTV::UpdateToothUnit& update, int toothNumber,
                             bool vertical)
{
    update.compute(!vertical, !vertical);
    if (vertical)
        editor.resetPathOfInsertion(toothNumber);
}

// Tilts the abutment to angle in one plane, the other plane's angle kept: the margin is re-fitted
// and turned first, without solving.
void tiltAbutment(QuorvaneCaseEditor& editor, KTV::ToothUnitComp& unit, int toothNumber, bool facialLingual,
                  double angle, bool vertical)
{
    const KTV::TransformParameters& placement = unit.getAbutmentTransformParameters();
    editor.refitMarginForAbutmentAngles(facialLingual ? angle : placement.getAngleFl(),
                                        facialLingual ? placement.getAngleMd() : angle, unit);
    detail::updateUnit(unit, {{facialLingual ? "margin.fl_angle" : "margin.md_angle", angle}}, false, false);
    KTV::UpdateToothUnit update(&unit, facialLingual ? "abutment.fl_angle" : "abutment.md_angle", angle);
    solveOrKeepPathVertical(editor, update, toothNumber, vertical);
}

} // namespace

void QuorvaneCaseEditor::setAbutmentFLAngle(double value, int toothNumber)
{
    KTV::ToothUnitComp* unit = unitWithAbutment(getCaseModel(), toothNumber);
    if (!unit)
        return;
    const bool vertical = isAbutmentPoiVertical(toothNumber);
    tiltAbutment(*this, *unit, toothNumber, true, value, vertical);
}

// The panel shows the angle mirrored for the first and third quadrants.
void QuorvaneCaseEditor::setAbutmentLRAngle(double value, int toothNumber)
{
    KTV::ToothUnitComp* unit = unitWithAbutment(getCaseModel(), toothNumber);
    if (!unit)
        return;
    const bool vertical = isAbutmentPoiVertical(toothNumber);
    const double angle = *detail::isFirstOrThirdQuadrant(*unit) ? 180.0 - value : value;
    tiltAbutment(*this, *unit, toothNumber, false, angle, vertical);
}

void QuorvaneCaseEditor::setAbutmentRotation(double value, int toothNumber)
{
    KTV::ToothUnitComp* unit = unitWithAbutment(getCaseModel(), toothNumber);
    if (!unit)
        return;
    KTV::UpdateToothUnit update(unit, "hex_rotation", value);
    solveOrKeepPathVertical(*this, update, toothNumber, isAbutmentPoiVertical(toothNumber));
}

void QuorvaneCaseEditor::setAbutmentPoiMatchCore(bool value, int toothNumber)
{
    if (KTV::ToothUnitComp* unit = unitWithAbutment(getCaseModel(), toothNumber))
        detail::updateUnit(*unit, {{"poi_follows_core_axis", detail::flagValue(value)}});
}

void QuorvaneCaseEditor::setAbutmentHeight(double value, int toothNumber)
{
    if (KTV::ToothUnitComp* unit = unitWithAbutment(getCaseModel(), toothNumber))
        detail::updateUnit(*unit, {{"occlusal_heights",
                                    value - unit->getAbutmentParametersOfUnit()->getCuspHeightFacial()}});
}

// The scale is relative to the one last set; a scale that is not a positive number is refused so
// that the stored scale never becomes a zero divisor.
void QuorvaneCaseEditor::setAbutmentCoreHeightScale(double value, int toothNumber)
{
    KTV::ToothUnitComp* unit = unitWithAbutment(getCaseModel(), toothNumber);
    if (!unit)
        return;
    if (!detail::isUsableScale(value, kAbutmentCoreHeightScale, toothNumber))
        return;
    const double stored = boost::any_cast<double>(
        detail::getModelProperty(getCaseModel(), toothNumber, kAbutmentCoreHeightScale));
    const double factor = value / stored;
    const KTV::AbutmentParameters& record = *unit->getAbutmentParametersOfUnit();
    const double facial = record.getCuspHeightFacial();
    const double lingual = record.getCuspHeightLingual();
    const double fossa = record.getFossaHeight();
    detail::updateUnit(*unit, {{"cusp_height_facial", facial * factor}});
    if (!unit->isAnterior())
    {
        detail::updateUnit(*unit, {{"cusp_height_lingual", lingual * factor}});
        detail::updateUnit(*unit, {{"fossa_height", fossa * factor}});
    }
    detail::setModelProperty(getCaseModel(), toothNumber, kAbutmentCoreHeightScale, boost::any(value));
}

void QuorvaneCaseEditor::setAbutmentHoldCoreConstant(bool value, int toothNumber)
{
    KTV::ToothUnitComp* unit = unitWithAbutment(getCaseModel(), toothNumber);
    if (!unit)
        return;
    unit->getAbutment()->setHoldCoreConstant(value);
    if (KTV::CSolver* solver = KTV::globalSolver.load())
        solver->solve(true);
}

void QuorvaneCaseEditor::setConusFLAngle(double value, int toothNumber)
{
    if (KTV::ToothUnitComp* unit = unitWithAbutment(getCaseModel(), toothNumber))
        detail::updateUnit(*unit,
                           {{"poi_fl", value + 90.0 - unit->getAbutmentTransformParameters().getAngleFl()}});
}

void QuorvaneCaseEditor::setConusLRAngle(double value, int toothNumber)
{
    KTV::ToothUnitComp* unit = unitWithAbutment(getCaseModel(), toothNumber);
    if (!unit)
        return;
    const double angleMd = unit->getAbutmentTransformParameters().getAngleMd();
    const bool q = *detail::isFirstOrThirdQuadrant(*unit);
    const double shown = q ? 180.0 - angleMd : angleMd;
    detail::updateUnit(*unit, {{"poi_md", (value - shown) * (q ? 1.0 : -1.0) + 90.0}});
}

void QuorvaneCaseEditor::setConusRotation(double value, int toothNumber)
{
    if (KTV::ToothUnitComp* unit = unitWithAbutment(getCaseModel(), toothNumber))
        detail::updateUnit(*unit, {{"hex_rotation", value}});
}

void QuorvaneCaseEditor::setConusMarginHeight(double value, int toothNumber)
{
    if (KTV::ToothUnitComp* unit = unitWithAbutment(getCaseModel(), toothNumber))
        detail::updateUnit(*unit, {{kConusMarginHeight, value}});
}

} // namespace brandel
