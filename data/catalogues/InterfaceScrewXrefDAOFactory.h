#pragma once
// Chooses the back end of the interface-screw cross-reference by pool.

#include "data/access/DAOFactoryRule.h"
#include "data/catalogues/InterfaceScrewXrefDAO.h"

namespace KTV
{

// "mock" gives the mock cross-reference without a lookup; XML and qmf pools the file back ends,
// any other kind SQL Server when the connection's product is "Microsoft SQL Server"; else null.
class InterfaceScrewXrefDAOFactory
{
public:
    static InterfaceScrewXrefDAO* getDAO(const std::string& poolName);
    static DAOBackEnds<InterfaceScrewXrefDAO>& backEnds();
    static const DAOFactoryRule& rule();
};

} // namespace KTV
