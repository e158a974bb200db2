#include "editor/caseeditor/QuorvaneCaseEditor.h"

#include "services/Pending.h"

namespace brandel
{

void QuorvaneCaseEditor::exportForConusStructure()
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::exportBridge(int, int)
{
    KTV_PENDING();
}

} // namespace brandel
