#include "editor/caseeditor/QuorvaneCaseEditor.h"

#include "services/Pending.h"

namespace brandel
{

void QuorvaneCaseEditor::applyAnatomicalCrownDefault()
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setAnatomicalCrown(bool)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setAnatomicalCrownSnapMargin(bool)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setAnatomicalCrownStretchMode(bool)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setAnatomicalCrownTemplate(int)
{
    KTV_PENDING();
}

} // namespace brandel
