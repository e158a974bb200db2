#pragma once
// Orders in the M3 order tables on DB2.

#include "data/orders/CoDAO.h"

#include <memory>

namespace KTV
{

class Logger;

// Reads the order head (number, status), the customer material (ZORECV), the image e-mail and the
// old order number; writes nothing. Order numbers are zero-padded. The pool is one of the
// business manager (whose reference the object holds). Database errors raise CoDAOSysException;
// two heads of one number raise std::runtime_error.
class Db2CoDAO : public CoDAO
{
public:
    explicit Db2CoDAO(const std::string& poolName);
    ~Db2CoDAO() override;

    bool create(CoPtr order) override;
    CoPtr read(const std::string& orderNumber) override;
    // The orders with an open dental line, whatever the status asked.
    void read(const std::string& status, std::vector<int>& caseNumbers) override;
    CoPtr read(int caseNumber) override;
    bool update(CoPtr order) override;
    bool destroy(CoPtr order) override;

private:
    std::shared_ptr<Logger> m_logger;
};

} // namespace KTV
