#pragma once
// Case-item data access objects of the business side (order system and workflow server).

#include "data/access/DAOFactoryRule.h"
#include "data/options/CaseItemDAO.h"

namespace KTV
{

// getDAO follows the factory rule on the business manager: the name "mock" gives the mock object;
// kinds 2 to 5 the XML, qmf, workflow-server and mock classes; DB2 databases the DB2 class; a SQL
// Server database is refused (DAOFactoryRefusal), its case items belong to the design side. The
// classes of the back ends register themselves in backEnds().
class BusinessOptionsCaseItemDAOFactory : public DAOFactory<BusinessOptionsCaseItemDAOFactory, CaseItemDAO>
{
public:
    static constexpr DAOFactoryRule familyRule{DAOFactoryRule::Side::Business, true, false};
    static DAOBackEnds<CaseItemDAO> initialBackEnds();
};

} // namespace KTV
