#include "plugin/PelkoCaseModel.h"

#include "services/Pending.h"

namespace pelko
{

PelkoCaseModel::PelkoCaseModel(const std::string& name, const brandel::CaseId& caseId)
    : brandel::QuorvaneCaseModel(name, caseId)
{
    KTV_PENDING();
}

PelkoCaseModel::~PelkoCaseModel() = default;

void PelkoCaseModel::create()
{
    KTV_PENDING();
}

} // namespace pelko
