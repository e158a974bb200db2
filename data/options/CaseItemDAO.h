#pragma once
// Data access interface of case items, one per case tooth.

#include "data/access/DAO.h"
#include "data/options/CaseItem.h"

#include <string>
#include <vector>

namespace KTV
{

// Reads the case items of a case from one back end (chosen by the business or design case-item
// factory). Owned by the caller. The back ends pass on the errors of the order-option reads they
// are built on.
class CaseItemDAO : public DAO
{
public:
    using DAO::DAO;
    ~CaseItemDAO() override;

    // The item of one case tooth; a default item when there is none.
    virtual CaseItem read(int caseNumber, int tooth) = 0;
    virtual CaseItem read(const std::string& caseNumber, int tooth) = 0;
    // One item per tooth of the case.
    virtual std::vector<CaseItem> read(int caseNumber) = 0;
    virtual std::vector<CaseItem> read(const std::string& caseNumber) = 0;
};

} // namespace KTV
