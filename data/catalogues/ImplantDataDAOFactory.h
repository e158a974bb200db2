#pragma once
// Chooses the back end of the implant catalogue by pool.

#include "data/access/DAOFactoryRule.h"
#include "data/catalogues/ImplantDataDAO.h"

#include <string>

namespace KTV
{

// "mock" gives the mock catalogue without a lookup; otherwise the design manager's pool: XML and
// qmf pools the file back ends on the pool's folder, any other kind SQL Server when the
// connection's product is "Microsoft SQL Server". Null for anything else.
class ImplantDataDAOFactory : public DAOFactory<ImplantDataDAOFactory, ImplantDataDAO>
{
public:
    static constexpr DAOFactoryRule familyRule{DAOFactoryRule::Side::Design, true, true};
    static DAOBackEnds<ImplantDataDAO> initialBackEnds();
};

} // namespace KTV
