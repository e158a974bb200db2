#include "editor/caseeditor/QuorvaneCaseEditor.h"

#include "services/Pending.h"

namespace brandel
{

double QuorvaneCaseEditor::getMarginWidthFacial(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getMarginWidthLingual(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getMarginWidthMesial(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getMarginWidthDistal(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getMarginPapillaPositionLeft(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getMarginPapillaPositionRight(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getMarginPapillaWidthLeft(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getMarginPapillaWidthRight(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getMarginPapillaWeightFacialLeft(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getMarginPapillaWeightFacialRight(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getMarginPapillaWeightLingualLeft(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getMarginPapillaWeightLingualRight(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getMarginPapillaWeightLeftFacial(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getMarginPapillaWeightLeftLingual(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getMarginPapillaWeightRightFacial(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getMarginPapillaWeightRightLingual(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getDovrenMarginHeightFacial(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getDovrenMarginHeightLingual(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getDovrenMarginHeightMesial(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getDovrenMarginHeightDistal(int)
{
    return KTV_PENDING();
}

bool QuorvaneCaseEditor::getMarginFlatMargin(int)
{
    return KTV_PENDING();
}

bool QuorvaneCaseEditor::getMarginPapillaFlatLeft(int)
{
    return KTV_PENDING();
}

bool QuorvaneCaseEditor::getMarginPapillaFlatRight(int)
{
    return KTV_PENDING();
}

bool QuorvaneCaseEditor::getMarginFitHeights(int)
{
    return KTV_PENDING();
}

bool QuorvaneCaseEditor::getMarginBevel(int)
{
    return KTV_PENDING();
}

bool QuorvaneCaseEditor::getMarginBevelEnabled(int)
{
    return KTV_PENDING();
}

bool QuorvaneCaseEditor::getMarginVurnConfig(int)
{
    return KTV_PENDING();
}

std::string QuorvaneCaseEditor::getMarginStyleName(int)
{
    return KTV_PENDING();
}

void QuorvaneCaseEditor::deriveMarginStyles()
{
    KTV_PENDING();
}

} // namespace brandel
