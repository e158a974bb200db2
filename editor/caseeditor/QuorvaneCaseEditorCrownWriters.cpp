#include "editor/caseeditor/QuorvaneCaseEditor.h"

#include "services/Pending.h"

namespace brandel
{

void QuorvaneCaseEditor::setCrownFLAngle(double, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setCrownLRAngle(double, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setCrownRotation(double, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setCrownHeight(double, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setCrownHeightScale(double, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setCrownWidthFacial(double, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setCrownWidthLingual(double, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setCrownWidthMesial(double, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setCrownWidthDistal(double, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setCrownContactSizeMesial(double, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setCrownContactSizeDistal(double, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setCrownContactShapeMesial(double, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setCrownContactShapeDistal(double, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setCrownContactAngleHorzMesial(double, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setCrownContactAngleHorzDistal(double, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setCrownContactAngleVertMesial(double, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setCrownContactAngleVertDistal(double, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setCrownKeepContact(bool, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::onPoiMatchedChanged(bool, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::onPoiCrownAverageChanged(bool, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setCrownChangeCrownMarginWidthTogether(bool, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setCementedCrownColorMapShoulderWallThickness(bool, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setTempCrownSyncAsa(bool, int)
{
    KTV_PENDING();
}

} // namespace brandel
