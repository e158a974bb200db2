/*
 * Runs create() on the new model before returning it, so the caller receives one already built.
 */
#include "apps/mainjob/RunCaseEditor.h"

#include "editor/case/QuorvaneCaseModel.h"

namespace KTV::mainjob
{

std::unique_ptr<brandel::CaseModel> RunCaseEditor::createCaseModel(int caseNumber)
{
    auto model = std::make_unique<brandel::QuorvaneCaseModel>("CaseModel", brandel::CaseId(caseNumber));
    model->create();
    return model;
}

} // namespace KTV::mainjob
