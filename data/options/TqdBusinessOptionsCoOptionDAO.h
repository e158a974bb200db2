#pragma once
// Business options from the production workflow server.

#include "data/options/CoOptionDAO.h"

#include <memory>

namespace KTV
{

class Logger;

// Reads the options of an order from the workflow server's order data, through the option cache;
// writes nothing (create and update empty the cache and answer false, destroy drops the order's
// cache entry and answers 0). Hands out TqdCoOption records. Its reads are built with the
// workflow-server client; until then this class is declared only and no factory makes it.
class TqdBusinessOptionsCoOptionDAO : public CoOptionDAO
{
public:
    TqdBusinessOptionsCoOptionDAO(const std::string& poolName, ConnectionManager* manager);
    ~TqdBusinessOptionsCoOptionDAO() override;

    bool create(const CoOptionList& options) override;
    bool create(CoOptionPtr option) override;
    CoOptionList read(int orderNumber, int tooth) override;
    CoOptionList read(const std::string& orderNumber, int tooth) override;
    CoOptionList read(const std::string& orderNumber) override;
    CoOptionList read(int orderNumber) override;
    CoOptionPtr read(const std::string& orderNumber, int tooth, const std::string& code) override;
    bool update(CoOptionPtr option) override;
    int destroy(const std::string& orderNumber) override;
    int destroy(const std::string& orderNumber, int tooth, const std::string& code) override;

private:
    std::shared_ptr<Logger> m_logger;
};

} // namespace KTV
