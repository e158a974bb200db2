#include "editor/caseeditor/QuorvaneCaseEditor.h"

#include "export/writers/QuorvaneExportManager.h"
#include "services/Pending.h"

namespace brandel
{

void QuorvaneCaseEditor::undo()
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::redo()
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::createExportManager()
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setMirroredCastTransparency(double, int)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setBindContralateralPair(bool)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setCrownHeatMap(bool)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setIncreaseTextureHeight(bool)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setLowerTextureHeight(bool)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setSmoothTextureHeight(bool)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::applyMirroredCastDisplay()
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setCastsVirtualArticulator(bool)
{
    KTV_PENDING();
}

} // namespace brandel
