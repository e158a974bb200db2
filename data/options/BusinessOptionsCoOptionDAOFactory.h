#pragma once
// Order-option data access objects of the business side (order system and workflow server).

#include "data/access/DAOFactoryRule.h"
#include "data/options/CoOptionDAO.h"

namespace KTV
{

// getDAO follows the factory rule on the business manager: DB2 databases, kinds 2 to 4 the XML,
// qmf and workflow-server classes, kind 5 MockCoOptionDAO; a SQL Server database is refused
// (DAOFactoryRefusal), its options belong to the design side. The back ends other than the mock
// register their classes in backEnds() where they are built.
class BusinessOptionsCoOptionDAOFactory : public DAOFactory<BusinessOptionsCoOptionDAOFactory, CoOptionDAO>
{
public:
    static constexpr DAOFactoryRule familyRule{DAOFactoryRule::Side::Business, false, false};
    static DAOBackEnds<CoOptionDAO> initialBackEnds();
};

} // namespace KTV
