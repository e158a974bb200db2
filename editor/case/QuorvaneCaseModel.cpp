#include "editor/case/QuorvaneCaseModel.h"

#include "services/Pending.h"

namespace brandel
{

QuorvaneCaseModel::QuorvaneCaseModel(const std::string& name, const CaseId& caseId)
    : CaseModel{name, caseId}, m_caseId{caseId}
{
    KTV_PENDING();
}

QuorvaneCaseModel::~QuorvaneCaseModel()
{
    KTV_PENDING();
}

StatusPair QuorvaneCaseModel::getProperty(const std::string&, boost::any&)
{
    return KTV_PENDING();
}

void QuorvaneCaseModel::getComponentProperty(const std::string&, int, const std::string&, boost::any&)
{
    KTV_PENDING();
}

void QuorvaneCaseModel::setComponentProperty(const std::string&, int, const std::string&, boost::any)
{
    KTV_PENDING();
}

void QuorvaneCaseModel::create()
{
    KTV_PENDING();
}

} // namespace brandel
