// The two order-option factories: their rules and refusals; back ends register their classes.
#include "data/BusinessOptionsCoOptionDAOFactory.h"
#include "data/DesignOptionsCoOptionDAOFactory.h"
#include "data/MockCoOptionDAO.h"

namespace KTV
{

DAOBackEnds<CoOptionDAO> BusinessOptionsCoOptionDAOFactory::initialBackEnds()
{
    DAOBackEnds<CoOptionDAO> t;
    t.refuse(DAOBackEnd::MsSql,
             "ERROR: BusinessOptionsCoOptionDAOFactory::getDAO MSSql version is for Design Options.");
    t.add(DAOBackEnd::Mock,
          [](const std::string& pool, ConnectionManager&) { return new MockCoOptionDAO(pool); });
    return t;
}

DAOBackEnds<CoOptionDAO> DesignOptionsCoOptionDAOFactory::initialBackEnds()
{
    DAOBackEnds<CoOptionDAO> t;
    t.refuse(DAOBackEnd::Tqd,
             "ERROR: DesignOptionsCoOptionDAOFactory::getDAO Tqd version is for Business Options.");
    t.refuse(DAOBackEnd::Db2,
             "ERROR: DesignOptionsCoOptionDAOFactory::getDAO Db2 version is for Business Options.");
    return t;
}

} // namespace KTV
