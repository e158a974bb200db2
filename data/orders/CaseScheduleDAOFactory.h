#pragma once
// Chooses the back end of the CaseSchedule data access objects by pool.

#include "data/access/DAOFactoryRule.h"
#include "data/orders/CaseScheduleDAO.h"

#include <string>

namespace KTV
{

// getDAO follows the factory rule on the business manager for
// case schedules: kind 1 on SQL Server or DB2, 2 XML, 3 qmf (both are given the pool's folder by their
// maker), 4 workflow server; a mock pool gives nothing. Other products, kinds without a class and missing
// pools give null. The back-end classes register themselves in backEnds().
class CaseScheduleDAOFactory : public DAOFactory<CaseScheduleDAOFactory, CaseScheduleDAO>
{
public:
    static constexpr DAOFactoryRule familyRule{DAOFactoryRule::Side::Business, false, false};
};

} // namespace KTV
