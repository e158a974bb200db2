// The two order-option factories: their rules and refusals; back ends register their classes.
#include "data/options/BusinessOptionsCoOptionDAOFactory.h"
#include "data/options/CoOptionDAOs.h"
#include "data/options/DesignOptionsCoOptionDAOFactory.h"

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
