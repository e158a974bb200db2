#pragma once
// Chooses the back end of the CrownBottomParameters data access objects by pool.

#include "data/access/DAOFactoryRule.h"
#include "data/design/CrownBottomParametersDAO.h"

#include <string>

namespace KTV
{

// getDAO follows the factory rule on the design manager for
// crown bottoms: kind 1 on SQL Server, 2 XML; kinds 4 and 5 as kind 1; there is no qmf back end.
// Other products, kinds without a class and missing pools give null. The back-end classes
// register themselves in backEnds().
class CrownBottomParametersDAOFactory
    : public DAOFactory<CrownBottomParametersDAOFactory, CrownBottomParametersDAO>
{
public:
    static constexpr DAOFactoryRule familyRule{DAOFactoryRule::Side::Design, false, true};
};

} // namespace KTV
