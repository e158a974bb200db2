#pragma once
// Chooses the back end of the inspection criteria catalogue by pool.

#include "data/access/DAOFactoryRule.h"
#include "data/inspection/InspectionCriteriaDAO.h"

#include <string>

namespace KTV
{

// "mock" gives the mock catalogue without a lookup; XML and qmf pools the file back ends, any
// other kind SQL Server when the connection's product is "Microsoft SQL Server"; else null.
class InspectionCriteriaDAOFactory : public DAOFactory<InspectionCriteriaDAOFactory, InspectionCriteriaDAO>
{
public:
    static constexpr DAOFactoryRule familyRule{DAOFactoryRule::Side::Design, true, true};
    static DAOBackEnds<InspectionCriteriaDAO> initialBackEnds();
};

} // namespace KTV
