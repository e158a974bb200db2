#pragma once
// Chooses the back end of the interface-material cross-reference by pool.

#include "data/access/DAOFactoryRule.h"
#include "data/catalogues/InterfaceMaterialXrefDAO.h"

namespace KTV
{

// "mock" gives the mock cross-reference without a lookup; XML and qmf pools the file back ends,
// any other kind SQL Server when the connection's product is "Microsoft SQL Server"; else null.
// The family also serves InterfaceMaterialLookup.
class InterfaceMaterialXrefDAOFactory
{
public:
    static InterfaceMaterialXrefDAO* getDAO(const std::string& poolName);
    static DAOBackEnds<InterfaceMaterialXrefDAO>& backEnds();
    static const DAOFactoryRule& rule();
};

} // namespace KTV
