/*
 * Reads order lines through a data access object fetched for the one call and deleted at its end,
 * with each read timed under its own label.
 */
#include "data/orders/CoItemHelper.h"

#include "data/orders/CoItemDAO.h"
#include "services/TimingManager.h"

#include <memory>

namespace KTV
{

CoItemDAO::~CoItemDAO() = default;

namespace
{
// Stops the timing label on every way out.
struct TimingScope
{
    // Keeps the pointer, not a copy, so the label must outlive the scope; string literals do.
    explicit TimingScope(const char* label) : label(label) { TimingManager::instance().start(label); }
    ~TimingScope() { TimingManager::instance().stop(label); }
    const char* label;
};
} // namespace

std::vector<CoItem> CoItemHelper::read(int caseNumber)
{
    // Declared before the object, hence destroyed after it: the time covers fetch, read and
    // deletion, also when the read throws.
    TimingScope timing("CoItemHelper::read.Case");
    std::unique_ptr<CoItemDAO> dao(BusinessOptionsCoItemDAOFactory::getDAO(std::string()));
    return dao ? dao->read(caseNumber) : std::vector<CoItem>();
}

std::vector<CoItem> CoItemHelper::read(int caseNumber, int tooth)
{
    TimingScope timing("CoItemHelper::read.CaseTooth");
    std::unique_ptr<CoItemDAO> dao(BusinessOptionsCoItemDAOFactory::getDAO(std::string()));
    return dao ? dao->read(caseNumber, tooth) : std::vector<CoItem>();
}

} // namespace KTV
