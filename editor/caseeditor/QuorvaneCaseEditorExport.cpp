#include "editor/caseeditor/QuorvaneCaseEditor.h"

#include "editor/ExportUiProp.h"
#include "export/writers/QuorvaneExportManager.h"
#include "services/Pending.h"

namespace brandel
{

void QuorvaneCaseEditor::exportCase(ExportUiProp)
{
    KTV_PENDING();
}

StatusPair QuorvaneCaseEditor::reExport(int, const std::vector<int>&, bool)
{
    return KTV_PENDING();
}

void QuorvaneCaseEditor::deleteExportManager()
{
    KTV_PENDING();
}

} // namespace brandel
