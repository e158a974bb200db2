#pragma once
// The product's case editor as the run drives it: no window, no scene manager.

#include "editor/caseeditor/QuorvaneCaseEditor.h"

#include <memory>
#include <string>

namespace KTV::mainjob
{

// Makes the product's case model and builds its tree when a case opens, as the plug-in's editor
// does (the base makes a bare case model). Owned by the run; GUI-thread rules apply to its thread.
class RunCaseEditor : public brandel::QuorvaneCaseEditor
{
public:
    using QuorvaneCaseEditor::QuorvaneCaseEditor;

    std::unique_ptr<brandel::CaseModel> createCaseModel(int caseNumber) override;
};

} // namespace KTV::mainjob
