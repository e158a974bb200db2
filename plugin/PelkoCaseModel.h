#pragma once
// The plug-in's case model: loads the case from what the front end put on disk, the casts from the
// cast folder, the teeth from the case items and the arrow mesh of the view control.

#include "editor/base/CaseId.h"
#include "editor/case/QuorvaneCaseModel.h"

#include <string>

namespace pelko
{

class PelkoCaseModel : public brandel::QuorvaneCaseModel
{
public:
    PelkoCaseModel(const std::string& name, const brandel::CaseId& caseId);
    ~PelkoCaseModel() override;

    void create() override;

private:
    // The case the model opens (the base keeps its own copy private; the tree's root has none yet).
    brandel::CaseId m_caseId;
};

} // namespace pelko
