/*
 * Answers read queries about one tooth's abutment, margin and crowns, as plain numbers or flags. A
 * query typically looks up the tooth's unit in the case model, steps from it to the part concerned
 * and reads one value from that part or from a record. The helpers in the unnamed namespace accept
 * null, so a missing unit or part comes out as 0.0 or false. Callers therefore can't tell a
 * missing part from a real zero or an unset flag. The core height scale is asked of the case model
 * by key, and the cast transparency comes from the editor's display state.
 */
#include "editor/caseeditor/QuorvaneCaseEditor.h"

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/TempCrownComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/records/CrownOffsetParameters.h"
#include "data/records/MarginParameters.h"
#include "data/records/TransformParameters.h"
#include "editor/caseeditor/PanelReaders_p.h"
#include "editor/caseeditor/ToothUnitLookup.h"
#include "services/names/DesignParameterKeys.h"

namespace brandel
{

namespace
{

constexpr double kPi = 3.141592653589793;

// The unit's abutment; null without the unit or the abutment.
KTV::AbutmentComp* unitAbutment(KTV::ToothUnitComp* unit)
{
    return unit ? unit->getAbutment() : nullptr;
}

// One angle of the path of insertion in degrees, exactly 90 on a vertical path (the cached test);
// 0.0 without an abutment.
double poiAngle(KTV::AbutmentComp* abutment, bool facialLingual)
{
    if (!abutment)
        return 0.0;
    // Tested before any conversion, so both planes report 90.0 free of rounding;
    // resetPathOfInsertion writes the same 90.0 to both.
    if (abutment->isPoiVerticalCached())
        return 90.0;
    double fl = 0.0, md = 0.0;
    abutment->getPoiAngles(fl, md);
    // getPoiAngles fills in radians: 1.5 becomes 1.5 * 180 / pi, about 85.94 degrees.
    return (facialLingual ? fl : md) * 180.0 / kPi;
}

// A field of the cemented crown's offset record; 0.0 without a cemented crown.
double cementedOffset(KTV::ToothUnitComp* unit, double (KTV::CrownOffsetParameters::*field)() const)
{
    KTV::CementedCrownComp* crown = unit ? unit->getCementedCrown() : nullptr;
    // The parentheses around the member selection are required, because a call binds tighter than
    // .* does.
    return crown ? (crown->crownOffsetParameters().*field)() : 0.0;
}

// A field of the temporary crown's offset record; 0.0 without a temporary crown.
double tempOffset(KTV::ToothUnitComp* unit, double (KTV::CrownOffsetParameters::*field)() const)
{
    KTV::TempCrownComp* crown = unit ? unit->getTempCrown() : nullptr;
    return crown ? (crown->crownOffsetParameters().*field)() : 0.0;
}

} // namespace

double QuorvaneCaseEditor::getAbutmentFLAngle(int toothNumber)
{
    KTV::ToothUnitComp* unit = detail::findToothUnit(getCaseModel(), toothNumber);
    // The angle sits in a record of the unit, not of the abutment, so without this test a unit
    // that has no abutment would still report whatever its record holds.
    return unitAbutment(unit) ? unit->getAbutmentTransformParameters().getAngleFl() : 0.0;
}

double QuorvaneCaseEditor::getAbutmentLRAngle(int toothNumber)
{
    KTV::ToothUnitComp* unit = detail::findToothUnit(getCaseModel(), toothNumber);
    KTV::AbutmentComp* abutment = unitAbutment(unit);
    if (!abutment)
        return 0.0;
    // Has to undo the mirroring of setAbutmentLRAngle, which stores 180 - value in the first and
    // third quadrants: 100 entered there is stored as 80 and must show as 100 again.
    return detail::shownMdAngle(abutment->isFirstOrThirdQuadrant(),
                                unit->getAbutmentTransformParameters().getAngleMd());
}

double QuorvaneCaseEditor::getAbutmentRotation(int toothNumber)
{
    KTV::ToothUnitComp* unit = detail::findToothUnit(getCaseModel(), toothNumber);
    return unitAbutment(unit) ? unit->getAbutmentTransformParameters().getHexRotation() : 0.0;
}

double QuorvaneCaseEditor::getAbutmentPoiFL(int toothNumber)
{
    return poiAngle(unitAbutment(detail::findToothUnit(getCaseModel(), toothNumber)), true);
}

double QuorvaneCaseEditor::getAbutmentPoiMD(int toothNumber)
{
    return poiAngle(unitAbutment(detail::findToothUnit(getCaseModel(), toothNumber)), false);
}

double QuorvaneCaseEditor::getAbutmentCoreHeightScale(int toothNumber)
{
    // Uses the key under which setAbutmentCoreHeightScale stores the last scale. That setter
    // divides by the stored value, so going from 1.25 to 1.5 multiplies the heights by 1.2.
    return detail::askCaseModelNumber(getCaseModel(), toothNumber, std::string(kAbutmentCoreHeightScale));
}

double QuorvaneCaseEditor::getConusMarginHeight(int toothNumber)
{
    KTV::ToothUnitComp* unit = detail::findToothUnit(getCaseModel(), toothNumber);
    KTV::MarginComp* margin = unit ? unit->getMarginComp() : nullptr;
    // Needs only a margin, whereas setConusMarginHeight does nothing unless the unit also has an
    // abutment.
    return margin ? margin->getParams().getMarginHeight() : 0.0;
}

double QuorvaneCaseEditor::getCementedCrownSharpness(int toothNumber)
{
    return cementedOffset(detail::findToothUnit(getCaseModel(), toothNumber),
                          &KTV::CrownOffsetParameters::getSharpness);
}

double QuorvaneCaseEditor::getCementedCrownIncisalEdge(int toothNumber)
{
    return cementedOffset(detail::findToothUnit(getCaseModel(), toothNumber),
                          &KTV::CrownOffsetParameters::getIncisaledge);
}

double QuorvaneCaseEditor::getCementedCrownLineAngle(int toothNumber)
{
    return cementedOffset(detail::findToothUnit(getCaseModel(), toothNumber),
                          &KTV::CrownOffsetParameters::getLineangle);
}

double QuorvaneCaseEditor::getCementedCrownLingualAsaAngle(int toothNumber)
{
    return cementedOffset(detail::findToothUnit(getCaseModel(), toothNumber),
                          &KTV::CrownOffsetParameters::getLingualAsaAngle);
}

double QuorvaneCaseEditor::getCementedCrownVerticalAsaAngle(int toothNumber)
{
    return cementedOffset(detail::findToothUnit(getCaseModel(), toothNumber),
                          &KTV::CrownOffsetParameters::getVerticalAsaAngle);
}

double QuorvaneCaseEditor::getTempCrownSharpness(int toothNumber)
{
    return tempOffset(detail::findToothUnit(getCaseModel(), toothNumber),
                      &KTV::CrownOffsetParameters::getSharpness);
}

double QuorvaneCaseEditor::getTempCrownIncisalEdge(int toothNumber)
{
    return tempOffset(detail::findToothUnit(getCaseModel(), toothNumber),
                      &KTV::CrownOffsetParameters::getIncisaledge);
}

double QuorvaneCaseEditor::getTempCrownLineAngle(int toothNumber)
{
    return tempOffset(detail::findToothUnit(getCaseModel(), toothNumber),
                      &KTV::CrownOffsetParameters::getLineangle);
}

double QuorvaneCaseEditor::getTempCrownLingualAsaAngle(int toothNumber)
{
    return tempOffset(detail::findToothUnit(getCaseModel(), toothNumber),
                      &KTV::CrownOffsetParameters::getLingualAsaAngle);
}

double QuorvaneCaseEditor::getTempCrownVerticalAsaAngle(int toothNumber)
{
    return tempOffset(detail::findToothUnit(getCaseModel(), toothNumber),
                      &KTV::CrownOffsetParameters::getVerticalAsaAngle);
}

// The tooth number is ignored: one value serves the whole editor, and m_displayState must exist
// before the call.
double QuorvaneCaseEditor::getMirroredCastTransparency(int)
{
    return m_displayState->mirroredCastTransparency;
}

bool QuorvaneCaseEditor::getAbutmentPoiMatchCore(int toothNumber)
{
    // Reports whether the path is vertical now, not the poi_follows_core_axis value that the
    // setter sends.
    return isAbutmentPoiVertical(toothNumber);
}

bool QuorvaneCaseEditor::getAbutmentHoldCoreConstant(int toothNumber)
{
    KTV::AbutmentComp* abutment = unitAbutment(detail::findToothUnit(getCaseModel(), toothNumber));
    return abutment && abutment->isHoldCoreConstant();
}

bool QuorvaneCaseEditor::getCementedCrownColorMapShoulderWallThickness(int toothNumber)
{
    KTV::ToothUnitComp* unit = detail::findToothUnit(getCaseModel(), toothNumber);
    KTV::CementedCrownComp* crown = unit ? unit->getCementedCrown() : nullptr;
    return crown && crown->getColorMapShoulderWallThickness();
}

bool QuorvaneCaseEditor::getTempCrownSyncAsa(int toothNumber)
{
    KTV::ToothUnitComp* unit = detail::findToothUnit(getCaseModel(), toothNumber);
    KTV::TempCrownComp* crown = unit ? unit->getTempCrown() : nullptr;
    return crown && crown->getSyncAsa();
}

// The abutment angle and rotation writers ask this before they run their update. On true they
// update without solving and let resetPathOfInsertion do the single solve, so a changed answer
// here also changes how those edits are solved. It must agree with the test in poiAngle, or the
// shown 90.0 and this flag would differ.
bool QuorvaneCaseEditor::isAbutmentPoiVertical(int toothNumber)
{
    KTV::AbutmentComp* abutment = unitAbutment(detail::findToothUnit(getCaseModel(), toothNumber));
    return abutment && abutment->isPoiVerticalCached();
}

} // namespace brandel
