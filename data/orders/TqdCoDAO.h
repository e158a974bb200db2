#pragma once
// Orders from the production workflow server.

#include "data/orders/CoDAO.h"

#include <memory>

namespace KTV
{

class Logger;

// Reads an order's information and customer material from the workflow server and lists the
// work in process; writes nothing. Built with the workflow-server client; until then this class
// is declared only and no factory makes it.
class TqdCoDAO : public CoDAO
{
public:
    TqdCoDAO(const std::string& poolName, ConnectionManager* manager);
    ~TqdCoDAO() override;

    bool create(CoPtr order) override;
    CoPtr read(const std::string& orderNumber) override;
    void read(const std::string& status, std::vector<int>& caseNumbers) override;
    CoPtr read(int caseNumber) override;
    bool update(CoPtr order) override;
    bool destroy(CoPtr order) override;

private:
    std::shared_ptr<Logger> m_logger;
};

} // namespace KTV
