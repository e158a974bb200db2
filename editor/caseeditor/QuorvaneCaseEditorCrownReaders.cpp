/*
 * Answers questions about one tooth's crown: its angles, height, widths, contacts, roundness and
 * path-of-insertion flags. Where a getter looks up the unit itself, a missing unit or a missing
 * part on the way to the value gives 0.0 or false instead of an error. Widths come from the
 * statistical model when the crown has one and are otherwise worked out from the crown record and
 * the crown's placement. The record keeps contacts by left and right, and the quadrant turns these
 * into mesial and distal before a caller sees them.
 */
#include "editor/caseeditor/QuorvaneCaseEditor.h"

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/CrownComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/records/CrownParameters.h"
#include "data/records/TransformParameters.h"
#include "design/lsmcrown/LSMCrown.h"
#include "editor/bus/DesignFlags.h"
#include "editor/caseeditor/PanelReaders_p.h"
#include "editor/caseeditor/ToothUnitLookup.h"
#include "services/names/DesignParameterKeys.h"

namespace brandel
{

namespace
{

// The unit's crown record; null without a unit, a crown or its record.
KTV::CrownParameters* crownRecordOf(KTV::ToothUnitComp* unit)
{
    return unit ? unit->getCrownParametersOfUnit() : nullptr;
}

// The crown's statistical shape model; null for a parametric crown or without a crown.
KTV::LSMCrown* statisticalModelOf(KTV::ToothUnitComp* unit)
{
    KTV::CrownComp* crown = unit ? unit->getCrown() : nullptr;
    // Only the type of the model counts here; the crown's isAnatomical flag is not asked.
    return crown ? dynamic_cast<KTV::LSMCrown*>(crown->getModel()) : nullptr;
}

// The restoration holding the unit; null without either.
KTV::RestorationComp* restorationOf(KTV::ToothUnitComp* unit)
{
    // A unit whose parent is of another type counts as having no restoration.
    return unit ? dynamic_cast<KTV::RestorationComp*>(unit->getParent()) : nullptr;
}

// One contact value of the crown record on the mesial or distal side; the quadrant is the unit's
// abutment's. 0.0 without the record or the abutment.
double contactValue(KTV::ToothUnitComp* unit, bool mesial, double (KTV::CrownParameters::*left)() const,
                    double (KTV::CrownParameters::*right)() const)
{
    KTV::CrownParameters* record = crownRecordOf(unit);
    KTV::AbutmentComp* abutment = unit ? unit->getAbutment() : nullptr;
    // The record alone is not enough: without the abutment the quadrant is unknown, and left and
    // right could not be matched to mesial and distal.
    if (!record || !abutment)
        return 0.0;
    const bool firstOrThird = abutment->isFirstOrThirdQuadrant();
    // Reading through member pointers lets one helper serve size, shape and both angles; both
    // sides are read and the quadrant then decides which one is returned.
    const double l = (record->*left)();
    const double r = (record->*right)();
    return mesial ? detail::mesialOf(firstOrThird, l, r) : detail::distalOf(firstOrThird, l, r);
}

// 1 - the roundness field of the crown record; 0.0 without it.
double shownRoundness(KTV::ToothUnitComp* unit, double (KTV::CrownParameters::*field)() const)
{
    KTV::CrownParameters* record = crownRecordOf(unit);
    // A record value of 0.3 is shown as 0.7 and one of 1.0 as 0.0. A missing record also gives
    // 0.0, so the result does not tell the two cases apart.
    return record ? 1.0 - (record->*field)() : 0.0;
}

// Facial or lingual half of the contact width across the arch shifted by the facial-lingual
// centre (facial takes it off); anterior units show their extents.
double crownWidthFl(KTV::ToothUnitComp* unit, bool facial)
{
    KTV::CrownParameters* record = crownRecordOf(unit);
    if (!record)
        return 0.0;
    // The unit is not null here, since a record can only have come from one. Anterior extents are
    // returned as stored, without the centre shift.
    if (unit->isAnterior())
        return facial ? record->getFacialExtent() : record->getLingualExtent();
    const double center = unit->getCrownTransformParameters().getCenterFl();
    // With a width of 10 and a centre of 0.4 the facial half is 4.6 and the lingual half 5.4; the
    // two add up to the full width whatever the centre is.
    return record->getContactWidthFl() * 0.5 + (facial ? -center : center);
}

// Mesial or distal half of the contact width along the arch shifted by the mesial-distal centre;
// the shift's sign follows the unit's quadrant.
double crownWidthMd(KTV::ToothUnitComp* unit, bool mesial)
{
    KTV::CrownParameters* record = crownRecordOf(unit);
    if (!record)
        return 0.0;
    const double center = unit->getCrownTransformParameters().getCenterMd();
    // In the first and third quadrants mesial takes the centre off and distal adds it; elsewhere
    // it is the reverse. With a width of 8 and a centre of 0.5, mesial is 3.5 and distal 4.5 in
    // the first quadrant, but 4.5 and 3.5 in the second.
    const double sign = (mesial == unit->isFirstOrThirdQuadrant()) ? -1.0 : 1.0;
    return record->getContactWidthMd() * 0.5 + sign * center;
}

} // namespace

double QuorvaneCaseEditor::getCrownFLAngle(int toothNumber)
{
    KTV::ToothUnitComp* unit = detail::findToothUnit(getCaseModel(), toothNumber);
    // The placement is held by the unit, yet it is read only when there is a crown, so a unit
    // without one shows 0.0.
    return unit && unit->getCrown() ? unit->getCrownTransformParameters().getAngleFl() : 0.0;
}

double QuorvaneCaseEditor::getCrownLRAngle(int toothNumber)
{
    KTV::ToothUnitComp* unit = detail::findToothUnit(getCaseModel(), toothNumber);
    KTV::AbutmentComp* abutment = unit ? unit->getAbutment() : nullptr;
    if (!abutment || !unit->getCrown())
        return 0.0;
    // setCrownLRAngle stores 180 minus the entered value in the first and third quadrants, so the
    // conversion for display has to stay in step with it.
    return detail::shownMdAngle(abutment->isFirstOrThirdQuadrant(),
                                unit->getCrownTransformParameters().getAngleMd());
}

double QuorvaneCaseEditor::getCrownRotation(int toothNumber)
{
    KTV::ToothUnitComp* unit = detail::findToothUnit(getCaseModel(), toothNumber);
    return unit && unit->getCrown() ? unit->getCrownTransformParameters().getHexRotation() : 0.0;
}

double QuorvaneCaseEditor::getCrownHeight(int toothNumber)
{
    KTV::LSMCrown* model = statisticalModelOf(detail::findToothUnit(getCaseModel(), toothNumber));
    // A parametric crown gives 0.0 as well, so a zero height does not mean that the tooth has no
    // crown.
    return model ? model->getHeight() : 0.0;
}

double QuorvaneCaseEditor::getCrownHeightScale(int toothNumber)
{
    // Uses the same key under which setCrownHeightScale stores the scale; this is the scale last
    // set, not a measurement of the crown.
    return detail::askCaseModelNumber(getCaseModel(), toothNumber, std::string(kCrownHeightScale));
}

// setCrownWidthFacial takes this value as the current width when the margin moves along, so a
// change to what is returned here also changes how far the margin moves. The same holds for the
// other three width getters and their setters.
double QuorvaneCaseEditor::getCrownWidthFacial(int toothNumber)
{
    KTV::ToothUnitComp* unit = detail::findToothUnit(getCaseModel(), toothNumber);
    if (KTV::LSMCrown* model = statisticalModelOf(unit))
        return model->getFacialExtent();
    // Reached without a statistical model and also without a unit, for which the helper gives 0.0.
    return crownWidthFl(unit, true);
}

double QuorvaneCaseEditor::getCrownWidthLingual(int toothNumber)
{
    KTV::ToothUnitComp* unit = detail::findToothUnit(getCaseModel(), toothNumber);
    if (KTV::LSMCrown* model = statisticalModelOf(unit))
        return model->getLingualExtent();
    return crownWidthFl(unit, false);
}

double QuorvaneCaseEditor::getCrownWidthMesial(int toothNumber)
{
    KTV::ToothUnitComp* unit = detail::findToothUnit(getCaseModel(), toothNumber);
    // The model's first proximal extent is taken as mesial and its second as distal with no regard
    // to the quadrant; only the fallback to the record needs the quadrant.
    if (KTV::LSMCrown* model = statisticalModelOf(unit))
        return model->getFirstProximalExtent();
    return crownWidthMd(unit, true);
}

double QuorvaneCaseEditor::getCrownWidthDistal(int toothNumber)
{
    KTV::ToothUnitComp* unit = detail::findToothUnit(getCaseModel(), toothNumber);
    if (KTV::LSMCrown* model = statisticalModelOf(unit))
        return model->getSecondProximalExtent();
    return crownWidthMd(unit, false);
}

// The contact getters differ only in the mesial flag and the pair of record fields. The left field
// has to be passed first: swapping the pair would exchange mesial and distal.
double QuorvaneCaseEditor::getCrownContactSizeMesial(int toothNumber)
{
    return contactValue(detail::findToothUnit(getCaseModel(), toothNumber), true,
                        &KTV::CrownParameters::getContactSizeLeft,
                        &KTV::CrownParameters::getContactSizeRight);
}

double QuorvaneCaseEditor::getCrownContactSizeDistal(int toothNumber)
{
    return contactValue(detail::findToothUnit(getCaseModel(), toothNumber), false,
                        &KTV::CrownParameters::getContactSizeLeft,
                        &KTV::CrownParameters::getContactSizeRight);
}

double QuorvaneCaseEditor::getCrownContactShapeMesial(int toothNumber)
{
    return contactValue(detail::findToothUnit(getCaseModel(), toothNumber), true,
                        &KTV::CrownParameters::getContactShapeLeft,
                        &KTV::CrownParameters::getContactShapeRight);
}

double QuorvaneCaseEditor::getCrownContactShapeDistal(int toothNumber)
{
    return contactValue(detail::findToothUnit(getCaseModel(), toothNumber), false,
                        &KTV::CrownParameters::getContactShapeLeft,
                        &KTV::CrownParameters::getContactShapeRight);
}

double QuorvaneCaseEditor::getCrownContactAngleHorzMesial(int toothNumber)
{
    return contactValue(detail::findToothUnit(getCaseModel(), toothNumber), true,
                        &KTV::CrownParameters::getContactAngleHorzLeft,
                        &KTV::CrownParameters::getContactAngleHorzRight);
}

double QuorvaneCaseEditor::getCrownContactAngleHorzDistal(int toothNumber)
{
    return contactValue(detail::findToothUnit(getCaseModel(), toothNumber), false,
                        &KTV::CrownParameters::getContactAngleHorzLeft,
                        &KTV::CrownParameters::getContactAngleHorzRight);
}

double QuorvaneCaseEditor::getCrownContactAngleVertMesial(int toothNumber)
{
    return contactValue(detail::findToothUnit(getCaseModel(), toothNumber), true,
                        &KTV::CrownParameters::getContactAngleVertLeft,
                        &KTV::CrownParameters::getContactAngleVertRight);
}

double QuorvaneCaseEditor::getCrownContactAngleVertDistal(int toothNumber)
{
    return contactValue(detail::findToothUnit(getCaseModel(), toothNumber), false,
                        &KTV::CrownParameters::getContactAngleVertLeft,
                        &KTV::CrownParameters::getContactAngleVertRight);
}

// The roundness getters keep the record's own left and right, so unlike the contact getters they
// need neither a quadrant nor an abutment.
double QuorvaneCaseEditor::getCrownRoundnessFacialLeft(int toothNumber)
{
    return shownRoundness(detail::findToothUnit(getCaseModel(), toothNumber),
                          &KTV::CrownParameters::getFacialLeftRound);
}

double QuorvaneCaseEditor::getCrownRoundnessFacialRight(int toothNumber)
{
    return shownRoundness(detail::findToothUnit(getCaseModel(), toothNumber),
                          &KTV::CrownParameters::getFacialRightRound);
}

double QuorvaneCaseEditor::getCrownRoundnessLingualLeft(int toothNumber)
{
    return shownRoundness(detail::findToothUnit(getCaseModel(), toothNumber),
                          &KTV::CrownParameters::getLingualLeftRound);
}

double QuorvaneCaseEditor::getCrownRoundnessLingualRight(int toothNumber)
{
    return shownRoundness(detail::findToothUnit(getCaseModel(), toothNumber),
                          &KTV::CrownParameters::getLingualRightRound);
}

bool QuorvaneCaseEditor::getCrownKeepContact(int toothNumber)
{
    KTV::ToothUnitComp* unit = detail::findToothUnit(getCaseModel(), toothNumber);
    KTV::CrownComp* crown = unit ? unit->getCrown() : nullptr;
    return crown && crown->isKeepContact();
}

bool QuorvaneCaseEditor::getCrownPoiMatched(int toothNumber)
{
    // The flag belongs to the restoration, so units under the same restoration give the same
    // answer.
    KTV::RestorationComp* restoration = restorationOf(detail::findToothUnit(getCaseModel(), toothNumber));
    return restoration && restoration->poiMatched();
}

bool QuorvaneCaseEditor::getCrownPoiIsCrownAverage(int toothNumber)
{
    KTV::RestorationComp* restoration = restorationOf(detail::findToothUnit(getCaseModel(), toothNumber));
    // onPoiMatchedChanged and onPoiCrownAverageChanged each clear the other's flag when they turn
    // their own on.
    return restoration && restoration->poiIsCrownAverage();
}

bool QuorvaneCaseEditor::getCrownChangeCrownMarginWidthTogether(int)
{
    // One switch serves all teeth, which is why the tooth number is ignored.
    return KTV::changeCrownMarginWidthTogether.load();
}

} // namespace brandel
