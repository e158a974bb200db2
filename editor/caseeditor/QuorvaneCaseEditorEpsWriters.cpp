#include "editor/caseeditor/QuorvaneCaseEditor.h"

#include "services/Pending.h"

namespace brandel
{

void QuorvaneCaseEditor::setEpsFacial(bool, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setEpsLingual(bool, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setEpsMesial(bool, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setEpsDistal(bool, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setEpsSyncAll(bool, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setEpsSnapToKo(bool, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setSecondLeadIn(bool, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setEpsStyle(double, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setEpsHeightFacial(double, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setEpsHeightLingual(double, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setEpsHeightMesial(double, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setEpsHeightDistal(double, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setEpsWidthFacial(double, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setEpsWidthLingual(double, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setEpsWidthMesial(double, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setEpsWidthDistal(double, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setAbutmentHealingHeightFacial(double, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setAbutmentHealingHeightLingual(double, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setAbutmentHealingHeightLeft(double, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setAbutmentHealingHeightRight(double, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setAbutmentHealingHeightBore(double, int)
{
    KTV_PENDING();
}

} // namespace brandel
