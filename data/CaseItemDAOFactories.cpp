// The two case-item factories: their rules and refusals; back ends register their classes.
#include "data/BusinessOptionsCaseItemDAOFactory.h"
#include "data/DesignOptionsCaseItemDAOFactory.h"

namespace KTV
{

CaseItemDAO::~CaseItemDAO() = default;

DAOBackEnds<CaseItemDAO> BusinessOptionsCaseItemDAOFactory::initialBackEnds()
{
    DAOBackEnds<CaseItemDAO> t;
    t.refuse(DAOBackEnd::MsSql,
             "ERROR: BusinessOptionsCaseItemDAOFactory::getDAO MSSql version is for Design Options.");
    return t;
}

DAOBackEnds<CaseItemDAO> DesignOptionsCaseItemDAOFactory::initialBackEnds()
{
    DAOBackEnds<CaseItemDAO> t;
    t.refuse(DAOBackEnd::Tqd,
             "ERROR: DesignOptionsCaseItemDAOFactory::getDAO Tqd version is for Business Options.");
    t.refuse(DAOBackEnd::Db2,
             "ERROR: DesignOptionsCaseItemDAOFactory::getDAO Db2 version is for Business Options.");
    return t;
}

} // namespace KTV
