// The two order-option factories: their rules and refusals; back ends register their classes.
#include "data/BusinessOptionsCoOptionDAOFactory.h"
#include "data/DesignOptionsCoOptionDAOFactory.h"
#include "data/MockCoOptionDAO.h"

namespace KTV
{

DAOBackEnds<CoOptionDAO> BusinessOptionsCoOptionDAOFactory::initialBackEnds()
{
    DAOBackEnds<CoOptionDAO> t;
    t.refuseOtherSide(familyRule.side, "BusinessOptionsCoOptionDAOFactory");
    t.add(DAOBackEnd::Mock,
          [](const std::string& pool, ConnectionManager&) { return new MockCoOptionDAO(pool); });
    return t;
}

DAOBackEnds<CoOptionDAO> DesignOptionsCoOptionDAOFactory::initialBackEnds()
{
    DAOBackEnds<CoOptionDAO> t;
    t.refuseOtherSide(familyRule.side, "DesignOptionsCoOptionDAOFactory");
    return t;
}

} // namespace KTV
