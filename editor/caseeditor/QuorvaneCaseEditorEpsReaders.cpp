/*
 * Reads the emergence-profile settings of one tooth as plain doubles and bools. Each getter looks
 * the unit up afresh in the current case model by tooth number, and all but getEpsForced then go
 * on to the unit's panel component. Small helpers share the null handling and take a member
 * pointer that says which value or flag to read. Nothing is cached here, so two calls in a row may
 * see different states if the model changes between them. A missing unit or panel gives 0.0 or
 * false, which a caller cannot tell from a stored zero or a cleared flag.
 */
#include "editor/caseeditor/QuorvaneCaseEditor.h"

#include "components/abutments/AbutmentComp.h"
#include "components/abutments/EpsUiComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/inspection/EpsUiParameters.h"
#include "data/records/InterfaceParameters.h"
#include "editor/caseeditor/PanelReaders_p.h"
#include "editor/caseeditor/ToothUnitLookup.h"

#include <cmath>

namespace brandel
{

namespace
{

// Side indices of the panel component's per-side values.
constexpr int kFacial = 0;
constexpr int kLingual = 1;
// Indices 2 and 3 mean left and right here, while the side constants in the writers file use 2 and
// 3 for mesial and distal. The two sets must not be mixed; sideValue does the translation by
// quadrant.
constexpr int kLeft = 2;
constexpr int kRight = 3;

// The unit's emergence-profile panel component; null without the unit, its abutment or the panel.
KTV::EpsUiComp* panelOf(KTV::ToothUnitComp* unit)
{
    return unit ? unit->getEpsUi() : nullptr;
}

// A flag of the panel record; false without the panel component.
bool panelFlag(KTV::ToothUnitComp* unit, bool KTV::EpsUiParameters::*flag)
{
    KTV::EpsUiComp* panel = panelOf(unit);
    // The null test must come first: the short circuit keeps the flag from being read through a
    // null panel.
    return panel && panel->getPanelParameters().*flag;
}

// The width (or start height) of the mesial or distal side: left is mesial in the first and
// third quadrants, the quadrant being the unit's own.
double sideValue(KTV::ToothUnitComp* unit, bool mesial, double (KTV::EpsUiComp::*value)(int) const)
{
    KTV::EpsUiComp* panel = panelOf(unit);
    // Past this check the unit cannot be null either, since panelOf returns a panel only for an
    // existing unit; the quadrant query below relies on that.
    if (!panel)
        return 0.0;
    const double left = (panel->*value)(kLeft);
    const double right = (panel->*value)(kRight);
    const bool firstOrThird = unit->isFirstOrThirdQuadrant();
    // With left 2.0 and right 3.0, a unit in the first or third quadrant has mesial 2.0 and distal
    // 3.0; in the second or fourth quadrant the two swap.
    return mesial ? detail::mesialOf(firstOrThird, left, right) : detail::distalOf(firstOrThird, left, right);
}

// Facial and lingual do not depend on the quadrant, so the side index goes straight to the panel;
// mesial and distal must go through sideValue instead.
double facialOrLingual(KTV::ToothUnitComp* unit, int side, double (KTV::EpsUiComp::*value)(int) const)
{
    KTV::EpsUiComp* panel = panelOf(unit);
    return panel ? (panel->*value)(side) : 0.0;
}

} // namespace

double QuorvaneCaseEditor::getEpsTaperAngle(int toothNumber)
{
    KTV::EpsUiComp* panel = panelOf(detail::findToothUnit(getCaseModel(), toothNumber));
    return panel ? panel->getTaperAngle() : 0.0;
}

double QuorvaneCaseEditor::getEpsStartDia(int toothNumber)
{
    KTV::EpsUiComp* panel = panelOf(detail::findToothUnit(getCaseModel(), toothNumber));
    return panel ? panel->getStartDiameter() : 0.0;
}

double QuorvaneCaseEditor::getEpsWidthFacial(int toothNumber)
{
    return facialOrLingual(detail::findToothUnit(getCaseModel(), toothNumber), kFacial,
                           &KTV::EpsUiComp::getWidth);
}

double QuorvaneCaseEditor::getEpsWidthLingual(int toothNumber)
{
    return facialOrLingual(detail::findToothUnit(getCaseModel(), toothNumber), kLingual,
                           &KTV::EpsUiComp::getWidth);
}

// The mesial and distal getters differ only in the bool passed to sideValue; the same panel side
// can answer either one, depending on the unit's quadrant.
double QuorvaneCaseEditor::getEpsWidthMesial(int toothNumber)
{
    return sideValue(detail::findToothUnit(getCaseModel(), toothNumber), true, &KTV::EpsUiComp::getWidth);
}

double QuorvaneCaseEditor::getEpsWidthDistal(int toothNumber)
{
    return sideValue(detail::findToothUnit(getCaseModel(), toothNumber), false, &KTV::EpsUiComp::getWidth);
}

double QuorvaneCaseEditor::getEpsHeightFacial(int toothNumber)
{
    return facialOrLingual(detail::findToothUnit(getCaseModel(), toothNumber), kFacial,
                           &KTV::EpsUiComp::getHeight);
}

double QuorvaneCaseEditor::getEpsHeightLingual(int toothNumber)
{
    return facialOrLingual(detail::findToothUnit(getCaseModel(), toothNumber), kLingual,
                           &KTV::EpsUiComp::getHeight);
}

double QuorvaneCaseEditor::getEpsHeightMesial(int toothNumber)
{
    return sideValue(detail::findToothUnit(getCaseModel(), toothNumber), true, &KTV::EpsUiComp::getHeight);
}

double QuorvaneCaseEditor::getEpsHeightDistal(int toothNumber)
{
    return sideValue(detail::findToothUnit(getCaseModel(), toothNumber), false, &KTV::EpsUiComp::getHeight);
}

double QuorvaneCaseEditor::getEpsStartHeight(int toothNumber)
{
    // The height of the panel's height side (its start-height index); 0 outside 0-3.
    KTV::EpsUiComp* panel = panelOf(detail::findToothUnit(getCaseModel(), toothNumber));
    return panel ? panel->getSideHeight() : 0.0;
}

double QuorvaneCaseEditor::getEpsFilletRadius(int toothNumber)
{
    // The fillet radius of the panel's radius side; 0 outside 0-3.
    KTV::EpsUiComp* panel = panelOf(detail::findToothUnit(getCaseModel(), toothNumber));
    return panel ? panel->getSideFilletRadius() : 0.0;
}

// The style is stored in the panel record and widened to double, matching the double that
// setEpsStyle takes. Style 0 and a missing panel both read as 0.0.
double QuorvaneCaseEditor::getEpsStyle(int toothNumber)
{
    KTV::EpsUiComp* panel = panelOf(detail::findToothUnit(getCaseModel(), toothNumber));
    return panel ? static_cast<double>(panel->getPanelParameters().style) : 0.0;
}

bool QuorvaneCaseEditor::getEpsFacial(int toothNumber)
{
    return panelFlag(detail::findToothUnit(getCaseModel(), toothNumber),
                     &KTV::EpsUiParameters::facialSelected);
}

bool QuorvaneCaseEditor::getEpsLingual(int toothNumber)
{
    return panelFlag(detail::findToothUnit(getCaseModel(), toothNumber),
                     &KTV::EpsUiParameters::lingualSelected);
}

// Unlike the mesial width and height, this flag is held under its mesial name in the record, so no
// left/right translation is needed. The same goes for the distal flag.
bool QuorvaneCaseEditor::getEpsMesial(int toothNumber)
{
    return panelFlag(detail::findToothUnit(getCaseModel(), toothNumber), &KTV::EpsUiParameters::mesialShown);
}

bool QuorvaneCaseEditor::getEpsDistal(int toothNumber)
{
    return panelFlag(detail::findToothUnit(getCaseModel(), toothNumber), &KTV::EpsUiParameters::distalShown);
}

bool QuorvaneCaseEditor::getEpsSyncAll(int toothNumber)
{
    return panelFlag(detail::findToothUnit(getCaseModel(), toothNumber), &KTV::EpsUiParameters::allSides);
}

bool QuorvaneCaseEditor::getEpsSnapToKo(int toothNumber)
{
    return panelFlag(detail::findToothUnit(getCaseModel(), toothNumber),
                     &KTV::EpsUiParameters::snappedToKeepOut);
}

bool QuorvaneCaseEditor::getSecondLeadIn(int toothNumber)
{
    return panelFlag(detail::findToothUnit(getCaseModel(), toothNumber), &KTV::EpsUiParameters::secondLeadIn);
}

bool QuorvaneCaseEditor::getEpsForced(int toothNumber)
{
    // An angled interface without a lead-in forces the profile unless the abutment is zirconia.
    KTV::ToothUnitComp* unit = detail::findToothUnit(getCaseModel(), toothNumber);
    KTV::AbutmentComp* abutment = unit ? unit->getAbutment() : nullptr;
    if (!abutment)
        return false;
    const KTV::InterfaceParameters interface = abutment->getInterfaceParameters();
    // The sign of the angle does not matter. An angle of -15 with lead-in height 0 gives true for
    // an abutment that is not zirconia and false for a zirconia one; an angle of 0, or a lead-in
    // of 0.5, gives false for both. The 1e-6 tolerance keeps rounding noise from counting as an
    // angle or a lead-in.
    if (std::fabs(interface.interfaceAngle) > 1e-6 && std::fabs(interface.leadinHeight) < 1e-6)
        return !abutment->isZirconia();
    return false;
}

} // namespace brandel
