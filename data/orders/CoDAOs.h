#pragma once
// Orders in the SQL Server order table "co".

#include "data/orders/CoDAO.h"

#include <chrono>
#include <memory>

namespace KTV
{

class Logger;

// Order numbers are the blank-padded ten-character texts. create inserts a placeholder order and
// reads back the number the database gave it; create and update wait settleTime() after writing.
// Every value travels as a bound parameter. The pool is one of the business manager (whose
// reference the object holds). Database errors raise CoDAOSysException; two orders of one number
// raise std::runtime_error.
class MsSqlCoDAO : public CoDAO
{
public:
    explicit MsSqlCoDAO(const std::string& poolName);
    ~MsSqlCoDAO() override;

    bool create(CoPtr order) override;
    CoPtr read(const std::string& orderNumber) override;
    // The order numbers of that status, ascending.
    void read(const std::string& status, std::vector<int>& caseNumbers) override;
    CoPtr read(int caseNumber) override;
    // Writes every field but the number; true when exactly one order changed.
    bool update(CoPtr order) override;
    bool destroy(CoPtr order) override;

    // The pause after a write (3 s).
    static std::chrono::milliseconds& settleTime();

private:
    std::shared_ptr<Logger> m_logger;
};

} // namespace KTV
