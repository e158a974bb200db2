// The two case-item factories: their rules and refusals; back ends register their classes.
#include "data/options/BusinessOptionsCaseItemDAOFactory.h"
#include "data/options/DesignOptionsCaseItemDAOFactory.h"

namespace KTV
{

CaseItemDAO::~CaseItemDAO() = default;

DAOBackEnds<CaseItemDAO>& BusinessOptionsCaseItemDAOFactory::backEnds()
{
    static DAOBackEnds<CaseItemDAO> table = []
    {
        DAOBackEnds<CaseItemDAO> t;
        t.refuse(DAOBackEnd::MsSql,
                 "ERROR: BusinessOptionsCaseItemDAOFactory::getDAO MSSql version is for Design Options.");
        return t;
    }();
    return table;
}

CaseItemDAO* BusinessOptionsCaseItemDAOFactory::getDAO(const std::string& poolName)
{
    static const DAOFactoryRule rule{DAOFactoryRule::Side::Business, true, false};
    return backEnds().getDAO(rule, poolName);
}

DAOBackEnds<CaseItemDAO>& DesignOptionsCaseItemDAOFactory::backEnds()
{
    static DAOBackEnds<CaseItemDAO> table = []
    {
        DAOBackEnds<CaseItemDAO> t;
        t.refuse(DAOBackEnd::Tqd,
                 "ERROR: DesignOptionsCaseItemDAOFactory::getDAO Tqd version is for Business Options.");
        t.refuse(DAOBackEnd::Db2,
                 "ERROR: DesignOptionsCaseItemDAOFactory::getDAO Db2 version is for Business Options.");
        return t;
    }();
    return table;
}

CaseItemDAO* DesignOptionsCaseItemDAOFactory::getDAO(const std::string& poolName)
{
    static const DAOFactoryRule rule{DAOFactoryRule::Side::Design, true, false};
    return backEnds().getDAO(rule, poolName);
}

} // namespace KTV
