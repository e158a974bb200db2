#pragma once
// Chooses the back end of the Restoration data access objects by pool.

#include "data/access/DAOFactoryRule.h"
#include "data/design/RestorationDAO.h"

#include <string>

namespace KTV
{

// getDAO follows the factory rule on the design manager for
// kind 1 on SQL Server, 2 XML, 3 qmf; kinds 4 and 5 as kind 1 (a design family).
// Other products, kinds without a class and missing pools give null. The back-end classes
// register themselves in backEnds().
class RestorationDAOFactory : public DAOFactory<RestorationDAOFactory, RestorationDAO>
{
public:
    static constexpr DAOFactoryRule familyRule{DAOFactoryRule::Side::Design, false, true};
};

} // namespace KTV
