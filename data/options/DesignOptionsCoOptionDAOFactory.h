#pragma once
// Order-option data access objects of the design side (SQL Server design options, case files).

#include "data/access/DAOFactoryRule.h"
#include "data/options/CoOptionDAO.h"

namespace KTV
{

// getDAO follows the factory rule on the design manager; workflow-server pools and DB2 databases
// are refused (DAOFactoryRefusal), their options belong to the business side. The back ends
// (SQL Server, XML, qmf, mock) register their classes in backEnds() where they are built; until
// then the factory gives no object.
class DesignOptionsCoOptionDAOFactory : public DAOFactory<DesignOptionsCoOptionDAOFactory, CoOptionDAO>
{
public:
    static constexpr DAOFactoryRule familyRule{DAOFactoryRule::Side::Design, false, false};
    static DAOBackEnds<CoOptionDAO> initialBackEnds();
};

} // namespace KTV
