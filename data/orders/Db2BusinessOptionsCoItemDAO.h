#pragma once
// Order items of an implant position from the ERP order lines on DB2.

#include "data/orders/CoItemDAO.h"

#include <memory>

namespace KTV
{

class Logger;

// The lines of the order whose attribute number is the implant position of the tooth (ISO
// number). The whole-case read is not available and always throws. The pool is one of the
// business manager (whose reference the object holds). Database errors raise
// CoItemDAOSysException.
class Db2BusinessOptionsCoItemDAO : public CoItemDAO
{
public:
    explicit Db2BusinessOptionsCoItemDAO(const std::string& poolName);
    ~Db2BusinessOptionsCoItemDAO() override;

    std::vector<CoItem> read(int caseNumber, int tooth) override;
    std::vector<CoItem> read(int caseNumber) override;

private:
    std::shared_ptr<Logger> m_logger;
};

} // namespace KTV
