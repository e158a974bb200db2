#pragma once
// Chooses the back end of the screw catalogue by pool.

#include "data/access/DAOFactoryRule.h"
#include "data/catalogues/ScrewDataDAO.h"

namespace KTV
{

// "mock" gives the mock catalogue without a lookup; XML and qmf pools the file back ends, any
// other kind SQL Server when the connection's product is "Microsoft SQL Server"; else null.
class ScrewDataDAOFactory
{
public:
    static ScrewDataDAO* getDAO(const std::string& poolName);
    static DAOBackEnds<ScrewDataDAO>& backEnds();
    static const DAOFactoryRule& rule();
};

} // namespace KTV
