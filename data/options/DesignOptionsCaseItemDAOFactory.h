#pragma once
// Case-item data access objects of the design side (the design database's order options).

#include "data/access/DAOFactoryRule.h"
#include "data/options/CaseItemDAO.h"

namespace KTV
{

// getDAO follows the factory rule on the design manager: the name "mock" gives the mock object;
// kinds 2 and 3 the XML and qmf classes; a SQL Server database the SQL Server class; a mock pool
// gives nothing; workflow-server pools and DB2 databases are refused (DAOFactoryRefusal), they
// belong to the business side. The classes of the back ends register themselves in backEnds().
class DesignOptionsCaseItemDAOFactory : public DAOFactory<DesignOptionsCaseItemDAOFactory, CaseItemDAO>
{
public:
    static constexpr DAOFactoryRule familyRule{DAOFactoryRule::Side::Design, true, false};
    static DAOBackEnds<CaseItemDAO> initialBackEnds();
};

} // namespace KTV
