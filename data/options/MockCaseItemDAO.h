#pragma once
// Case items of mock pools.

#include "data/options/CaseItemDAO.h"

namespace KTV
{

// A tooth read gives an item on implant 57 and interface 57 in parallel group 1 of size 1, with
// the plain decimal case number; the whole case reads the teeth 1 to 32 of the case-tooth index of
// the default pool (none without such an index).
class MockCaseItemDAO : public CaseItemDAO
{
public:
    explicit MockCaseItemDAO(const std::string& poolName);
    ~MockCaseItemDAO() override;

    CaseItem read(int caseNumber, int tooth) override;
    CaseItem read(const std::string& caseNumber, int tooth) override;
    std::vector<CaseItem> read(int caseNumber) override;
    std::vector<CaseItem> read(const std::string& caseNumber) override;
};

} // namespace KTV
