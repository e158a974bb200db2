/*
 * Hands the name to CaseEditor; the constructor and applyAnatomicalCrownDefault both run
 * KTV_PENDING(), and destruction adds nothing.
 */
#include "editor/QuorvaneCaseEditor.h"

#include "services/Pending.h"

namespace brandel
{

QuorvaneCaseEditor::QuorvaneCaseEditor(const std::string& name) : CaseEditor(name)
{
    KTV_PENDING();
}

QuorvaneCaseEditor::~QuorvaneCaseEditor() = default;

void QuorvaneCaseEditor::applyAnatomicalCrownDefault()
{
    KTV_PENDING();
}

} // namespace brandel
