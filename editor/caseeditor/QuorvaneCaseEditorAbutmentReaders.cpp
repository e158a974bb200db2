#include "editor/caseeditor/QuorvaneCaseEditor.h"

#include "services/Pending.h"

namespace brandel
{

double QuorvaneCaseEditor::getAbutmentFLAngle(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getAbutmentLRAngle(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getAbutmentRotation(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getAbutmentPoiFL(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getAbutmentPoiMD(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getAbutmentCoreHeightScale(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getConusMarginHeight(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getCementedCrownSharpness(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getCementedCrownIncisalEdge(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getCementedCrownLineAngle(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getCementedCrownLingualAsaAngle(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getCementedCrownVerticalAsaAngle(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getTempCrownSharpness(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getTempCrownIncisalEdge(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getTempCrownLineAngle(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getTempCrownLingualAsaAngle(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getTempCrownVerticalAsaAngle(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getMirroredCastTransparency(int)
{
    return KTV_PENDING();
}

bool QuorvaneCaseEditor::getAbutmentPoiMatchCore(int)
{
    return KTV_PENDING();
}

bool QuorvaneCaseEditor::getAbutmentHoldCoreConstant(int)
{
    return KTV_PENDING();
}

bool QuorvaneCaseEditor::getCementedCrownColorMapShoulderWallThickness(int)
{
    return KTV_PENDING();
}

bool QuorvaneCaseEditor::getTempCrownSyncAsa(int)
{
    return KTV_PENDING();
}

bool QuorvaneCaseEditor::isAbutmentPoiVertical(int)
{
    return KTV_PENDING();
}

} // namespace brandel
