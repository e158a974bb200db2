#include "data/options/CaseItemHelper.h"

#include "data/options/BusinessOptionsCaseItemDAOFactory.h"
#include "data/options/CaseItemMerge.h"
#include "data/options/DesignOptionsCaseItemDAOFactory.h"
#include "services/Config.h"
#include "services/TimingManager.h"

#include <memory>

namespace KTV
{

namespace
{
int toothOf(const CaseItem& item)
{
    return item.getToothNumber();
}
int implantOf(const CaseItem& item)
{
    return item.getImplantId();
}
bool designSideIsUsed()
{
    return Config::getString("Workflow", "System") == "TQD";
}
} // namespace

CaseItemHelper::CaseItemHelper(const std::string& poolName) : m_poolName(poolName) {}

std::vector<CaseItem> CaseItemHelper::read(const int& caseNumber, bool businessOnly)
{
    TimingManager::instance().start("CaseItemHelper::read.Case");
    std::vector<CaseItem> business;
    std::unique_ptr<CaseItemDAO> businessDAO(BusinessOptionsCaseItemDAOFactory::getDAO(m_poolName));
    if (businessDAO)
        business = businessDAO->read(caseNumber);
    std::unique_ptr<CaseItemDAO> designDAO(DesignOptionsCaseItemDAOFactory::getDAO(m_poolName));
    std::vector<CaseItem> design;
    bool useDesign = designDAO && !businessOnly && designSideIsUsed();
    if (useDesign)
        design = designDAO->read(caseNumber);
    std::vector<CaseItem> merged =
        detail::mergeCaseItems(std::move(business), std::move(design), useDesign, toothOf);
    TimingManager::instance().stop("CaseItemHelper::read.Case");
    return merged;
}

CaseItem CaseItemHelper::read(const int& caseNumber, const int& tooth)
{
    TimingManager::instance().start("CaseItemHelper::read.CaseTooth");
    CaseItem result;
    std::unique_ptr<CaseItemDAO> businessDAO(BusinessOptionsCaseItemDAOFactory::getDAO(m_poolName));
    if (businessDAO)
        result = businessDAO->read(caseNumber, tooth);
    std::unique_ptr<CaseItemDAO> designDAO(DesignOptionsCaseItemDAOFactory::getDAO(m_poolName));
    if (designDAO && designSideIsUsed())
    {
        CaseItem design = designDAO->read(caseNumber, tooth);
        result = detail::pickCaseToothItem(std::move(result), &design, tooth, toothOf, implantOf);
    }
    TimingManager::instance().stop("CaseItemHelper::read.CaseTooth");
    return result;
}

} // namespace KTV
