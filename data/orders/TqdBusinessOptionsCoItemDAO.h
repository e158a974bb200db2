#pragma once
// Order items from the production workflow server.

#include "data/orders/CoItemDAO.h"

#include <memory>

namespace KTV
{

class Logger;

// The workflow's order items of a case or case tooth (bridge items through the order of their
// superstructure). Built with the workflow-server client; until then this class is declared only
// and no factory makes it.
class TqdBusinessOptionsCoItemDAO : public CoItemDAO
{
public:
    TqdBusinessOptionsCoItemDAO(const std::string& poolName, ConnectionManager* manager);
    ~TqdBusinessOptionsCoItemDAO() override;

    std::vector<CoItem> read(int caseNumber, int tooth) override;
    std::vector<CoItem> read(int caseNumber) override;

private:
    std::shared_ptr<Logger> m_logger;
};

} // namespace KTV
