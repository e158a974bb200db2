#pragma once
// Chooses the back end of the arch fit data access objects by pool.

#include "data/access/DAOFactoryRule.h"
#include "data/design/ArchParametersDAO.h"

#include <string>

namespace KTV
{

// getDAO follows the factory rule on the design manager: kind 1 on SQL Server, 2 XML, 3 qmf;
// kinds 4 and 5 as kind 1. Other products and missing pools give null.
class ArchParametersDAOFactory : public DAOFactory<ArchParametersDAOFactory, ArchParametersDAO>
{
public:
    static constexpr DAOFactoryRule familyRule{DAOFactoryRule::Side::Design, false, true};
};

} // namespace KTV
