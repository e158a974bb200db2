#include "editor/caseeditor/QuorvaneCaseEditor.h"

#include "services/Pending.h"

namespace brandel
{

void QuorvaneCaseEditor::setMarginWidthFacial(double, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setMarginWidthLingual(double, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setMarginWidthDistal(double, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setMarginWidthMesial(double, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setDovrenMarginHeightFacial(double, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setDovrenMarginHeightLingual(double, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setDovrenMarginHeightDistal(double, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setDovrenMarginHeightMesial(double, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setMarginFacialBias(double, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setMarginRoundnessFacialLeft(double, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setMarginRoundnessFacialRight(double, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setMarginRoundnessLingualLeft(double, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setMarginRoundnessLingualRight(double, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setMarginVurnConfig(bool, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setMarginBevel(bool, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setMarginFitHeights(bool, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setMarginFlatMargin(bool, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setMarginPapillaFlatLeft(bool, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setMarginPapillaFlatRight(bool, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setMarginStyle(std::string, int)
{
    KTV_PENDING();
}

} // namespace brandel
