// The two order-option factories: their rules and refusals; back ends register their classes.
#include "data/options/BusinessOptionsCoOptionDAOFactory.h"
#include "data/options/CoOptionDAOs.h"
#include "data/options/DesignOptionsCoOptionDAOFactory.h"

namespace KTV
{

DAOBackEnds<CoOptionDAO>& BusinessOptionsCoOptionDAOFactory::backEnds()
{
    static DAOBackEnds<CoOptionDAO> table = []
    {
        DAOBackEnds<CoOptionDAO> t;
        t.refuse(DAOBackEnd::MsSql,
                 "ERROR: BusinessOptionsCoOptionDAOFactory::getDAO MSSql version is for Design Options.");
        t.add(DAOBackEnd::Mock,
              [](const std::string& pool, ConnectionManager&) { return new MockCoOptionDAO(pool); });
        return t;
    }();
    return table;
}

CoOptionDAO* BusinessOptionsCoOptionDAOFactory::getDAO(const std::string& poolName)
{
    static const DAOFactoryRule rule{DAOFactoryRule::Side::Business, false, false};
    return backEnds().getDAO(rule, poolName);
}

DAOBackEnds<CoOptionDAO>& DesignOptionsCoOptionDAOFactory::backEnds()
{
    static DAOBackEnds<CoOptionDAO> table = []
    {
        DAOBackEnds<CoOptionDAO> t;
        t.refuse(DAOBackEnd::Tqd,
                 "ERROR: DesignOptionsCoOptionDAOFactory::getDAO Tqd version is for Business Options.");
        t.refuse(DAOBackEnd::Db2,
                 "ERROR: DesignOptionsCoOptionDAOFactory::getDAO Db2 version is for Business Options.");
        return t;
    }();
    return table;
}

CoOptionDAO* DesignOptionsCoOptionDAOFactory::getDAO(const std::string& poolName)
{
    static const DAOFactoryRule rule{DAOFactoryRule::Side::Design, false, false};
    return backEnds().getDAO(rule, poolName);
}

} // namespace KTV
