#pragma once
// Case items of the business side from the ERP on DB2.

#include "data/options/OptionCaseItemDAO.h"

namespace KTV
{

// Options from Db2BusinessOptionsCoOptionDAO, zirconia lines from Db2BusinessOptionsCoItemDAO;
// the whole case covers the implant positions the ERP lists for the order. Int case numbers are
// zero-padded. The pool is one of the business manager (whose reference the object holds).
class Db2BusinessOptionsCaseItemDAO : public OptionCaseItemDAO
{
public:
    explicit Db2BusinessOptionsCaseItemDAO(const std::string& poolName);
    ~Db2BusinessOptionsCaseItemDAO() override;

protected:
    std::vector<std::shared_ptr<CoOption>> readOptions(const std::string& caseNumber, int tooth) override;
    std::vector<CoItem> readOrderItems(int caseNumber, int tooth) override;
    // The teeth of the order's implant positions; those found before a database error.
    std::vector<int> teethOf(const std::string& caseNumber) override;
};

} // namespace KTV
