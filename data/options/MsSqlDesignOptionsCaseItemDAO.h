#pragma once
// Case items of the design side from the SQL Server design options.

#include "data/options/OptionCaseItemDAO.h"

namespace KTV
{

// Options from MsSqlDesignOptionsCoOptionDAO on the same pool; no order items.
class MsSqlDesignOptionsCaseItemDAO : public OptionCaseItemDAO
{
public:
    explicit MsSqlDesignOptionsCaseItemDAO(const std::string& poolName);
    ~MsSqlDesignOptionsCaseItemDAO() override;

protected:
    std::vector<std::shared_ptr<CoOption>> readOptions(const std::string& caseNumber, int tooth) override;
};

} // namespace KTV
