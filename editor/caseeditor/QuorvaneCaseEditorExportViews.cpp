#include "editor/caseeditor/QuorvaneCaseEditor.h"

#include "services/Pending.h"

namespace brandel
{

std::list<KTV::ExportView*> QuorvaneCaseEditor::createExportViews(KTV::ToothPartComp*)
{
    return KTV_PENDING();
}

bool QuorvaneCaseEditor::hasScrewRetainedCrownsInBothArches()
{
    return KTV_PENDING();
}

} // namespace brandel
