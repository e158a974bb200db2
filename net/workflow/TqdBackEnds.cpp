#include "workflow/TqdBackEnds.h"

#include "data/options/BusinessOptionsCaseItemDAOFactory.h"
#include "data/options/BusinessOptionsCoOptionDAOFactory.h"
#include "data/options/CaseItemDAOs.h"
#include "data/options/CoOptionDAOs.h"
#include "data/orders/CaseScheduleDAOFactory.h"
#include "data/orders/CaseScheduleDAOs.h"
#include "data/orders/CoDAO.h"
#include "data/orders/CoDAOs.h"
#include "data/orders/CoItemDAOs.h"

namespace KTV
{

void registerTqdBackEnds()
{
    BusinessOptionsCoOptionDAOFactory::backEnds().add(
        DAOBackEnd::Tqd,
        [](const std::string& poolName, ConnectionManager& manager) -> CoOptionDAO*
        { return new TqdBusinessOptionsCoOptionDAO(poolName, &manager); });
    CoDAOFactory::backEnds().add(DAOBackEnd::Tqd,
                                 [](const std::string& poolName, ConnectionManager& manager) -> CoDAO*
                                 { return new TqdCoDAO(poolName, &manager); });
    CaseScheduleDAOFactory::backEnds().add(
        DAOBackEnd::Tqd,
        [](const std::string& poolName, ConnectionManager& manager) -> CaseScheduleDAO*
        { return new TqdCaseScheduleDAO(poolName, &manager); });
    BusinessOptionsCoItemDAOFactory::backEnds().add(
        DAOBackEnd::Tqd,
        [](const std::string& poolName, ConnectionManager& manager) -> CoItemDAO*
        { return new TqdBusinessOptionsCoItemDAO(poolName, &manager); });
    BusinessOptionsCaseItemDAOFactory::backEnds().add(
        DAOBackEnd::Tqd,
        [](const std::string& poolName, ConnectionManager& manager) -> CaseItemDAO*
        { return new TqdBusinessOptionsCaseItemDAO(poolName, &manager); });
}

} // namespace KTV
