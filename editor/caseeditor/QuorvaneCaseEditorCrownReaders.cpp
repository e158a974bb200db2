#include "editor/caseeditor/QuorvaneCaseEditor.h"

#include "services/Pending.h"

namespace brandel
{

double QuorvaneCaseEditor::getCrownFLAngle(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getCrownLRAngle(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getCrownRotation(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getCrownHeight(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getCrownHeightScale(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getCrownWidthFacial(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getCrownWidthLingual(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getCrownWidthMesial(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getCrownWidthDistal(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getCrownContactSizeMesial(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getCrownContactSizeDistal(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getCrownContactShapeMesial(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getCrownContactShapeDistal(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getCrownContactAngleHorzMesial(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getCrownContactAngleHorzDistal(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getCrownContactAngleVertMesial(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getCrownContactAngleVertDistal(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getCrownRoundnessFacialLeft(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getCrownRoundnessFacialRight(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getCrownRoundnessLingualLeft(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getCrownRoundnessLingualRight(int)
{
    return KTV_PENDING();
}

bool QuorvaneCaseEditor::getCrownKeepContact(int)
{
    return KTV_PENDING();
}

bool QuorvaneCaseEditor::getCrownPoiMatched(int)
{
    return KTV_PENDING();
}

bool QuorvaneCaseEditor::getCrownPoiIsCrownAverage(int)
{
    return KTV_PENDING();
}

bool QuorvaneCaseEditor::getCrownChangeCrownMarginWidthTogether(int)
{
    return KTV_PENDING();
}

} // namespace brandel
