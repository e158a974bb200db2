#pragma once
// Chooses the back end of the interface-screw cross-reference by pool.

#include "data/access/DAOFactoryRule.h"
#include "data/catalogues/InterfaceScrewXrefDAO.h"

namespace KTV
{

// "mock" gives the mock cross-reference without a lookup; XML and qmf pools the file back ends,
// any other kind SQL Server when the connection's product is "Microsoft SQL Server"; else null.
class InterfaceScrewXrefDAOFactory : public DAOFactory<InterfaceScrewXrefDAOFactory, InterfaceScrewXrefDAO>
{
public:
    static constexpr DAOFactoryRule familyRule{DAOFactoryRule::Side::Design, true, true};
    static DAOBackEnds<InterfaceScrewXrefDAO> initialBackEnds();
};

} // namespace KTV
