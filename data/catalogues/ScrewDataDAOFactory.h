#pragma once
// Chooses the back end of the screw catalogue by pool.

#include "data/access/DAOFactoryRule.h"
#include "data/catalogues/ScrewDataDAO.h"

namespace KTV
{

// "mock" gives the mock catalogue without a lookup; XML and qmf pools the file back ends, any
// other kind SQL Server when the connection's product is "Microsoft SQL Server"; else null.
class ScrewDataDAOFactory : public DAOFactory<ScrewDataDAOFactory, ScrewDataDAO>
{
public:
    static constexpr DAOFactoryRule familyRule{DAOFactoryRule::Side::Design, true, true};
    static DAOBackEnds<ScrewDataDAO> initialBackEnds();
};

} // namespace KTV
