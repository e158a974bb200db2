#pragma once
// Chooses the back end of the InterfaceParameters data access objects by pool.

#include "data/access/DAOFactoryRule.h"
#include "data/catalogues/InterfaceParametersDAO.h"

#include <string>

namespace KTV
{

// getDAO follows the factory rule on the design manager for
// the interface catalogue: the name "mock" the mock object; kind 1 on SQL Server, 2 XML, 3 qmf; kinds 4 and 5
// as kind 1. Other products, kinds without a class and missing pools give null. The back-end classes register
// themselves in backEnds().
class InterfaceParametersDAOFactory : public DAOFactory<InterfaceParametersDAOFactory, InterfaceParametersDAO>
{
public:
    static constexpr DAOFactoryRule familyRule{DAOFactoryRule::Side::Design, true, true};
    static DAOBackEnds<InterfaceParametersDAO> initialBackEnds();
};

} // namespace KTV
