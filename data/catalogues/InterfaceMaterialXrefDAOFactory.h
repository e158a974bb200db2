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
    : public DAOFactory<InterfaceMaterialXrefDAOFactory, InterfaceMaterialXrefDAO>
{
public:
    static constexpr DAOFactoryRule familyRule{DAOFactoryRule::Side::Design, true, true};
    static DAOBackEnds<InterfaceMaterialXrefDAO> initialBackEnds();
};

} // namespace KTV
