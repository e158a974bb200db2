#pragma once
// Chooses the back end of the margin templates data access objects by pool.

#include "data/access/DAOFactoryRule.h"
#include "data/catalogues/MarginTemplatesDAO.h"

#include <string>

namespace KTV
{

// getDAO follows the factory rule on the design manager: kind 1 on SQL Server, 2 XML, 3 qmf;
// kinds 4 and 5 as kind 1. Other products and missing pools give null.
class MarginTemplatesDAOFactory : public DAOFactory<MarginTemplatesDAOFactory, MarginTemplatesDAO>
{
public:
    static constexpr DAOFactoryRule familyRule{DAOFactoryRule::Side::Design, false, true};
    static DAOBackEnds<MarginTemplatesDAO> initialBackEnds();
};

} // namespace KTV
