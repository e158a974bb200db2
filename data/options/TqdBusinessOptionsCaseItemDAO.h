#pragma once
// Case items of the business side from the production workflow server.

#include "data/options/CaseItemDAO.h"
#include "data/options/CoOptionDAO.h"

#include <memory>

namespace KTV
{

class Logger;

// Case items from the workflow server's options and order items, with the suprastructure items of
// a bridge and the fallback to an old case. Built with the workflow-server client; until then
// this class is declared only and no factory makes it.
class TqdBusinessOptionsCaseItemDAO : public CaseItemDAO
{
public:
    TqdBusinessOptionsCaseItemDAO(const std::string& poolName, ConnectionManager* manager);
    ~TqdBusinessOptionsCaseItemDAO() override;

    CaseItem read(int caseNumber, int tooth) override;
    CaseItem read(const std::string& caseNumber, int tooth) override;
    std::vector<CaseItem> read(int caseNumber) override;
    std::vector<CaseItem> read(const std::string& caseNumber) override;
    // One item per tooth of the bridge.
    virtual std::vector<CaseItem> readSuprastructure(const std::string& caseNumber);
    // The suprastructure values of a case's options.
    virtual CaseItem suprastructureItem(const CoOptionList& options);

private:
    std::shared_ptr<Logger> m_logger;
};

} // namespace KTV
