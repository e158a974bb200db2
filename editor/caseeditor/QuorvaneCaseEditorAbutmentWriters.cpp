#include "editor/caseeditor/QuorvaneCaseEditor.h"

#include "services/Pending.h"

namespace brandel
{

void QuorvaneCaseEditor::setAbutmentFLAngle(double, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setAbutmentLRAngle(double, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setAbutmentRotation(double, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setAbutmentPoiMatchCore(bool, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setAbutmentHeight(double, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setAbutmentCoreHeightScale(double, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setAbutmentHoldCoreConstant(bool, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setConusFLAngle(double, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setConusLRAngle(double, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setConusRotation(double, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setConusMarginHeight(double, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::resetPathOfInsertion(int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::refitMarginForAbutmentAngles(double, double, KTV::ToothUnitComp&)
{
    KTV_PENDING();
}

} // namespace brandel
