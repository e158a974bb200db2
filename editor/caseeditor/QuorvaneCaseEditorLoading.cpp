#include "editor/caseeditor/QuorvaneCaseEditor.h"

#include "services/Pending.h"

namespace brandel
{

void QuorvaneCaseEditor::loadCaseModel()
{
    KTV_PENDING();
}

} // namespace brandel
