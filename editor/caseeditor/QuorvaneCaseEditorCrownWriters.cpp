/*
 * Carries crown edits into the design. Numeric edits become named parameters sent to the tooth
 * unit, with mesial and distal first turned into the record's left and right by the quadrant. An
 * edit that touches several parameters gathers them into one update, so they take effect together.
 * The path-of-insertion handlers also set flags on the restoration, and the switch that ties
 * margin widths to crown widths is shared by all teeth. Where the code here looks up the unit
 * itself, a missing unit drops the edit.
 */
#include "editor/caseeditor/QuorvaneCaseEditor.h"

#include "components/abutments/AbutmentComp.h"
#include "components/commands/update/UpdateToothUnit.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/TempCrownComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "design/constraints/CSolver.h"
#include "editor/bus/DesignFlags.h"
#include "editor/bus/TypeIds.h"
#include "editor/caseeditor/ToothUnitEdits.h"
#include "services/names/DesignParameterKeys.h"

#include <optional>
#include <string>
#include <string_view>

namespace brandel
{

namespace
{

using detail::RecordSide;

// The unit and its side test; no unit when it lacks the abutment part the test is made on.
struct SidedUnit
{
    // Null means that no side could be determined; firstOrThirdQuadrant then carries no
    // information.
    KTV::ToothUnitComp* unit = nullptr;
    bool firstOrThirdQuadrant = false;
};

SidedUnit sidedUnit(const CaseModel* model, int toothNumber)
{
    KTV::ToothUnitComp* unit = detail::findToothUnit(model, toothNumber);
    if (!unit)
        return {};
    // The optional keeps an unknown quadrant apart from a false answer: the test below is for a
    // missing value, not for the second or fourth quadrant.
    const std::optional<bool> q = detail::isFirstOrThirdQuadrant(*unit);
    if (!q)
        return {};
    return {unit, *q};
}

// One of the eight contact writers: "crown.contact_<property>_left" or "_right" by quadrant.
void writeContact(const CaseModel* model, int toothNumber, const char* property, bool distal, double value)
{
    const SidedUnit sided = sidedUnit(model, toothNumber);
    if (!sided.unit)
        return;
    // A side other than Right is written as left. The property "angle_horz" on the right side
    // becomes "crown.contact_angle_horz_right".
    const bool right = detail::recordSide(sided.firstOrThirdQuadrant, distal) == RecordSide::Right;
    detail::updateUnit(*sided.unit,
                       {{std::string("crown.contact_") + property + (right ? "_right" : "_left"), value}});
}

void solveDesign()
{
    if (KTV::CSolver* solver = KTV::globalSolver.load())
        solver->solve(true);
}

KTV::RestorationComp* restorationOf(KTV::ToothUnitComp& unit)
{
    return dynamic_cast<KTV::RestorationComp*>(unit.getParent());
}

} // namespace

void QuorvaneCaseEditor::setCrownFLAngle(double value, int toothNumber)
{
    detail::updateUnit(getCaseModel(), toothNumber, "crown.fl_angle", value);
}

void QuorvaneCaseEditor::setCrownLRAngle(double value, int toothNumber)
{
    const SidedUnit sided = sidedUnit(getCaseModel(), toothNumber);
    // An entered 85 is sent as 95 in the first and third quadrants and as 85 elsewhere. With the
    // quadrant unknown nothing is sent, because the angle might need mirroring.
    if (sided.unit)
        detail::updateUnit(*sided.unit,
                           {{"crown.md_angle", sided.firstOrThirdQuadrant ? 180.0 - value : value}});
}

// The abutment turns with the crown when the editor switch says so, or the unit has a screw-retained
// crown or is a pontic; a vertical path of insertion is then kept vertical. One solve.
void QuorvaneCaseEditor::setCrownRotation(double value, int toothNumber)
{
    KTV::ToothUnitComp* unit = detail::findToothUnit(getCaseModel(), toothNumber);
    if (!unit)
        return;
    KTV::UpdateToothUnit update(unit, "crown.rotation", value);
    if (KTV::abutmentFollowsCrown.load() || unit->getSRCrown() ||
        unit->isA(KTV::TypeIds::PseudoToothUnitComp))
    {
        // Takes the same absolute value as the crown's rotation, not the difference from the
        // previous one.
        update.add("hex_rotation", value);
        // Asked before compute, while the path of insertion is still as it was before the turn.
        if (isAbutmentPoiVertical(toothNumber))
        {
            // Both angles travel in the same update as the rotation, so there is no separate solve
            // in which the path has turned away from vertical.
            update.add("poi_fl", 90.0);
            update.add("poi_md", 90.0);
        }
    }
    update.compute(true, true);
}

void QuorvaneCaseEditor::setCrownHeight(double value, int toothNumber)
{
    detail::updateUnit(getCaseModel(), toothNumber, "crown.height", value);
}

// The factor sent is relative to the scale last set; a scale that is not a positive number is
// refused so that the stored scale never becomes a zero divisor.
void QuorvaneCaseEditor::setCrownHeightScale(double value, int toothNumber)
{
    KTV::ToothUnitComp* unit = detail::findToothUnit(getCaseModel(), toothNumber);
    if (!unit)
        return;
    // Tested before anything is stored or sent, so a refused value leaves both the scale and the
    // crown as they were.
    if (!detail::isUsableScale(value, kCrownHeightScale, toothNumber))
        return;
    // Has to be read before the new scale overwrites it. The cast throws boost::bad_any_cast
    // unless the property already holds a double.
    const double stored =
        boost::any_cast<double>(detail::getModelProperty(getCaseModel(), toothNumber, kCrownHeightScale));
    detail::setModelProperty(getCaseModel(), toothNumber, kCrownHeightScale, boost::any(value));
    // Going from a stored 1.0 to 1.2 sends 1.2; a following 1.5 sends 1.5 / 1.2 = 1.25. Sending
    // the full scale each time would multiply it onto the earlier one.
    detail::updateUnit(*unit, {{"scale_height", value / stored}});
}

namespace
{

// The crown's extent on the side the margin parameter names ("facial", "lingual", "mesial",
// "distal"); with the editor switch set the margin's width on that side moves by the same change
// (cur is the crown width the panel shows, read after the update is built and before it runs).
void writeCrownWidth(QuorvaneCaseEditor& editor, int toothNumber, double value,
                     std::string_view marginParameter, QuorvaneCaseEditor::UnitNumberGetter shown)
{
    KTV::ToothUnitComp* unit = detail::findToothUnit(editor.getCaseModel(), toothNumber);
    if (!unit)
        return;
    // Mesial and distal start out as Lingual here and get their real side below, once the quadrant
    // is known; facial and lingual need no quadrant.
    RecordSide side = marginParameter == "facial" ? RecordSide::Facial : RecordSide::Lingual;
    if (marginParameter == "mesial" || marginParameter == "distal")
    {
        const std::optional<bool> q = detail::isFirstOrThirdQuadrant(*unit);
        if (!q)
            return;
        side = detail::recordSide(*q, marginParameter == "distal");
    }
    // Indexed by the numeric value of RecordSide, so the order here has to match the enum: facial,
    // lingual, left, right.
    static const char* const extents[] = {"crown.facial_extent", "crown.lingual_extent", "crown.left_extent",
                                          "crown.right_extent"};
    KTV::UpdateToothUnit update(unit, extents[static_cast<int>(side)], value);
    KTV::MarginComp* margin = unit->getMarginComp();
    const KTV::TransformParameters* placement = unit->getMarginTransformParameters();
    // With the switch off, or without a margin or its placement, the crown's extent is still
    // updated, on its own.
    if (KTV::changeCrownMarginWidthTogether.load() && margin && placement)
    {
        // Read before compute applies the new extent; afterwards the difference to the old width
        // would be lost.
        const double current = (editor.*shown)(toothNumber);
        // The margin parameter is an absolute width, not a change. With a shown crown width of
        // 8.5, a new value of 9.0 and a margin width of 3.0, the margin is sent 9.0 - 8.5 + 3.0 =
        // 3.5.
        update.add(std::string(marginParameter),
                   value - current + detail::marginSideWidth(side, margin->getParams(), *placement));
    }
    update.compute(true, true);
}

} // namespace

// The margin name and the getter passed here must be for the same side, since the getter supplies
// the starting width for that side's margin; this applies to all four width setters.
void QuorvaneCaseEditor::setCrownWidthFacial(double value, int toothNumber)
{
    writeCrownWidth(*this, toothNumber, value, "facial", &QuorvaneCaseEditor::getCrownWidthFacial);
}

void QuorvaneCaseEditor::setCrownWidthLingual(double value, int toothNumber)
{
    writeCrownWidth(*this, toothNumber, value, "lingual", &QuorvaneCaseEditor::getCrownWidthLingual);
}

void QuorvaneCaseEditor::setCrownWidthMesial(double value, int toothNumber)
{
    writeCrownWidth(*this, toothNumber, value, "mesial", &QuorvaneCaseEditor::getCrownWidthMesial);
}

void QuorvaneCaseEditor::setCrownWidthDistal(double value, int toothNumber)
{
    writeCrownWidth(*this, toothNumber, value, "distal", &QuorvaneCaseEditor::getCrownWidthDistal);
}

void QuorvaneCaseEditor::setCrownContactSizeMesial(double value, int toothNumber)
{
    writeContact(getCaseModel(), toothNumber, "size", false, value);
}

void QuorvaneCaseEditor::setCrownContactSizeDistal(double value, int toothNumber)
{
    writeContact(getCaseModel(), toothNumber, "size", true, value);
}

void QuorvaneCaseEditor::setCrownContactShapeMesial(double value, int toothNumber)
{
    writeContact(getCaseModel(), toothNumber, "shape", false, value);
}

void QuorvaneCaseEditor::setCrownContactShapeDistal(double value, int toothNumber)
{
    writeContact(getCaseModel(), toothNumber, "shape", true, value);
}

void QuorvaneCaseEditor::setCrownContactAngleHorzMesial(double value, int toothNumber)
{
    writeContact(getCaseModel(), toothNumber, "angle_horz", false, value);
}

void QuorvaneCaseEditor::setCrownContactAngleHorzDistal(double value, int toothNumber)
{
    writeContact(getCaseModel(), toothNumber, "angle_horz", true, value);
}

void QuorvaneCaseEditor::setCrownContactAngleVertMesial(double value, int toothNumber)
{
    writeContact(getCaseModel(), toothNumber, "angle_vert", false, value);
}

void QuorvaneCaseEditor::setCrownContactAngleVertDistal(double value, int toothNumber)
{
    writeContact(getCaseModel(), toothNumber, "angle_vert", true, value);
}

void QuorvaneCaseEditor::setCrownKeepContact(bool value, int toothNumber)
{
    detail::updateUnit(getCaseModel(), toothNumber, "keep_contact", detail::flagValue(value));
}

void QuorvaneCaseEditor::onPoiMatchedChanged(bool value, int toothNumber)
{
    KTV::ToothUnitComp* unit = detail::findToothUnit(getCaseModel(), toothNumber);
    KTV::RestorationComp* restoration = unit ? restorationOf(*unit) : nullptr;
    if (!restoration)
        return;
    restoration->setPoiMatched(value);
    // Turning the flag off leaves the crown-average flag alone and starts no solve.
    if (!value)
        return;
    // The path cannot be matched and the crown average at once, so the other flag is cleared
    // before the solve.
    restoration->setPoiIsCrownAverage(false);
    solveDesign();
}

// On: the path of insertion becomes the crowns' average axis and the unit takes its angles in
// degrees; off only clears the flag.
void QuorvaneCaseEditor::onPoiCrownAverageChanged(bool value, int toothNumber)
{
    KTV::ToothUnitComp* unit = detail::findToothUnit(getCaseModel(), toothNumber);
    KTV::RestorationComp* restoration = unit ? restorationOf(*unit) : nullptr;
    if (!restoration)
        return;
    if (!value)
    {
        restoration->setPoiIsCrownAverage(false);
        return;
    }
    KTV::AbutmentComp* abutment = unit->getAbutment();
    // Checked before the restoration is changed, so a unit without an abutment keeps its path and
    // both flags.
    if (!abutment)
        return;
    // The new path is set before the abutment is asked for its angles, so that the angles sent
    // below belong to the average axis and not to the previous path.
    restoration->setPoi(restoration->computeAveragePoi(), true);
    double fl = 0.0;
    double md = 0.0;
    abutment->getPoiAngles(fl, md);
    // Both flags are settled before updateUnit runs, so the update already finds the average on
    // and the match off.
    restoration->setPoiIsCrownAverage(true);
    restoration->setPoiMatched(false);
    constexpr double pi = 3.141592653589793;
    // The angles arrive in radians: pi / 2, about 1.5708, is sent as 90.
    detail::updateUnit(*unit, {{"poi_fl", fl * 180.0 / pi}, {"poi_md", md * 180.0 / pi}});
}

void QuorvaneCaseEditor::setCrownChangeCrownMarginWidthTogether(bool value, int)
{
    // Moves no margin by itself: writeCrownWidth reads the switch at the next width edit, for
    // whichever tooth that is.
    KTV::changeCrownMarginWidthTogether = value;
    solveDesign();
}

void QuorvaneCaseEditor::setCementedCrownColorMapShoulderWallThickness(bool value, int toothNumber)
{
    KTV::ToothUnitComp* unit = detail::findToothUnit(getCaseModel(), toothNumber);
    // Does nothing for a unit without a cemented crown; the setting goes straight to the crown,
    // with no unit update or solve started here.
    if (KTV::CementedCrownComp* crown = unit ? unit->getCementedCrown() : nullptr)
        crown->setColorMapShoulderWallThickness(value);
}

void QuorvaneCaseEditor::setTempCrownSyncAsa(bool value, int toothNumber)
{
    KTV::ToothUnitComp* unit = detail::findToothUnit(getCaseModel(), toothNumber);
    // Like the shoulder colour map, this is set directly on the crown and only where the unit has
    // a temporary one.
    if (KTV::TempCrownComp* crown = unit ? unit->getTempCrown() : nullptr)
        crown->setSyncAsa(value);
}

} // namespace brandel
