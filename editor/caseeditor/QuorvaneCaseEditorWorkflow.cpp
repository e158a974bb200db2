#include "editor/caseeditor/QuorvaneCaseEditor.h"

#include "services/Pending.h"

namespace brandel
{

StatusPair QuorvaneCaseEditor::holdForImageApproval(const int&)
{
    return KTV_PENDING();
}

StatusPair QuorvaneCaseEditor::clockThroughToMachining(const int&, const std::vector<int>&)
{
    return KTV_PENDING();
}

} // namespace brandel
