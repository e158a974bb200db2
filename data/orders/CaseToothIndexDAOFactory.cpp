// The case-tooth index factory: its rule; the back ends register their classes.
#include "data/orders/CaseToothIndexDAOFactory.h"

namespace KTV
{

const DAOFactoryRule& CaseToothIndexDAOFactory::rule()
{
    static const DAOFactoryRule rule{DAOFactoryRule::Side::Design, false, true};
    return rule;
}

DAOBackEnds<CaseToothIndexDAO>& CaseToothIndexDAOFactory::backEnds()
{
    static DAOBackEnds<CaseToothIndexDAO> table;
    return table;
}

CaseToothIndexDAO* CaseToothIndexDAOFactory::getDAO(const std::string& poolName)
{
    return backEnds().getDAO(rule(), poolName);
}

} // namespace KTV
