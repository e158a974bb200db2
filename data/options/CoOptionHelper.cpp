/*
 * Collects the options of a case from two data access objects and answers questions about them.
 * Both read overloads hand a small function to merged, which runs it on the business side and then
 * on the design side; getWbxId and isBridge scan the joined list in that order. Only the pool name
 * is kept between calls, so each call asks the factories afresh.
 */
#include "data/options/CoOptionHelper.h"

#include "data/options/BusinessOptionsCoOptionDAOFactory.h"
#include "data/options/DesignOptionsCoOptionDAOFactory.h"
#include "services/Config.h"
#include "services/Conversions.h"

#include <memory>

namespace KTV
{

CoOptionHelper::CoOptionHelper(const std::string& poolName) : m_poolName(poolName) {}

template <class Read> CoOptionList CoOptionHelper::merged(Read read)
{
    CoOptionList result;
    std::unique_ptr<CoOptionDAO> business(BusinessOptionsCoOptionDAOFactory::getDAO(m_poolName));
    if (business)
        result = read(*business);
    std::unique_ptr<CoOptionDAO> design(DesignOptionsCoOptionDAOFactory::getDAO(m_poolName));
    // The setting is looked up only when a design object exists, so ConfigItemNotFound cannot
    // arise without one.
    if (design && Config::getString("Workflow", "System") == "TQD")
    {
        CoOptionList more = read(*design);
        result.insert(result.end(), more.begin(), more.end());
    }
    return result;
}

CoOptionList CoOptionHelper::read(int caseNumber, int tooth)
{
    return merged([&](CoOptionDAO& dao) { return dao.read(caseNumber, tooth); });
}

CoOptionList CoOptionHelper::read(int caseNumber)
{
    return merged([&](CoOptionDAO& dao) { return dao.read(caseNumber); });
}

int CoOptionHelper::getWbxId(int caseNumber)
{
    // The first matching option decides, even when its value yields 0; later matches are not
    // tried.
    for (const CoOptionPtr& option : read(caseNumber))
        if (option && option->holds(CoOptionPredicate::OstrelOrder))
        {
            int id = toInt(option->getOptValue());
            return id < 0 ? 0 : id;
        }
    return 0;
}

bool CoOptionHelper::isBridge(int caseNumber)
{
    for (const CoOptionPtr& option : read(caseNumber))
        if (option && option->holds(CoOptionPredicate::SuprastructureBridge))
            return true;
    return false;
}

} // namespace KTV
