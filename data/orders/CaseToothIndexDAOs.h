#pragma once
// Case-tooth index in the SQL Server table "ccg_co_tooth_index".

#include "data/orders/CaseToothIndexDAO.h"

#include <memory>

namespace KTV
{

class Logger;

// The database gives the ids. One pooled connection per operation. A pair stored twice raises
// std::runtime_error; database errors raise CaseToothIndexDAOSysException ("SQLException: ").
class MsSqlCaseToothIndexDAO : public CaseToothIndexDAO
{
public:
    explicit MsSqlCaseToothIndexDAO(const std::string& poolName);
    ~MsSqlCaseToothIndexDAO() override;

    // The id of the pair; inserts a row first when there is none. -1 without a connection.
    int create(const std::string& orderNumber, int tooth) override;
    int create(int orderNumber, int tooth) override { return CaseToothIndexDAO::create(orderNumber, tooth); }
    int find(const std::string& orderNumber, int tooth) override;
    int find(int orderNumber, int tooth) override { return CaseToothIndexDAO::find(orderNumber, tooth); }
    std::vector<CaseToothIndex> read(const std::string& orderNumber) override;
    std::vector<CaseToothIndex> read(int orderNumber) override
    {
        return CaseToothIndexDAO::read(orderNumber);
    }
    // An id without a row fails as a database error.
    CaseToothIndex readById(int caseToothId) override;

private:
    std::shared_ptr<Logger> m_logger;
};

} // namespace KTV
