// The two case-item factories: their rules and refusals; back ends register their classes.
#include "data/options/BusinessOptionsCaseItemDAOFactory.h"
#include "data/options/DesignOptionsCaseItemDAOFactory.h"

namespace KTV
{

CaseItemDAO::~CaseItemDAO() = default;

DAOBackEnds<CaseItemDAO> BusinessOptionsCaseItemDAOFactory::initialBackEnds()
{
    DAOBackEnds<CaseItemDAO> t;
    t.refuseOtherSide(familyRule.side, "BusinessOptionsCaseItemDAOFactory");
    return t;
}

DAOBackEnds<CaseItemDAO> DesignOptionsCaseItemDAOFactory::initialBackEnds()
{
    DAOBackEnds<CaseItemDAO> t;
    t.refuseOtherSide(familyRule.side, "DesignOptionsCaseItemDAOFactory");
    return t;
}

} // namespace KTV
